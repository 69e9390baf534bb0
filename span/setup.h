// What the two unnormalized linear span reads work out once, to choose a path.
#pragma once

#include <algorithm>

#include "span/span.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

inline float saturated_float(int64_t n) {
  return static_cast<float>(static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)));
}

// Whole steps may stand in for positions only while rounding cannot carry a start's fraction over
// into the next texel. No fraction passes from sample number 2^23 on.
inline i32x4 within_drift_bound(f32x4 fraction, int64_t last_sample) {
  return fraction < 1.0F - abs(splat(saturated_float(last_sample)) * 0x1p-23F);
}

enum class Path { general, fixed_row, integer_step, constant, fixed_weight_row };

// Lane 0 is x and lane 1 is y.
struct SpanSetup {
  Taps taps;  // of sample number 0, not clamped
  i32x4 int_step;
  Path path;

  bool two_taps(Axis axis) const { return taps.first[axis] != taps.second[axis]; }
};

template <PixelLayout L>
SpanSetup set_up(const Span<L>& span) {
  const Taps taps = taps_around<exact_floor>(span.start);
  const i32x4 int_step = truncate(span.step);
  const i32x4 integral_mask = to_float(int_step) == span.step;
  const f32x4 pos = span.start - 0.5F;
  const i32x4 taps_fit = (pos >= -0x1p31F) & (pos < 0x1p31F);
  const i32x4 fast_mask =
      integral_mask & taps_fit & within_drift_bound(taps.weight, span.last_sample());

  const bool horizontal = int_step[kY] == 0;
  const bool rows_inside = taps.first[kY] >= 0 && taps.second[kY] <= span.descriptor->max_index[kY];
  const Path path = [&] {
    if (fast_mask[kY] == 0) return Path::general;
    if (fast_mask[kX] == 0) return horizontal && rows_inside ? Path::fixed_row : Path::general;
    if (!horizontal) return Path::integer_step;
    return int_step[kX] == 0 ? Path::constant : Path::fixed_weight_row;
  }();
  return {taps, int_step, path};
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
