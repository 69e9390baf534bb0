// Where texels lie, and how two of them blend.
#pragma once

#include <cstddef>

#include "sampling/rules.h"
#include "unorm16_rgba/constants.h"
#include "unorm16_rgba/descriptor.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

enum Axis { kX, kY, kZ };

// The descriptor's fields by value: read through the pointer, each would be loaded again after
// every store.
struct Image {
  Extent extent;
  std::byte* data;
  size_t row_pitch;
  size_t slice_pitch;
};

inline Image image_of(const ImageDescriptor* descriptor) {
  return {{descriptor->size, descriptor->max_index},
          static_cast<std::byte*>(descriptor->data),
          static_cast<uint32_t>(descriptor->row_pitch),
          static_cast<uint32_t>(descriptor->slice_pitch)};
}

inline f32x4 unorm_scale_of(const ImageDescriptor* descriptor) {
  return block_at<ReadConstants>(descriptor->read_constants).unorm_scale;
}

// Also the distance between two texels. Unsigned, because a 32-bit sum may wrap on the way.
inline ptrdiff_t texel_offset(const Image& image, ptrdiff_t x, ptrdiff_t y, ptrdiff_t z = 0) {
  return static_cast<ptrdiff_t>(static_cast<size_t>(x) * kTexelBytes +
                                static_cast<size_t>(y) * image.row_pitch +
                                static_cast<size_t>(z) * image.slice_pitch);
}

inline std::byte* texel_address(const Image& image, ptrdiff_t x, ptrdiff_t y, ptrdiff_t z = 0) {
  return image.data + texel_offset(image, x, y, z);
}

// For an index that cannot be negative: widened without its sign, which in x86-64 saves a step.
inline ptrdiff_t widened(int32_t index) {
  return static_cast<ptrdiff_t>(static_cast<uint32_t>(index));
}

// Three roundings, in this order. Any other form changes last bits.
template <class Vector>
Vector lerp(Vector p, Vector q, Vector t) {
  return p + t * (q - p);
}

// Blends tap(first) with tap(second). Where the taps coincide, the second is not even loaded.
template <class Index, class Vector, class Tap>
Vector blend_taps(bool coincide, Index first, Index second, Vector weight, Tap tap) {
  const Vector p = tap(first);
  return coincide ? p : lerp(p, tap(second), weight);
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
