// A small host: loads the plug-in, picks its tables, and calls through them. Anything that goes
// wrong throws, with a message that says what.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "unorm16_rgba/tables.h"

namespace unorm16_rgba::host {

inline constexpr std::array kVariants = {IsaVariant::AVX10, IsaVariant::SSE41, IsaVariant::SSE3};

std::string name_of(IsaVariant variant);
bool runs_here(IsaVariant variant);
IsaVariant best_variant();

template <size_t kCount>
using Floats = std::array<float, kCount>;

// The plain layout uses the first alone.
using Planes = std::array<float*, 4>;

// The two tables of one variant.
struct Tables {
  IsaVariant variant;
  const FunctionTable* plain;
  const FunctionTableTransposed* transposed;

  // The typed entry point at one of the places that tables.h names.
  template <template <class, class> class Place, class Table, class Signature, class... Sampler>
  Signature* at(Place<Table, Signature> place, Sampler... sampler) const {
    if constexpr (std::is_same_v<Table, FunctionTable>) {
      return entry_point(*plain, place, sampler...);
    } else {
      return entry_point(*transposed, place, sampler...);
    }
  }

  // For an operation that has the same signature in both layouts.
  template <class Plain, class Transposed, class... Sampler>
  auto* in(PixelLayout layout, Plain in_plain, Transposed in_transposed, Sampler... sampler) const {
    return layout == PixelLayout::plain ? at(in_plain, sampler...) : at(in_transposed, sampler...);
  }
};

// The wide operations on one image in one layout, callable from code built with or without AVX.
// Pixels come and go in the order of the entry point's vectors.
struct Calls {
  Tables tables;
  PixelLayout layout;
  const ImageDescriptor* image;

  Floats<16> read4_2d(SamplerIndex sampler, f32x4 x, f32x4 y) const;
  Floats<16> read4_3d(SamplerIndex sampler, f32x4 x, f32x4 y, f32x4 z) const;
  Floats<32> read8_2d(SamplerIndex sampler, Floats<8> x, Floats<8> y) const;
  int32_t read_span(SamplerIndex sampler, int32_t first_sample, size_t sample_count, Planes out,
                    f32x4 start, f32x4 step) const;
  void write4(const Floats<16>& colours, i32x4 point) const;
  void write8(const Floats<32>& colours, i32x4 point) const;
  int32_t write_span(ptrdiff_t x, ptrdiff_t y, size_t pixel_count, Planes src) const;
};

class Plugin {
 public:
  explicit Plugin(const std::string& path);

  // Valid for as long as this object lives.
  Tables tables(IsaVariant variant = best_variant()) const;

 private:
  const void* table(const std::string& name) const;

  std::string path_;
  std::unique_ptr<void, int (*)(void*)> library_;
};

struct ImageShape {
  int64_t width = 1;
  int64_t height = 1;
  int64_t depth = 1;  // or the number of layers
  int64_t row_pitch = width * int64_t{kTexelBytes};
  int64_t slice_pitch = depth > 1 ? row_pitch* height : 0;
};

// The descriptor of the texels at data, with constant blocks that live for ever.
ImageDescriptor describe(void* data, const ImageShape& shape);

}  // namespace unorm16_rgba::host
