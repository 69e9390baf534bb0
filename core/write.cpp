// Writes of one, four and eight pixels. None of them checks its coordinates.
#include "core/encode.h"
#include "sampling/entry_points.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

// With two axes the z lane is ignored and slice 0 is used, so callers may leave anything there.
template <int kAxes>
std::byte* destination(const ImageDescriptor* descriptor, i32x4 point) {
  return texel_address(image_of(descriptor), point[kX], point[kY], kAxes == 3 ? point[kZ] : 0);
}

template <PixelLayout L>
void write8(const ImageDescriptor* descriptor, f32x8 v0, f32x8 v1, f32x8 v2, f32x8 v3,
            i32x4 point) {
  const Encoder encoder(descriptor->write_constants);
  std::byte* to = destination<2>(descriptor, point);
  // Part 0 of all four vectors makes the first four texels, and part 1 the next four. In the plain
  // layout v0 therefore holds pixels 0 and 4, not 0 and 1; in the transposed layout it holds the
  // first channel of all eight.
  encoder.store_run<L>(to, join(part<0>(v0), part<0>(v1), part<0>(v2), part<0>(v3)));
  encoder.store_run<L>(to + 4 * kTexelBytes,
                       join(part<1>(v0), part<1>(v1), part<1>(v2), part<1>(v3)));
}

}  // namespace

// The Pixel type picks the overload of quantize: f32x4 is clamped and scaled, while i32x4 is only
// clamped to 0..65535.
#define WRITE(axes, kind, Pixel)                                       \
  UNORM16_ENTRY(void, write_##axes##d_##kind##_clamp_none, transposed) \
  (const ImageDescriptor* descriptor, Pixel colour, i32x4 point) {     \
    Encoder(descriptor->write_constants)                               \
        .store_texel(destination<axes>(descriptor, point), colour);    \
  }

// The layout argument serves twice, as part of the entry point's name and as the PixelLayout
// enumerator.
#define WIDE_WRITES(layout)                                                                       \
  UNORM16_ENTRY(void, write4_2d_fi_clamp_none, layout)                                            \
  (const ImageDescriptor* descriptor, f32x4 v0, f32x4 v1, f32x4 v2, f32x4 v3, i32x4 point) {      \
    Encoder(descriptor->write_constants)                                                          \
        .store_run<PixelLayout::layout>(destination<2>(descriptor, point), join(v0, v1, v2, v3)); \
  }                                                                                               \
  UNORM16_ENTRY(void, write8_2d_fi_clamp_none, layout)                                            \
  (const ImageDescriptor* descriptor, f32x8 v0, f32x8 v1, f32x8 v2, f32x8 v3, i32x4 point) {      \
    write8<PixelLayout::layout>(descriptor, v0, v1, v2, v3, point);                               \
  }

WRITE(2, fi, f32x4)
WRITE(3, fi, f32x4)
WRITE(2, ii, i32x4)
WRITE(3, ii, i32x4)
WRITE(2, ui, i32x4)
WRITE(3, ui, i32x4)
WIDE_WRITES(plain)
WIDE_WRITES(transposed)

UNORM16_ENTRY(void, convert_pixel, transposed)
(const void* colour, void* texel, const void* write_constants) {
  // Needs no image, only the write constants, and goes through the same store as the single-pixel
  // writes, so both give the same texel for a colour.
  Encoder(write_constants).store_texel(texel, load<f32x4>(colour));
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
