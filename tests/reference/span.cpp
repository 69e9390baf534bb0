/*
 * Reads a span in groups of four. The sampler alone picks the walk; the walk stores its groups in
 * the shared Walk, and read_span then joins them into pixels and letters.
 */
#include <cmath>

#include "tests/reference/reference.h"
#include "tests/reference/rules.h"
#include "tests/reference/span_walk.h"

namespace reference {
namespace {

Lanes first_sample_numbers(int32_t first_sample) {
  Lanes numbers;
  for (size_t lane = 0; lane < kGroupSize; ++lane) {
    // Wraps past the largest int: after 2147483647 in lane 0, lane 1 holds -2147483648.
    numbers[lane] = static_cast<float>(wrapping_add(first_sample, static_cast<int32_t>(lane)));
  }
  return numbers;
}

SpanPath walk_span(Walk& walk) {
  const auto [address, normalized, linear] = walk.sampler;
  if (!linear && address == Address::border) return walk_nearest_border(walk);
  if (linear && !normalized && address == Address::edge) return walk_linear_edge(walk);
  if (linear && !normalized && address == Address::border) return walk_linear_border(walk);
  walk.take_rest(called_group);
  return SpanPath::general;
}

}  // namespace

// With last at 2^20 the bound is 0.875, so a fraction of 0.9 fails. From 2^23 on nothing passes,
// nor does an infinite or NaN start.
bool within_drift_bound(float start, int32_t last) {
  return start - std::floor(start) < 1.0F - std::fabs(static_cast<float>(last) * 0x1p-23F);
}

SpanPath walk_outside(Walk& walk) {
  walk.take_rest(zero_group);
  return SpanPath::all_outside;
}

Samples read_span(const Image& image, Sampler sampler, const Span& span, bool transposed,
                  Rounding rounding) {
  Walk walk{image, sampler, span, transposed, rounding, first_sample_numbers(span.first_sample),
            {}};
  // walk_span fills walk.groups here, before the loop reads them.
  Samples samples{{}, walk_span(walk), {}};
  for (const Group& group : walk.groups) {
    samples.pixels.insert(samples.pixels.end(), group.pixels.begin(), group.pixels.end());
    samples.groups += group.letter;
  }
  return samples;
}

}  // namespace reference
