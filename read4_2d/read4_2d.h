// The four-wide 2D reads, for the eight-wide reads and the span reads that call them.
#pragma once

#include "sampling/entry_points.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

template <SamplerIndex S, PixelLayout L>
inline constexpr Read4_2d* kRead4 = nullptr;

#define UNORM16_DECLARE_READ4(name, sampler, layout)                \
  UNORM16_ENTRY(f32x16, read4_2d_ff_##name, layout)                 \
  (const ImageDescriptor* descriptor, f32x4 x, f32x4 y);            \
  template <>                                                       \
  inline constexpr Read4_2d* kRead4<sampler, PixelLayout::layout> = \
      UNORM16_NAME(read4_2d_ff_##name, layout);

UNORM16_FLOAT_SAMPLERS(UNORM16_DECLARE_READ4, plain)
UNORM16_FLOAT_SAMPLERS(UNORM16_DECLARE_READ4, transposed)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
