// Vectors wider than 16 bytes travel differently with and without AVX, so the calls that carry them
// are compiled both ways, and take and give their wide values through memory.
#pragma once

#include "unorm16_rgba/signatures.h"

namespace unorm16_rgba::host {

struct WideCalls {
  void (*read4_2d)(Read4_2d*, const ImageDescriptor*, f32x4 x, f32x4 y, float* pixels);
  void (*read4_3d)(Read4_3d*, const ImageDescriptor*, f32x4 x, f32x4 y, f32x4 z, float* pixels);
  void (*read8)(Read8*, const ImageDescriptor*, const float* x, const float* y, float* pixels);
  void (*write8)(Write8*, const ImageDescriptor*, const float* colours, i32x4 point);
};

namespace with_avx {
extern const WideCalls kWideCalls;
}
namespace without_avx {
extern const WideCalls kWideCalls;
}

}  // namespace unorm16_rgba::host
