// The record that a host builds for each image. The plug-in never checks or changes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "unorm16_rgba/vectors.h"

namespace unorm16_rgba {

// A texel is four little-endian 16-bit channels, R first. It may lie at any address.
inline constexpr size_t kTexelBytes = 8;

// Lanes are x, y, then depth or layer count. On each axis that the image has, size is the float
// nearest to max_index + 1, half to even, and below 2^31: exact up to 2^24 texels. Indices are
// bounded by max_index alone. A lane of size that the image does not use must not be negative.
struct alignas(16) ImageDescriptor {
  i32x4 max_index;
  f32x4 size;
  int64_t row_pitch;            // bytes, at least 0 and below 2^32
  int64_t slice_pitch;          // likewise, between slices or layers
  void* data;                   // texel (0, 0, 0)
  const void* read_constants;   // origin_of(a ReadConstants)
  const void* write_constants;  // origin_of(a WriteConstants)
};

static_assert(offsetof(ImageDescriptor, max_index) == 0);
static_assert(offsetof(ImageDescriptor, size) == 16);
static_assert(offsetof(ImageDescriptor, row_pitch) == 32);
static_assert(offsetof(ImageDescriptor, slice_pitch) == 40);
static_assert(offsetof(ImageDescriptor, data) == 48);
static_assert(offsetof(ImageDescriptor, read_constants) == (sizeof(void*) == 8 ? 56 : 52));
static_assert(offsetof(ImageDescriptor, write_constants) == (sizeof(void*) == 8 ? 64 : 56));

}  // namespace unorm16_rgba
