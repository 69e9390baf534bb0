// Four-wide 2D reads. The path is chosen from all four lanes, and it shows in the last bits: the
// double-stride run blends x on raw codes, every other path on scaled texels.
#include "read4_2d/read4_2d.h"

#include "sampling/reader.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

// Under the repeat modes a NaN lane is given taps that are merely safe to load. They must not
// complete a pattern that the other lanes would not have had.
template <SamplerIndex S>
i32x4 placed(Taps taps) {
  return wraps(S) ? ~is_nan(taps.weight) : splat(-1);
}

// Whether lane k's taps are lane 0's moved on by k strides.
template <SamplerIndex S>
bool in_step(Taps taps, int32_t stride) {
  const i32x4 first = wrapping_sub(taps.first, kLaneIndex * stride);
  const i32x4 second = wrapping_sub(taps.second, kLaneIndex * stride);
  return all((first == taps.first[0]) & (second == taps.second[0]) & placed<S>(taps));
}

template <SamplerIndex S>
Skips skips_of(Taps x, Taps y) {
  return {all((x.first == x.second) & placed<S>(x)), all((y.first == y.second) & placed<S>(y))};
}

// Both runs. The second row is found by its own index, since under repeat it may be row 0.
template <PixelLayout L, class Row>
Quad blend_run(const Reader<L>& reader, Taps x, Taps y, Row row) {
  return blend_taps(y.first[0] == y.second[0], y.first[0], y.second[0], reader.per_pixel(y.weight),
                    [&](int32_t j) { return row(texel_address(reader.image, x.first[0], j)); });
}

template <PixelLayout L>
Quad unit_stride_run(const Reader<L>& reader, Taps x, Taps y) {
  return blend_run(reader, x, y, [&](const std::byte* run) {
    return blend_taps(x.first[0] == x.second[0], run, run + kTexelBytes, reader.per_pixel(x.weight),
                      [&](const std::byte* at) { return reader.scaled(load_run(at)); });
  });
}

template <PixelLayout L>
Quad double_stride_run(const Reader<L>& reader, Taps x, Taps y) {
  return blend_run(reader, x, y, [&](const std::byte* run) {
    const Pairs pairs = gather_pairs(strided(run, 2 * kTexelBytes));
    return reader.raw_x_lerp(pairs, reader.per_pixel(x.weight));
  });
}

template <SamplerIndex S, PixelLayout L>
Quad linear(const Reader<L>& reader, Taps x, Taps y) {
  if (has_border(S) && any(outside(x) | outside(y))) {
    return reader.template bilinear<true>(x, y, skips_of<S>(x, y));
  }
  if (in_step<S>(y, 0)) {  // shared rows
    if (in_step<S>(x, 1)) return unit_stride_run(reader, x, y);
    if (in_step<S>(x, 2) && all(adjacent(x))) return double_stride_run(reader, x, y);
  }
  if (all(adjacent(x) & adjacent(y))) {
    return reader.squares(addresses(reader.image, x.first, y.first), x.weight, y.weight);
  }
  return reader.template bilinear<false>(x, y, skips_of<S>(x, y));
}

template <SamplerIndex S, PixelLayout L>
f32x16 read4(const ImageDescriptor* descriptor, f32x4 x, f32x4 y) {
  const Reader<L> reader(descriptor);
  if constexpr (is_linear(S)) {
    return reader.result(linear<S>(reader, linear_taps<S>(x, reader.along(kX)),
                                   linear_taps<S>(y, reader.along(kY))));
  } else {
    return reader.result(reader.template nearest<S>(x, y));
  }
}

}  // namespace

#define READ4(name, sampler, layout)                              \
  UNORM16_ENTRY(f32x16, read4_2d_ff_##name, layout)               \
  (const ImageDescriptor* descriptor, f32x4 x, f32x4 y) {         \
    return read4<sampler, PixelLayout::layout>(descriptor, x, y); \
  }

UNORM16_FLOAT_SAMPLERS(READ4, plain)
UNORM16_FLOAT_SAMPLERS(READ4, transposed)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
