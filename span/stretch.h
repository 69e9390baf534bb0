// The inner loops of the paths that move by whole texels, where all samples share their weights.
#pragma once

#include "span/span.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// Evenly spaced samples whose taps all lie inside the image.
struct Stretch {
  const std::byte* first;  // the first sample's upper left tap
  ptrdiff_t stride;        // bytes from one sample to the next
  size_t row_pitch = 0;
  bool two_columns = false;
  bool two_rows = false;
  f32x4 weights{};  // x in lane 0, y in lane 1
};

// Any stride. Two columns are blended on raw codes.
template <PixelLayout L>
void blend_stretch(const Span<L>& span, Groups groups, const Stretch& stretch);

// Two columns and a stride of one texel, either way. Each texel is scaled first, and only once.
template <PixelLayout L>
void blend_texel_window(const Span<L>& span, Groups groups, const Stretch& stretch);

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
