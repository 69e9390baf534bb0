// The two blocks of constants that a host supplies. A default-constructed block holds the required
// values, and one pair can serve every image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "unorm16_rgba/vectors.h"

namespace unorm16_rgba {

// A descriptor points this far into a block; the entries lie on both sides of that origin.
inline constexpr ptrdiff_t kConstantsOrigin = 0x50;

template <size_t kBytes>
using Unused = std::array<std::byte, kBytes>;

struct alignas(16) ReadConstants {
  f32x4 unorm_scale = f32x4{} + 0x1.0001p-16F;  // 1 / 65535
  Unused<0x70> unused0{};
  f32x4 half_texel = f32x4{} + 0.5F;
  Unused<0x20> unused1{};
  f32x4 float_one = f32x4{} + 1.0F;
  f32x4 rint_limit = f32x4{} + 0x1p23F;
  Unused<0x40> unused2{};
  i32x4 lane_index = {0, 1, 2, 3};
  i32x4 high_half_mask = i32x4{} + static_cast<int32_t>(0xFFFF0000);
  Unused<0x20> unused3{};
  f32x4 lane_count = f32x4{} + 4.0F;
};

struct alignas(16) WriteConstants {
  f32x4 unorm_max = f32x4{} + 65535.0F;
  Unused<0x20> unused0{};
  f32x4 clamp_max = f32x4{} + 1.0F;
  Unused<0x90> unused1{};
  i32x4 pack_bias = i32x4{} + 32768;
  i32x4 pack_unbias = i32x4{} + static_cast<int32_t>(0x80008000);
  i32x4 abs_mask = i32x4{} + 0x7FFFFFFF;
};

static_assert(offsetof(ReadConstants, unorm_scale) == kConstantsOrigin - 0x50);
static_assert(offsetof(ReadConstants, half_texel) == kConstantsOrigin + 0x30);
static_assert(offsetof(ReadConstants, float_one) == kConstantsOrigin + 0x60);
static_assert(offsetof(ReadConstants, rint_limit) == kConstantsOrigin + 0x70);
static_assert(offsetof(ReadConstants, lane_index) == kConstantsOrigin + 0xc0);
static_assert(offsetof(ReadConstants, high_half_mask) == kConstantsOrigin + 0xd0);
static_assert(offsetof(ReadConstants, lane_count) == kConstantsOrigin + 0x100);
static_assert(offsetof(WriteConstants, unorm_max) == kConstantsOrigin - 0x50);
static_assert(offsetof(WriteConstants, clamp_max) == kConstantsOrigin - 0x20);
static_assert(offsetof(WriteConstants, pack_bias) == kConstantsOrigin + 0x80);
static_assert(offsetof(WriteConstants, pack_unbias) == kConstantsOrigin + 0x90);
static_assert(offsetof(WriteConstants, abs_mask) == kConstantsOrigin + 0xa0);

// The pointer that a descriptor holds for a block, and that convert_pixel takes.
template <class Block>
const void* origin_of(const Block& block) {
  return reinterpret_cast<const std::byte*>(&block) + kConstantsOrigin;
}

template <class Block>
const Block& block_at(const void* origin) {
  return *reinterpret_cast<const Block*>(static_cast<const std::byte*>(origin) - kConstantsOrigin);
}

}  // namespace unorm16_rgba
