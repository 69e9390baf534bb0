// The few operations that SSE2 lacks. Nothing outside this file asks for the instruction set.
#pragma once

#include "simd/lanes.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

struct Floor {
  f32x4 value;
  i32x4 index;
};

#ifdef __SSE4_1__

inline f32x4 floor(f32x4 v) { return _mm_round_ps(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }

inline Floor floor_in_range(f32x4 v) { return {floor(v), truncate(floor(v))}; }
inline Floor floor_of_finite(f32x4 v) { return floor_in_range(v); }

// Halves go to the even neighbour, whatever the caller's rounding mode.
inline i32x4 rint_to_int(f32x4 v) {
  return truncate(_mm_round_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
}

// Eight values in 0..65535 as 16-bit words.
inline u64x2 pack_words(i32x4 low, i32x4 high) {
  return bits_as<u64x2>(_mm_packus_epi32(bits_as<__m128i>(low), bits_as<__m128i>(high)));
}

#else

// Exact for -2^31 <= v < 2^31. Beyond that the index is -2^31 or 2^31 - 1, and the value is not v.
inline Floor floor_in_range(f32x4 v) {
  const i32x4 truncated = truncate(v);
  const i32x4 index = wrapping_add(truncated, v < to_float(truncated));
  return {to_float(index), index};
}

// From 2^23 up, every float is its own floor.
inline f32x4 floor(f32x4 v) { return abs(v) < 0x1p23F ? floor_in_range(v).value : v; }

// An infinity gives NaN, where the other variants give it back. Hosts can see that difference.
inline Floor floor_of_finite(f32x4 v) {
  const Floor near = floor_in_range(v);
  return {abs(v) < 0x1p23F ? near.value : v + 0.0F * v, near.index};
}

// Follows the caller's rounding mode.
inline i32x4 rint_to_int(f32x4 v) { return round_to_int(v); }

// The only pack is signed, so the range is moved down for it and each top bit flipped back after.
inline u64x2 pack_words(i32x4 low, i32x4 high) {
  const __m128i biased =
      _mm_packs_epi32(bits_as<__m128i>(low - 0x8000), bits_as<__m128i>(high - 0x8000));
  return bits_as<u64x2>(biased) ^ 0x8000'8000'8000'8000;
}

#endif

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
