/*
 * Loads the library, finds a variant's two tables by symbol name, and turns 64-bit image shapes
 * into checked descriptors. Plugin holds the library handle and closes it when destroyed. In
 * describe the axes are checked before the pitches, whose arithmetic relies on their bounds. Bad
 * shapes throw invalid_argument; a library or table that cannot be found throws runtime_error.
 */
#include "host/plugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace unorm16_rgba::host {
namespace {

constexpr ReadConstants kReadConstants;
constexpr WriteConstants kWriteConstants;

void require(bool holds, const std::string& field, int64_t value, const std::string& rule) {
  if (!holds) throw std::invalid_argument(field + " " + std::to_string(value) + " must " + rule);
}

// Half to even, in any rounding mode: the bits that a float cannot hold are rounded off by hand.
float nearest_float(int64_t count) {
  // Takes positive counts. 2^24 + 3 has 25 bits, so one is dropped: kept is 2^23 + 1 and the rest
  // is exactly half a unit. As kept is odd it goes up, giving 2^24 + 4.
  const int dropped =
      std::max(static_cast<int>(std::bit_width(static_cast<uint64_t>(count))) - 24, 0);
  const int64_t unit = int64_t{1} << dropped;
  const int64_t kept = count >> dropped;
  const int64_t twice_rest = 2 * (count & (unit - 1));
  const bool up = twice_rest > unit || (twice_rest == unit && kept % 2 == 1);
  return std::ldexp(static_cast<float>(kept + (up ? 1 : 0)), dropped);
}

// Beyond 2^31 - 65 texels size would round to 2^31, which no 32-bit index holds.
void set_axis(ImageDescriptor& image, int axis, const std::string& field, int64_t size) {
  // The lower bound is tested first, so nearest_float is not run on zero or a negative size.
  require(size >= 1 && nearest_float(size) < 0x1p31F, field, size, "be from 1 to 2^31 - 65");
  image.max_index[axis] = static_cast<int32_t>(size - 1);
  image.size[axis] = nearest_float(size);
}

int64_t checked_pitch(const std::string& field, int64_t pitch, int64_t count, int64_t least) {
  require(pitch >= 0 && pitch <= UINT32_MAX, field, pitch, "be from 0 to 2^32 - 1");
  // With a count of 1 the pitch is multiplied by index 0 alone, so a smaller one will do, such as
  // the default slice pitch of 0.
  require(count == 1 || pitch >= least, field, pitch, "be at least " + std::to_string(least));
  return pitch;
}

}  // namespace

std::string name_of(IsaVariant variant) {
  // Plugin::tables appends this text to a symbol name, so it must match the library's exports
  // exactly.
  if (variant == IsaVariant::AVX10) return "AVX10";
  return variant == IsaVariant::SSE41 ? "SSE41" : "SSE3";
}

bool runs_here(IsaVariant variant) {
  if (variant == IsaVariant::AVX10) return __builtin_cpu_supports("avx");
  if (variant == IsaVariant::SSE41) return __builtin_cpu_supports("sse4.1");
  return true;  // the host itself is built for SSE2
}

// kVariants lists the preferred variant first. SSE3, the last, is accepted everywhere, so the
// search cannot end without a match.
IsaVariant best_variant() { return *std::find_if(kVariants.begin(), kVariants.end(), runs_here); }

Plugin::Plugin(const std::string& path)
    : path_(path), library_(dlopen(path.c_str(), RTLD_NOW), dlclose) {
  if (!library_) throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
}

const void* Plugin::table(const std::string& name) const {
  const void* found = dlsym(library_.get(), name.c_str());
  if (found == nullptr) throw std::runtime_error(path_ + " has no table " + name);
  return found;
}

Tables Plugin::tables(IsaVariant variant) const {
  const std::string name = name_of(variant);
  return {variant, static_cast<const FunctionTable*>(table("__FunctionTable_" + name)),
          static_cast<const FunctionTableTransposed*>(table("__FunctionTableTransposed_" + name))};
}

ImageDescriptor describe(void* data, const ImageShape& shape) {
  ImageDescriptor image{};
  set_axis(image, 0, "width", shape.width);
  set_axis(image, 1, "height", shape.height);
  set_axis(image, 2, "depth", shape.depth);
  const int64_t row_bytes = shape.width * int64_t{kTexelBytes};
  image.row_pitch = checked_pitch("row pitch", shape.row_pitch, shape.height, row_bytes);
  // The last row needs its texels but no padding: three rows of 96 bytes at a pitch of 128 take 2
  // * 128 + 96 = 352. The bounds already checked keep the product within 64 bits.
  const int64_t slice_bytes = (shape.height - 1) * shape.row_pitch + row_bytes;
  image.slice_pitch = checked_pitch("slice pitch", shape.slice_pitch, shape.depth, slice_bytes);
  image.data = data;
  image.read_constants = origin_of(kReadConstants);
  image.write_constants = origin_of(kWriteConstants);
  return image;
}

}  // namespace unorm16_rgba::host
