// Four samples anywhere in an image: what the four-wide reads and the span reads have in common.
#pragma once

#include "sampling/quad.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// Which blends a call leaves out, with their loads, because no lane needs them.
struct Skips {
  bool single_column = false;
  bool single_row = false;
};

template <PixelLayout L>
struct Reader : Decoder<L> {
  using Decoder<L>::per_pixel, Decoder<L>::scaled, Decoder<L>::scaled_x_lerp;

  Image image;

  explicit Reader(const ImageDescriptor* descriptor)
      : Decoder<L>(descriptor), image(image_of(descriptor)) {}

  // One axis in all four lanes.
  Extent along(Axis axis) const {
    return {splat(image.extent.size[axis]), splat(image.extent.max_index[axis])};
  }

  // Masked, a lane with a negative index reads the border colour and touches no texel.
  template <bool kMasked>
  Quad texels(i32x4 i, i32x4 j, i32x4 k = i32x4{}) const {
    return scaled(gather(kMasked ? masked_addresses(image, i, j, k) : addresses(image, i, j, k)));
  }

  template <SamplerIndex S>
  Quad nearest(f32x4 x, f32x4 y) const {
    const i32x4 i = nearest_index<S>(x, along(kX));
    const i32x4 j = nearest_index<S>(y, along(kY));
    if (has_border(S) && any(i | j)) return texels<true>(i, j);
    // Two masks rather than all() of one: the compiler then tests them without inverting either.
    const bool unit_stride_run =
        (lane_mask(j == j[0]) & lane_mask(wrapping_sub(i, kLaneIndex) == i[0])) == 0b1111;
    return unit_stride_run ? scaled(load_run(texel_address(image, i[0], j[0])))
                           : texels<false>(i, j);
  }

  // Any taps on slice k, one load for each.
  template <bool kMasked>
  Quad bilinear(Taps x, Taps y, Skips skips = {}, i32x4 k = i32x4{}) const {
    return blend_taps(skips.single_row, y.first, y.second, per_pixel(y.weight), [&](i32x4 j) {
      return blend_taps(skips.single_column, x.first, x.second, per_pixel(x.weight),
                        [&](i32x4 i) { return texels<kMasked>(i, j, k); });
    });
  }

  // The same bits in half the loads and a quarter of the addresses, for the usual case: each lane's
  // taps are the square of four texels whose upper left one lies at its corner.
  Quad squares(const Addresses& corners, f32x4 a, f32x4 b) const {
    return lerp(scaled_x_lerp(gather_pairs(corners), per_pixel(a)),
                scaled_x_lerp(gather_pairs(moved(corners, image.row_pitch)), per_pixel(a)),
                per_pixel(b));
  }
};

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
