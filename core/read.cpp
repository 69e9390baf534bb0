// Single-pixel reads. All axes go through a rule together, one in each lane.
#include "core/read.h"

#include <type_traits>

#include "sampling/image.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

struct Geometry {
  int axes;      // those that the sampler acts on
  bool layered;  // lane 2 picks a layer
};

constexpr Geometry kGeometry_1d{1, false};
constexpr Geometry kGeometry_2d{2, false};
constexpr Geometry kGeometry_3d{3, false};
constexpr Geometry kGeometry_1d_arr{1, true};
constexpr Geometry kGeometry_2d_arr{2, true};

template <Geometry G>
bool on_any_axis(i32x4 condition) {
  return (lane_mask(condition) & ((1U << G.axes) - 1)) != 0;
}

i32x4 channels(const std::byte* texel) {
  return __builtin_convertvector(load<u16x4>(texel), i32x4);
}

f32x4 codes(const std::byte* texel) { return to_float(channels(texel)); }

template <SamplerIndex S>
i32x4 index_of(const Image& image, f32x4 point) {
  return nearest_index<S>(point, image.extent);
}

template <SamplerIndex S>
i32x4 index_of(const Image& image, i32x4 point) {
  if (S.address_mode == clamp_none) return point;
  const i32x4 last = image.extent.max_index;
  return has_border(S) ? mark_outside(point, last) : clamp(point, last);
}

int32_t layer_of(const Image& image, f32x4 point) { return nearest_layer(point, image.extent)[kZ]; }

int32_t layer_of(const Image& image, i32x4 point) {
  return clamp(point, image.extent.max_index)[kZ];
}

// No index that reaches here is negative.
template <Geometry G, class Point>
const std::byte* address_of(const Image& image, Point point, i32x4 index) {
  const int32_t slice = G.axes == 3 ? index[kZ] : 0;
  const int32_t layer = G.layered ? layer_of(image, point) : slice;
  return texel_address(image, widened(index[kX]), widened(index[kY]), widened(layer));
}

template <Geometry G, SamplerIndex S, class Point>
i32x4 nearest_channels(const Image& image, Point point) {
  const i32x4 index = index_of<S>(image, point);
  if (has_border(S) && on_any_axis<G>(index)) return i32x4{};
  return channels(address_of<G>(image, point, index));
}

// The bytes from one texel to the one that many steps further along an axis.
ptrdiff_t steps(const Image& image, int axis, int32_t count) {
  return texel_offset(image, axis == kX ? count : 0, axis == kY ? count : 0,
                      axis == kZ ? count : 0);
}

// A linear read, blended axis by axis from the highest down to x.
struct Neighbourhood {
  Image image;
  f32x4 scale;
  Taps taps;
  unsigned coinciding;  // a bit for each axis

  bool coincide(int axis) const { return (coinciding >> axis & 1) != 0; }

  // Every tap is inside and the x taps are neighbours: x is blended on raw codes.
  template <int kAxis, bool kWraps>
  f32x4 fast_path(const std::byte* first) const {
    const f32x4 weight = splat(taps.weight[kAxis]);
    const std::byte* second =
        first + steps(image, kAxis, kWraps ? (taps.second - taps.first)[kAxis] : 1);
    if constexpr (kAxis == kX) {
      return blend_taps(coincide(kX), first, second, weight, codes) * scale;
    } else {
      return blend_taps(coincide(kAxis), first, second, weight,
                        [&](const std::byte* at) { return fast_path<kAxis - 1, kWraps>(at); });
    }
  }

  // A tap is outside, or x wraps round: texels are scaled first. A row or slice that lies outside
  // is zero without any blend, which decides whether a NaN weight reaches the result.
  template <int kAxis>
  f32x4 rim_path(const std::byte* origin) const {
    if constexpr (kAxis < kX) {
      return codes(origin) * scale;
    } else {
      return blend_taps(coincide(kAxis), taps.first[kAxis], taps.second[kAxis],
                        splat(taps.weight[kAxis]), [&](int32_t index) {
                          if (index < 0) return f32x4{};
                          return rim_path<kAxis - 1>(origin + steps(image, kAxis, index));
                        });
    }
  }
};

// Lane 1 names the row of a 1D image, which is never blended; a 1D array has row 0 alone.
template <Geometry G, SamplerIndex S>
int32_t unblended_row(const Image& image, f32x4 point) {
  if (G.axes > 1 || G.layered) return 0;
  const auto [size, max_index] = image.extent;
  return min(truncate(clamp(position<S>(point, size) - 0.5F, size)), max_index)[kY];
}

template <Geometry G, SamplerIndex S>
f32x4 linear_pixel(const Image& image, f32x4 scale, f32x4 point) {
  // Here an infinite position reads the border in every variant.
  constexpr auto kFloor = has_border(S) ? exact_floor : floor_in_range;
  const Taps taps = linear_taps<S, kFloor>(point, image.extent);
  const Neighbourhood around{image, scale, taps, lane_mask(taps.first == taps.second)};
  const i32x4 origin = {0, unblended_row<G, S>(image, point)};
  constexpr bool kRepeats = S.address_mode == clamp_repeat;
  constexpr int kTop = G.axes - 1;

  if (G.axes == 1 && (taps.first & taps.second)[kX] < 0) return f32x4{};
  if ((has_border(S) && on_any_axis<G>(outside(taps))) ||
      (kRepeats && taps.second[kX] < taps.first[kX])) {
    return around.rim_path<kTop>(address_of<G>(image, point, origin));
  }
  const i32x4 first = G.axes == 1 ? i32x4{taps.first[kX], origin[kY]} : taps.first;
  return around.fast_path<kTop, kRepeats>(address_of<G>(image, point, first));
}

template <Geometry G, SamplerIndex S, class Pixel, class Point>
Pixel read(const ImageDescriptor* descriptor, Point point) {
  const Image image = image_of(descriptor);
  if constexpr (is_linear(S)) {
    return linear_pixel<G, S>(image, unorm_scale_of(descriptor), point);
  } else if constexpr (std::is_same_v<Pixel, f32x4>) {
    return to_float(nearest_channels<G, S>(image, point)) * unorm_scale_of(descriptor);
  } else {
    return nearest_channels<G, S>(image, point);
  }
}

}  // namespace

#define READ(name, sampler, geometry, kind, Pixel, Point, layout)         \
  UNORM16_ENTRY(Pixel, read_##geometry##_##kind##_##name, layout)         \
  (const ImageDescriptor* descriptor, Point point) {                      \
    return read<kGeometry_##geometry, sampler, Pixel>(descriptor, point); \
  }

#define READS(geometry)                                                  \
  UNORM16_FLOAT_SAMPLERS(READ, geometry, ff, f32x4, f32x4, transposed)   \
  UNORM16_INTEGER_SAMPLERS(READ, geometry, fi, f32x4, i32x4, transposed) \
  UNORM16_INTEGER_SAMPLERS(READ, geometry, ii, i32x4, i32x4, transposed) \
  UNORM16_INTEGER_SAMPLERS(READ, geometry, ui, i32x4, i32x4, transposed) \
  UNORM16_NEAREST_SAMPLERS(READ, geometry, if, i32x4, f32x4, transposed) \
  UNORM16_NEAREST_SAMPLERS(READ, geometry, uf, i32x4, f32x4, transposed)

READS(2d)
READS(3d)
READS(2d_arr)
UNORM16_LINEAR_BORDER_SAMPLERS(READ, 1d, ff, f32x4, f32x4, transposed)
UNORM16_LINEAR_BORDER_SAMPLERS(READ, 1d_arr, ff, f32x4, f32x4, transposed)
UNORM16_SAMPLER(unnormalized, linear, clamp_edge, READ, 2d, ff, f32x4, f32x4, plain)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
