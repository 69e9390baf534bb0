// Spans under nearest filtering and clamp-to-border.
#include <algorithm>

#include "tests/reference/rules.h"
#include "tests/reference/span_walk.h"

namespace reference {
namespace {

bool sample_numbers_exact(const Walk& walk) {
  constexpr int64_t kLimit = 1 << 24;
  const int64_t first = walk.span.first_sample;
  const int64_t last = first + static_cast<int64_t>(kGroupSize * walk.group_count()) - 1;
  return first >= -kLimit && last <= kLimit;
}

bool steps_along_row(const Walk& walk) {
  const Span& span = walk.span;
  return span.dy == 0.0F && span.dx == 1.0F && sample_numbers_exact(walk) &&
         within_drift_bound(span.x0, static_cast<int32_t>(span.sample_count) - 1);
}

int32_t row_of(const Walk& walk) {
  return nearest_index(walk.sampler, walk.span.y0, walk.image.size[1]);
}

float width_of(const Walk& walk) { return extent_of(walk.image.size[0]); }

bool past_left_edge(float x) { return x >= 0.0F; }

// By the column, which for a very wide image the size as a float would misplace.
auto short_of_right_edge(const Walk& walk) {
  const int32_t width = walk.image.size[0];
  return [&walk, width](float x) {
    return x < 0.0F || inside(nearest_index(walk.sampler, x, width), width);
  };
}

// Takes consecutive texels from `x` on, whatever the later positions round to.
void take_stretch(Walk& walk, float x, auto goes_on) {
  int32_t column = nearest_index(walk.sampler, x, walk.image.size[0]);
  const int32_t row = row_of(walk);
  const auto fits = [&] { return column >= 0 && column < walk.image.size[0] - 3; };
  const auto next_texel = [&](size_t) { return decode(load(walk.image, column++, row)); };
  walk.take_while([&] { return goes_on() && fits(); },
                  [&](const Walk&) { return direct_group(next_texel); });
}

// Forms the positions of every group afresh, and tests each group of the stretch.
void walk_tested_row(Walk& walk) {
  const auto x = [&] { return walk.positions().x; };
  const auto short_of_edge = short_of_right_edge(walk);
  walk.take_while([&] { return !any_lane(x(), past_left_edge); }, zero_group);
  walk.take_if([&] { return !all_lanes(x(), past_left_edge); }, called_group);
  take_stretch(walk, x()[0], [&] { return all_lanes(x(), short_of_edge); });
  walk.take_if([&] { return any_lane(x(), short_of_edge); }, called_group);
}

// Carries the positions from group to group, and works out the length of the stretch beforehand.
void walk_counted_row(Walk& walk) {
  Positions at = walk.positions();
  const auto advance = [&](size_t groups) {
    for (float& x : at.x) x += static_cast<float>(static_cast<int32_t>(groups)) * 4.0F;
  };
  const auto call = [&](const Walk&) { return called_group_at(walk, at); };
  for (; !walk.done() && !any_lane(at.x, past_left_edge); advance(1)) walk.store(zero_group(walk));
  if (!walk.done() && !all_lanes(at.x, past_left_edge)) {
    walk.store(call(walk));
    advance(1);
  }

  const float least = *std::min_element(at.x.begin(), at.x.end());
  const int32_t count = std::max(truncate((width_of(walk) + 0.5F - least) * 0.25F), 0);
  const size_t first = walk.group();
  take_stretch(walk, at.x[0], [&] { return walk.group() - first < static_cast<size_t>(count); });
  advance(walk.group() - first);
  walk.take_if([&] { return any_lane(at.x, short_of_right_edge(walk)); }, call);
}

// Computed in place, but by the very rule of the four-wide read.
Group general_group(const Walk& walk) { return {'D', called_group(walk).pixels}; }

}  // namespace

SpanPath walk_nearest_border(Walk& walk) {
  if (!steps_along_row(walk)) {
    walk.take_rest(general_group);
    return SpanPath::general;
  }
  if (!inside(row_of(walk), walk.image.size[1])) return walk_outside(walk);
  if (walk.transposed && !walk.sampler.normalized) {
    walk_counted_row(walk);
  } else {
    walk_tested_row(walk);
  }
  walk.take_rest(zero_group);
  return SpanPath::nearest_row;
}

}  // namespace reference
