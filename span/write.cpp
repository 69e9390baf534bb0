// Span writes: a run of pixels along a row. Groups of four and single pixels encode alike, so the
// alignment of the run never shows.
#include "core/encode.h"
#include "span/span.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

template <PixelLayout L>
f32x16 four_colours(Planes<L, const float> src, size_t i) {
  if constexpr (L == PixelLayout::plain) {
    return load<f32x16>(src[0] + 4 * i);
  } else {
    return join(load<f32x4>(src[0] + i), load<f32x4>(src[1] + i), load<f32x4>(src[2] + i),
                load<f32x4>(src[3] + i));
  }
}

template <PixelLayout L>
f32x4 one_colour(Planes<L, const float> src, size_t i) {
  if constexpr (L == PixelLayout::plain) {
    return load<f32x4>(src[0] + 4 * i);
  } else {
    return f32x4{src[0][i], src[1][i], src[2][i], src[3][i]};
  }
}

template <PixelLayout L>
int32_t write_span(const ImageDescriptor* descriptor, ptrdiff_t x, ptrdiff_t y, size_t pixel_count,
                   Planes<L, const float> src) {
  const Encoder encoder(descriptor->write_constants);
  std::byte* run = texel_address(image_of(descriptor), x, y);
  size_t i = 0;
  for (; i + 4 <= pixel_count; i += 4) {
    encoder.store_run<L>(run + i * kTexelBytes, four_colours<L>(src, i));
  }
  for (; i < pixel_count; ++i) encoder.store_texel(run + i * kTexelBytes, one_colour<L>(src, i));
  return 1;
}

}  // namespace

UNORM16_ENTRY(int32_t, write_array_2d_fi_clamp_none, plain)
(const ImageDescriptor* descriptor, ptrdiff_t x, ptrdiff_t y, size_t pixel_count,
 const float* src) {
  return write_span<PixelLayout::plain>(descriptor, x, y, pixel_count, {src});
}

UNORM16_ENTRY(int32_t, write_array_2d_fi_clamp_none, transposed)
(const ImageDescriptor* descriptor, ptrdiff_t x, ptrdiff_t y, size_t pixel_count,
 const float* src_r, const float* src_g, const float* src_b, const float* src_a) {
  return write_span<PixelLayout::transposed>(descriptor, x, y, pixel_count,
                                             {src_r, src_g, src_b, src_a});
}

// No arguments have been agreed for the eight-wide span write, so it stores nothing. Only the
// transposed table has a slot for it.
UNORM16_ENTRY(int32_t, write8_array_2d_fi_clamp_none, transposed)() { return 1; }

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
