// The vector types that cross the boundary between a host and the plug-in.
#pragma once

#include <cstdint>

namespace unorm16_rgba {

using f32x4 = float __attribute__((vector_size(16)));
using i32x4 = int32_t __attribute__((vector_size(16)));
using f32x8 = float __attribute__((vector_size(32)));
using f32x16 = float __attribute__((vector_size(64)));

}  // namespace unorm16_rgba
