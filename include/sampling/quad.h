// Four pixels at a time. Every path is written once, on Quads; only the order of a Quad's lanes
// depends on the layout, so that a read needs as few shuffles as possible.
#pragma once

#include "sampling/texels.h"
#include "unorm16_rgba/signatures.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

using Quad = f32x16;

// codes:     the texels' channels, not yet scaled
// per_pixel: lane k in every channel of pixel k
// reversed:  pixels 3, 2, 1, 0
// shifted:   pixel 3 of the previous four, then pixels 0, 1, 2
// result:    the layout itself
// copies:    the layout itself, for four copies of one pixel
template <PixelLayout>
struct Lanes;

// R0 G0 B0 A0 | R1 G1 B1 A1 | R2 G2 B2 A2 | R3 G3 B3 A3
template <>
struct Lanes<PixelLayout::plain> {
  static Quad codes(Texels t) {
    return to_float(low_words(t.low), high_words(t.low), low_words(t.high), high_words(t.high));
  }
  static Quad per_pixel(f32x4 v) {
    return __builtin_shufflevector(v, v, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
  }
  static Quad reversed(Quad q) { return join(part<3>(q), part<2>(q), part<1>(q), part<0>(q)); }
  static Quad shifted(Quad previous, Quad q) {
    return join(part<3>(previous), part<0>(q), part<1>(q), part<2>(q));
  }
  static f32x16 result(Quad q) { return q; }
  static f32x16 copies(f32x4 pixel) { return join(pixel, pixel, pixel, pixel); }
};

// R0 B0 R1 B1 | R2 B2 R3 B3 | G0 A0 G1 A1 | G2 A2 G3 A3: halfway to the layout, which one AND and
// one shift reach without any shuffle.
template <>
struct Lanes<PixelLayout::transposed> {
  static Quad codes(Texels t) {
    return to_float(even_words(t.low), even_words(t.high), odd_words(t.low), odd_words(t.high));
  }
  static Quad per_pixel(f32x4 v) {
    return __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3);
  }
  static Quad reversed(Quad q) {
    return __builtin_shufflevector(q, q, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12, 13, 10, 11, 8, 9);
  }
  static Quad shifted(Quad previous, Quad q) {
    return __builtin_shufflevector(previous, q, 6, 7, 16, 17, 18, 19, 20, 21,  // R and B
                                   14, 15, 24, 25, 26, 27, 28, 29);            // G and A
  }
  // R0 R1 R2 R3 | G0 G1 G2 G3 | B0 B1 B2 B3 | A0 A1 A2 A3
  static f32x16 result(Quad q) {
    return __builtin_shufflevector(q, q, 0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
  }
  static f32x16 copies(f32x4 pixel) { return Lanes<PixelLayout::plain>::per_pixel(pixel); }
};

inline Quad uniform(float value) { return Lanes<PixelLayout::plain>::copies(splat(value)); }

// From texels to Quads.
template <PixelLayout L>
struct Decoder : Lanes<L> {
  Quad scale;

  explicit Decoder(const ImageDescriptor* descriptor)
      : scale(uniform(unorm_scale_of(descriptor)[0])) {}

  Quad scaled(Texels texels) const { return Lanes<L>::codes(texels) * scale; }

  // The two x blends differ in their last bits, and each path is bound to one of them.
  Quad scaled_x_lerp(Pairs pairs, Quad a) const {
    return lerp(scaled(pairs.left), scaled(pairs.right), a);
  }
  Quad raw_x_lerp(Pairs pairs, Quad a) const {
    return lerp(Lanes<L>::codes(pairs.left), Lanes<L>::codes(pairs.right), a) * scale;
  }
};

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
