// A span read as a walk over its groups of four samples, and the walks of the special samplers.
#pragma once

#include <algorithm>

#include "tests/reference/reference.h"

namespace reference {

constexpr size_t kGroupSize = 4;

struct Positions {
  Lanes x, y;
};

struct Group {
  char letter;
  std::array<std::optional<Pixel>, kGroupSize> pixels;
};

struct Walk {
  Image image;
  Sampler sampler;
  Span span;
  bool transposed;
  Rounding rounding;
  Lanes sample_numbers;  // of the current group
  std::vector<Group> groups;

  size_t group_count() const { return (span.sample_count + kGroupSize - 1) / kGroupSize; }
  size_t group() const { return groups.size(); }
  bool done() const { return group() == group_count(); }

  Positions positions() const {
    Positions at;
    for (size_t lane = 0; lane < kGroupSize; ++lane) {
      at.x[lane] = span.x0 + span.dx * sample_numbers[lane];
      at.y[lane] = span.y0 + span.dy * sample_numbers[lane];
    }
    return at;
  }

  // Carrying the numbers as floats also serves the paths that count in integers: their drift
  // bound keeps every number exact.
  void store(const Group& next) {
    groups.push_back(next);
    for (float& number : sample_numbers) number += 4.0F;
  }

  // The phases of a path. `test` and `make` both look at the current group.
  void take_if(auto test, auto make) {
    if (!done() && test()) store(make(*this));
  }
  void take_while(auto test, auto make) {
    while (!done() && test()) store(make(*this));
  }
  void take_rest(auto make) {
    while (!done()) store(make(*this));
  }
};

inline Group filled_group(char letter, Pixel pixel) {
  return {letter, {pixel, pixel, pixel, pixel}};
}

inline Group zero_group(const Walk& /*walk*/) { return filled_group('Z', {}); }

inline Group called_group_at(const Walk& walk, const Positions& at) {
  return {'C', read4_2d(walk.image, walk.sampler, at.x, at.y, walk.rounding).pixels};
}

inline Group called_group(const Walk& walk) { return called_group_at(walk, walk.positions()); }

Group direct_group(auto pixel_of_lane) {
  Group group{'D', {}};
  for (size_t lane = 0; lane < kGroupSize; ++lane) group.pixels[lane] = pixel_of_lane(lane);
  return group;
}

bool all_lanes(const auto& lanes, auto test) {
  return std::all_of(lanes.begin(), lanes.end(), test);
}

bool any_lane(const auto& lanes, auto test) {
  return std::any_of(lanes.begin(), lanes.end(), test);
}

// Whether stepping by whole texels as far as sample `last` keeps the fraction of `start`.
bool within_drift_bound(float start, int32_t last);

// Each stores every group of the span and returns the path it took.
SpanPath walk_outside(Walk& walk);
SpanPath walk_nearest_border(Walk& walk);
SpanPath walk_linear_edge(Walk& walk);
SpanPath walk_linear_border(Walk& walk);

}  // namespace reference
