// The single-pixel reads that the span reads call.
#pragma once

#include "sampling/entry_points.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

UNORM16_ENTRY(f32x4, read_2d_ff_unnormalized_linear_clamp_edge, plain)
(const ImageDescriptor* descriptor, f32x4 point);
UNORM16_ENTRY(f32x4, read_2d_ff_unnormalized_linear_clamp_edge, transposed)
(const ImageDescriptor* descriptor, f32x4 point);
UNORM16_ENTRY(f32x4, read_2d_ff_unnormalized_linear_clamp, transposed)
(const ImageDescriptor* descriptor, f32x4 point);

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
