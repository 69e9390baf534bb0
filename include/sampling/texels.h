// Loading the texels of four lanes.
#pragma once

#include <array>

#include "sampling/image.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// Four texels as they lie in memory, two to a vector.
struct Texels {
  u64x2 low;
  u64x2 high;
};

using Addresses = std::array<const std::byte*, 4>;

template <class Address>
Addresses each_lane(Address address) {
  return {address(0), address(1), address(2), address(3)};
}

// Without a mask no index is negative.
inline Addresses addresses(const Image& image, i32x4 i, i32x4 j, i32x4 k = i32x4{}) {
  return each_lane([&](int lane) {
    return texel_address(image, widened(i[lane]), widened(j[lane]), widened(k[lane]));
  });
}

inline constexpr uint64_t kBorderTexel = 0;

// A lane with a negative index is pointed at the border colour instead of the image.
inline Addresses masked_addresses(const Image& image, i32x4 i, i32x4 j, i32x4 k = i32x4{}) {
  const i32x4 marks = i | j | k;
  return each_lane([&](int lane) -> const std::byte* {
    if (marks[lane] < 0) return reinterpret_cast<const std::byte*>(&kBorderTexel);
    return texel_address(image, i[lane], j[lane], k[lane]);
  });
}

inline Addresses strided(const std::byte* first, ptrdiff_t stride) {
  return each_lane([&](int lane) { return first + lane * stride; });
}

inline Addresses moved(const Addresses& at, size_t bytes) {
  return each_lane([&](size_t lane) { return at[lane] + bytes; });
}

inline Texels gather(const Addresses& at) {
  return {{load<uint64_t>(at[0]), load<uint64_t>(at[1])},
          {load<uint64_t>(at[2]), load<uint64_t>(at[3])}};
}

inline Texels load_run(const std::byte* first) {
  return {load<u64x2>(first), load<u64x2>(first + 2 * kTexelBytes)};
}

// Each lane's texel and its right neighbour, from one load for the two.
struct Pairs {
  Texels left;
  Texels right;
};

inline Pairs gather_pairs(const Addresses& at) {
  const auto p0 = load<u64x2>(at[0]);
  const auto p1 = load<u64x2>(at[1]);
  const auto p2 = load<u64x2>(at[2]);
  const auto p3 = load<u64x2>(at[3]);
  return {{{p0[0], p1[0]}, {p2[0], p3[0]}}, {{p0[1], p1[1]}, {p2[1], p3[1]}}};
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
