// Spans of unnormalized coordinates under linear filtering, clamped to the edge or to the border.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tests/reference/rules.h"
#include "tests/reference/span_walk.h"

namespace reference {
namespace {

bool clamps_to_edge(const Walk& walk) { return walk.sampler.address == Address::edge; }

// Whether both taps of a coordinate lie off the low, or the high, end of its axis. The high end is
// the length, which on a long axis need not be the size as a float.
bool off_low_end(float s) { return s <= -0.5F; }
bool off_high_end(float s, int32_t size) { return static_cast<double>(s - 0.5F) >= size; }

int32_t last_sample(const Span& span) {
  using Limits = std::numeric_limits<int32_t>;
  const int64_t last = span.first_sample + static_cast<int64_t>(span.sample_count) - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(last, Limits::min(), Limits::max()));
}

// An axis along which the span moves by whole texels, so that every sample has the same weight.
struct Axis {
  const Walk& walk;
  Taps start;  // of sample number 0, not clamped
  int64_t step;
  int32_t size;

  int32_t extra_tap() const { return start.coincide() ? 0 : 1; }

  int64_t first_tap(size_t lane) const {
    const auto element = static_cast<int64_t>(kGroupSize * walk.group() + lane);
    return start.first + step * (walk.span.first_sample + element);
  }

  // For lanes in or next to the image only.
  Taps taps(size_t lane) const {
    const auto first = static_cast<int32_t>(first_tap(lane));
    return {first, first + extra_tap(), start.weight};
  }

  // The outermost taps of the current group, counted from the edge by which the span enters.
  int64_t trailing() const {
    return step < 0 ? size - 1 - (first_tap(0) + extra_tap()) : first_tap(0);
  }
  int64_t leading() const { return trailing() + 3 * std::abs(step) + extra_tap(); }

  bool wholly_before() const { return leading() < 0; }
  bool partly_before() const { return trailing() < 0; }
  bool partly_beyond() const { return leading() >= size; }
  bool wholly_beyond() const { return trailing() >= size; }
};

std::optional<Axis> whole_texel_axis(const Walk& walk, float start, float step, int32_t size) {
  const float u = start - 0.5F;
  const bool integral = fits_int(step) && std::floor(step) == step;
  if (!integral || !fits_int(u) || !within_drift_bound(u, last_sample(walk.span))) return {};
  return Axis{walk, taps_around(u), truncate(step), size};
}

// The value of one sample in one row.

Pixel scaled_first(const Image& image, Taps columns, int32_t row) {
  return scaled_row(image, columns, false, row);
}

Pixel raw_first(const Image& image, Taps columns, int32_t row) {
  return columns.coincide() ? decode(load(image, columns.first, row))
                            : raw_row(image, columns, row);
}

// The blend along y of the fast paths. Rows outside are not blended along x, and a second row
// outside has a formula of its own; both show in the sign of a zero.
Pixel blend_rows(const Image& image, Taps columns, Taps rows, auto value_in_row) {
  const int32_t height = image.size[1];
  Pixel upper = inside(rows.first, height) ? value_in_row(image, columns, rows.first) : kBorder;
  if (rows.coincide()) return upper;
  if (inside(rows.second, height)) {
    return lerp(upper, value_in_row(image, columns, rows.second), rows.weight);
  }
  for (float& channel : upper) channel = channel - rows.weight * channel;
  return upper;
}

// The general path.

Taps general_taps(const Walk& walk, float s, int32_t size) {
  return wide_linear_taps(walk.sampler, s, size, walk.rounding);
}

struct Footprint {
  Taps columns, rows;
};

using Footprints = std::array<Footprint, kGroupSize>;

Footprints footprints(const Walk& walk) {
  const Positions at = walk.positions();
  Footprints lanes;
  for (size_t lane = 0; lane < kGroupSize; ++lane) {
    lanes[lane] = {general_taps(walk, at.x[lane], walk.image.size[0]),
                   general_taps(walk, at.y[lane], walk.image.size[1])};
  }
  return lanes;
}

bool wholly_outside(const Footprint& f) {
  return std::max(f.columns.first, f.columns.second) < 0 ||
         std::max(f.rows.first, f.rows.second) < 0;
}

bool wholly_inside(const Footprint& f) { return !f.columns.any_outside() && !f.rows.any_outside(); }

Group general_group(const Walk& walk) {
  const Footprints lanes = footprints(walk);
  return direct_group([&](size_t lane) {
    const Footprint& f = lanes[lane];
    return blend(f.rows, false,
                 [&](int32_t row) { return scaled_first(walk.image, f.columns, row); });
  });
}

SpanPath walk_general(Walk& walk) {
  if (clamps_to_edge(walk)) {
    walk.take_rest(general_group);
    return SpanPath::general;
  }
  const auto outside = [&] { return all_lanes(footprints(walk), wholly_outside); };
  walk.take_while(outside, zero_group);
  walk.take_while([&] { return !all_lanes(footprints(walk), wholly_inside); }, general_group);
  walk.take_while([&] { return !outside(); }, general_group);
  walk.take_rest(zero_group);
  return SpanPath::general;
}

// The constant span.

auto replicate(const Walk& walk, float x) {
  const Point point{x, walk.span.y0, 0.0F};
  const Pixel pixel =
      read(walk.image, Geometry::image_2d, walk.sampler, point, walk.rounding).value();
  return [pixel](const Walk&) { return filled_group('R', pixel); };
}

SpanPath walk_constant(Walk& walk) {
  walk.take_rest(replicate(walk, walk.span.x0));
  return SpanPath::constant;
}

// The fixed-row path.

// In double, because the last column of a very wide image is no float.
bool columns_inside(float x, int32_t width) {
  return x >= 0.5F && static_cast<double>(x - 0.5F) <= width - 1;
}

Group fixed_row_group(const Walk& walk, Taps rows) {
  const Lanes x = walk.positions().x;
  return direct_group([&](size_t lane) {
    return blend_rows(walk.image, taps_around(x[lane] - 0.5F), rows, scaled_first);
  });
}

SpanPath walk_fixed_row(Walk& walk, Taps rows) {
  const int32_t width = walk.image.size[0];
  const auto all = [&](auto test) { return all_lanes(walk.positions().x, test); };
  const auto within = [&](float x) { return columns_inside(x, width); };
  const auto before = [&](float x) {
    return walk.span.dx >= 0.0F ? off_low_end(x) : off_high_end(x, width);
  };
  const auto outside = [&](float x) { return off_low_end(x) || off_high_end(x, width); };

  const bool border = !clamps_to_edge(walk);
  walk.take_while([&] { return border && all(before); }, zero_group);
  walk.take_while([&] { return !all(within); }, called_group);
  walk.take_while([&] { return all(within); },
                  [&](const Walk&) { return fixed_row_group(walk, rows); });
  walk.take_while([&] { return !(border && all(outside)); }, called_group);
  walk.take_rest(zero_group);
  return SpanPath::fixed_row;
}

// The fixed-weight row.

// Unit steps share each scaled texel between two samples.
bool slides_window(const Axis& x) { return std::abs(x.step) == 1 && !x.start.coincide(); }

Taps clamped(const Walk& walk, Taps taps, int32_t size) {
  if (!clamps_to_edge(walk)) return taps;
  return {std::clamp(taps.first, 0, size - 1), std::clamp(taps.second, 0, size - 1), taps.weight};
}

Group fixed_weight_group(const Walk& walk, const Axis& x, const Axis& y) {
  return direct_group([&](size_t lane) {
    return blend_rows(walk.image, clamped(walk, x.taps(lane), x.size),
                      clamped(walk, y.start, y.size), slides_window(x) ? scaled_first : raw_first);
  });
}

// Whether the current group is direct, `taken` direct groups before it. The window goes two groups
// at a time, so where it stops at the far edge depends on the layout and on their parity.
bool middle_goes_on(const Walk& walk, const Axis& x, const Axis& y, size_t taken) {
  if (!slides_window(x)) return !x.partly_beyond();
  const bool first_of_leftward_pair = x.step < 0 && taken % 2 == 0;
  if (walk.transposed && x.leading() == x.size) {
    const bool second_row_outside =
        !clamps_to_edge(walk) && !y.start.coincide() && !inside(y.start.second, y.size);
    return taken > 0 && (x.step > 0 || first_of_leftward_pair) && !second_row_outside;
  }
  if (!walk.transposed && clamps_to_edge(walk) && x.leading() == x.size - 1) {
    return !first_of_leftward_pair;
  }
  return !x.partly_beyond();
}

void take_off_image_while(Walk& walk, auto test) {
  if (clamps_to_edge(walk)) {
    walk.take_while(test, replicate(walk, walk.positions().x[0]));
  } else {
    walk.take_while(test, zero_group);
  }
}

SpanPath walk_fixed_weight_row(Walk& walk, const Axis& x, const Axis& y) {
  take_off_image_while(walk, [&] { return x.wholly_before(); });
  walk.take_if([&] { return x.partly_before(); }, called_group);
  const size_t first = walk.group();
  walk.take_while([&] { return middle_goes_on(walk, x, y, walk.group() - first); },
                  [&](const Walk&) { return fixed_weight_group(walk, x, y); });
  walk.take_if([&] { return !x.wholly_beyond(); }, called_group);
  take_off_image_while(walk, [] { return true; });
  return SpanPath::fixed_weight_row;
}

// The integer-step path.

Group integer_step_group(const Walk& walk, const Axis& x, const Axis& y) {
  return direct_group(
      [&](size_t lane) { return blend_rows(walk.image, x.taps(lane), y.taps(lane), raw_first); });
}

SpanPath walk_integer_step(Walk& walk, const Axis& x, const Axis& y) {
  const bool border = !clamps_to_edge(walk);
  walk.take_while([&] { return border && (y.wholly_before() || x.wholly_before()); }, zero_group);
  walk.take_while([&] { return x.partly_before() || y.partly_before(); }, called_group);
  walk.take_while([&] { return !x.partly_beyond() && !y.partly_beyond(); },
                  [&](const Walk&) { return integer_step_group(walk, x, y); });
  const auto called = [&] { return !(border && x.wholly_beyond() && y.wholly_beyond()); };
  if (border && x.step < 0) {
    walk.take_if(called, called_group);
  } else {
    walk.take_while(called, called_group);
  }
  walk.take_rest(zero_group);
  return SpanPath::integer_step;
}

// The choice of path.

SpanPath walk_linear(Walk& walk) {
  const Span& span = walk.span;
  const auto x = whole_texel_axis(walk, span.x0, span.dx, walk.image.size[0]);
  const auto y = whole_texel_axis(walk, span.y0, span.dy, walk.image.size[1]);
  if (!y) return walk_general(walk);
  if (!x) {
    const bool rows_inside = inside(y->start.first, y->size) && inside(y->start.second, y->size);
    return y->step == 0 && rows_inside ? walk_fixed_row(walk, y->start) : walk_general(walk);
  }
  if (y->step != 0) return walk_integer_step(walk, *x, *y);
  return x->step != 0 ? walk_fixed_weight_row(walk, *x, *y) : walk_constant(walk);
}

bool misses_axis(const Span& span, float start, float step, int32_t size) {
  const float first = start + step * static_cast<float>(span.first_sample);
  const float last = start + step * static_cast<float>(last_sample(span));
  return off_low_end(maximum(first, last)) || off_high_end(minimum(first, last), size);
}

}  // namespace

SpanPath walk_linear_edge(Walk& walk) {
  constexpr float kStartLimit = 0x1p30F;
  walk.span.x0 = minimum(walk.span.x0, kStartLimit);
  walk.span.y0 = minimum(walk.span.y0, kStartLimit);
  return walk_linear(walk);
}

SpanPath walk_linear_border(Walk& walk) {
  const Span& span = walk.span;
  const bool outside = walk.image.size[0] == 0 ||
                       misses_axis(span, span.x0, span.dx, walk.image.size[0]) ||
                       misses_axis(span, span.y0, span.dy, walk.image.size[1]);
  return outside ? walk_outside(walk) : walk_linear(walk);
}

}  // namespace reference
