// From coordinates to texel indices. A rule works on four lanes: a single-pixel read gives it
// (x, y, z), a wide read one axis of four work-items. Under every address mode but none, whatever
// the coordinate, an index is either inside the image or (for the border) negative.
#pragma once

#include "simd/variant.h"
#include "unorm16_rgba/sampler.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

using AddressMode::clamp_edge, AddressMode::clamp_mirrored_repeat;
using AddressMode::clamp_none, AddressMode::clamp_repeat;

struct Extent {
  f32x4 size;
  i32x4 max_index;
};

constexpr bool is_linear(SamplerIndex sampler) { return sampler.filter_mode == FilterMode::linear; }
constexpr bool has_border(SamplerIndex sampler) {
  return sampler.address_mode == AddressMode::clamp;
}
constexpr bool wraps(SamplerIndex sampler) {
  return sampler.address_mode == clamp_repeat || sampler.address_mode == clamp_mirrored_repeat;
}
constexpr SamplerIndex with_mode(SamplerIndex sampler, AddressMode mode) {
  return {mode, sampler.normalized_coords, sampler.filter_mode};
}

// The distance to the nearest even integer. No step rounds in a way that reaches the result.
inline f32x4 mirror(f32x4 s) {
  const f32x4 magnitude = abs(s);
  const f32x4 periods = floor(magnitude * 0.5F);
  const f32x4 phase = magnitude - (periods + periods);
  return min(phase, 2.0F - phase);
}

// The coordinate in texels. Under the repeat modes NaN and infinities give NaN.
template <SamplerIndex S>
f32x4 position(f32x4 s, f32x4 size) {
  if constexpr (S.address_mode == clamp_repeat) return size * (s - floor(s));
  if constexpr (S.address_mode == clamp_mirrored_repeat) return size * mirror(s);
  if constexpr (S.address_mode == clamp_edge)
    s = clamp(s, S.normalized_coords ? splat(1.0F) : size);
  return S.normalized_coords ? size * s : s;
}

// Makes an index beyond the far edge negative, like one before the near edge.
inline i32x4 mark_outside(i32x4 index, i32x4 max_index) { return index | (index > max_index); }

// The first float at or past the far edge: size, or the float after it where size falls short of
// the length. From 0 to 2^31, x < end_of(extent) exactly when truncate(x) <= max_index.
inline f32x4 end_of(Extent extent) {
  const i32x4 falls_short = truncate(extent.size) <= extent.max_index;
  return bits_as<f32x4>(bits_as<i32x4>(extent.size) - falls_short);
}

// The far edge is judged by max_index and never by size: above 2^24 texels, size is only the
// nearest float to the length, and may lie past the last texel or fall short of it.
template <SamplerIndex S>
i32x4 nearest_index(f32x4 s, Extent extent) {
  const auto [size, last] = extent;
  const f32x4 x = position<S>(s, size);
  switch (S.address_mode) {
    case clamp_none: return min(truncate(min(x, size - 1.0F)), last);
    case AddressMode::clamp: return mark_outside(truncate(x) | (x < 0.0F), last);
    case clamp_edge: return min(truncate(x), last);
    case clamp_repeat: return truncate(x) & (x < size);
    case clamp_mirrored_repeat: return min(truncate(min(x, size)), last);
  }
}

// The two texels that a linear read blends along an axis, and the weight of the second.
struct Taps {
  i32x4 first;
  i32x4 second;
  f32x4 weight;
};

inline Floor exact_floor(f32x4 v) { return {floor(v), truncate(floor(v))}; }

// On a texel's centre the taps coincide.
template <auto kFloor>
Taps taps_around(f32x4 position) {
  const f32x4 u = position - 0.5F;
  const Floor below = kFloor(u);
  return {below.index, wrapping_sub(below.index, below.value != u), u - below.value};
}

// Only the border lets through positions beyond the 32-bit range.
template <SamplerIndex S>
inline constexpr auto kFloorFor = has_border(S) ? floor_of_finite : floor_in_range;

// Above 2^23 texels, size - 0.5 can round up to size, so even the first tap needs an upper bound.
template <SamplerIndex S, auto kFloor = kFloorFor<S>>
Taps linear_taps(f32x4 s, Extent extent) {
  const auto [first, second, weight] = taps_around<kFloor>(position<S>(s, extent.size));
  const i32x4 last = extent.max_index;
  switch (S.address_mode) {
    case clamp_none: return {first, second, weight};
    case AddressMode::clamp: return {mark_outside(first, last), mark_outside(second, last), weight};
    case clamp_edge: return {clamp(first, last), min(second, last), weight};
    case clamp_mirrored_repeat: return {clamp(first, last), clamp(second, last), weight};
    case clamp_repeat:
      return {mark_outside(first, last) < 0 ? last : first,
              max(mark_outside(second, last), i32x4{}), weight};
  }
}

inline i32x4 adjacent(Taps taps) { return wrapping_sub(taps.second, taps.first) == 1; }
inline i32x4 outside(Taps taps) { return taps.first | taps.second; }

// A layer is never scaled, wrapped or filtered. Above 2^24 layers, count - 1 can round up to
// count or beyond, so the last layer is the index's bound.
inline i32x4 nearest_layer(f32x4 r, Extent extent) {
  return min(rint_to_int(clamp(r, extent.size - 1.0F)), extent.max_index);
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
