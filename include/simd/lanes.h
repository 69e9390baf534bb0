// Operations on four lanes that every variant does alike.
//
// Each source is compiled once for each variant, with UNORM16_VARIANT as its name. All code lives
// in a namespace of that name, or the linker could hand one variant another's inline function.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "unorm16_rgba/vectors.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

using u32x4 = uint32_t __attribute__((vector_size(16)));
using i32x8 = int32_t __attribute__((vector_size(32)));
using u64x2 = uint64_t __attribute__((vector_size(16)));
using u16x4 = uint16_t __attribute__((vector_size(8)));

inline constexpr i32x4 kLaneIndex = {0, 1, 2, 3};

template <class To, class From>
To bits_as(From from) {
  return __builtin_bit_cast(To, from);
}

// At any alignment.
template <class T>
T load(const void* from) {
  T value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void store(void* to, T value) {
  __builtin_memcpy(to, &value, sizeof value);
}

inline f32x4 splat(float value) { return f32x4{value, value, value, value}; }
inline i32x4 splat(int32_t value) { return i32x4{value, value, value, value}; }

// The sign bit of lane k, as bit k. Comparisons and marked indices both answer in their sign bits.
inline unsigned lane_mask(i32x4 v) {
  return static_cast<unsigned>(_mm_movemask_ps(bits_as<f32x4>(v)));
}
inline bool any(i32x4 v) { return lane_mask(v) != 0; }
inline bool all(i32x4 v) { return lane_mask(v) == 0b1111; }

// A NaN in either operand gives q, so the order of the operands matters.
inline f32x4 min(f32x4 p, f32x4 q) { return _mm_min_ps(p, q); }
inline f32x4 max(f32x4 p, f32x4 q) { return _mm_max_ps(p, q); }
inline i32x4 min(i32x4 p, i32x4 q) { return p < q ? p : q; }
inline i32x4 max(i32x4 p, i32x4 q) { return p > q ? p : q; }

// To 0..limit. NaN becomes the limit.
template <class Vector>
Vector clamp(Vector v, Vector limit) {
  return max(min(v, limit), Vector{});
}

inline f32x4 abs(f32x4 v) { return bits_as<f32x4>(bits_as<i32x4>(v) & INT32_MAX); }
inline i32x4 is_nan(f32x4 v) { return bits_as<i32x4>(_mm_cmpunord_ps(v, v)); }

inline i32x4 wrapping_add(i32x4 p, i32x4 q) {
  return bits_as<i32x4>(bits_as<u32x4>(p) + bits_as<u32x4>(q));
}
inline i32x4 wrapping_sub(i32x4 p, i32x4 q) {
  return bits_as<i32x4>(bits_as<u32x4>(p) - bits_as<u32x4>(q));
}

// Both give -2^31 for NaN and for values out of range. The second rounds in the caller's mode.
inline i32x4 truncate(f32x4 v) { return bits_as<i32x4>(_mm_cvttps_epi32(v)); }
inline i32x4 round_to_int(f32x4 v) { return bits_as<i32x4>(_mm_cvtps_epi32(v)); }

inline f32x4 to_float(i32x4 v) { return __builtin_convertvector(v, f32x4); }

// Quarters or halves of a wider vector, lowest first.
template <int kPart, class Wide>
auto part(Wide v) {
  return __builtin_shufflevector(v, v, 4 * kPart, 4 * kPart + 1, 4 * kPart + 2, 4 * kPart + 3);
}

template <class Vector>
auto join(Vector low, Vector high) {
  return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

template <class Vector>
auto join(Vector v0, Vector v1, Vector v2, Vector v3) {
  return __builtin_shufflevector(join(v0, v1), join(v2, v3), 0, 1, 2, 3, 4, 5, 6, 7,  //
                                 8, 9, 10, 11, 12, 13, 14, 15);
}

inline f32x16 to_float(i32x4 v0, i32x4 v1, i32x4 v2, i32x4 v3) {
  return __builtin_convertvector(join(v0, v1, v2, v3), f32x16);
}

// Four of eight 16-bit words, zero-extended.
inline i32x4 low_words(u64x2 v) {
  return bits_as<i32x4>(_mm_unpacklo_epi16(bits_as<__m128i>(v), __m128i{}));
}
inline i32x4 high_words(u64x2 v) {
  return bits_as<i32x4>(_mm_unpackhi_epi16(bits_as<__m128i>(v), __m128i{}));
}
inline i32x4 even_words(u64x2 v) { return bits_as<i32x4>(v) & 0xFFFF; }
inline i32x4 odd_words(u64x2 v) { return bits_as<i32x4>(bits_as<u32x4>(v) >> 16); }

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
