// A span read's arguments, and the ways to fill its groups of four samples that every path has.
#pragma once

#include <array>

#include "read4_2d/read4_2d.h"
#include "sampling/reader.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// One array of pixels, or an array for each channel.
template <PixelLayout L, class Float>
using Planes = std::array<Float*, L == PixelLayout::plain ? 1 : 4>;

// Groups begin up to, but not including, end.
struct Groups {
  size_t begin;
  size_t end;
};

template <PixelLayout L>
struct Span {
  const ImageDescriptor* descriptor;
  int32_t first_sample;
  size_t sample_count;
  Planes<L, float> out;
  f32x4 start;
  f32x4 step;

  size_t group_count() const { return (sample_count + 3) / 4; }

  int64_t last_sample() const { return first_sample + static_cast<int64_t>(sample_count) - 1; }

  // From integers. A Cursor carries them in float instead, which differs beyond 2^24.
  f32x4 sample_numbers(size_t group) const {
    const i32x4 first_group = wrapping_add(splat(first_sample), kLaneIndex);
    return to_float(wrapping_add(first_group, splat(static_cast<int32_t>(4 * group))));
  }

  f32x4 coordinates(Axis axis, f32x4 sample_numbers) const {
    return start[axis] + step[axis] * sample_numbers;
  }

  // The samples are already in the layout.
  void store_group(size_t group, f32x16 samples) const {
    if constexpr (L == PixelLayout::plain) {
      store(out[0] + 16 * group, samples);
    } else {
      store(out[0] + 4 * group, part<0>(samples));
      store(out[1] + 4 * group, part<1>(samples));
      store(out[2] + 4 * group, part<2>(samples));
      store(out[3] + 4 * group, part<3>(samples));
    }
  }

  void fill(Groups groups, f32x4 pixel) const {
    const f32x16 samples = Lanes<L>::copies(pixel);
    for (size_t group = groups.begin; group < groups.end; ++group) store_group(group, samples);
  }

  void fill_with_border(Groups groups) const { fill(groups, f32x4{}); }

  // Hands groups to the four-wide read.
  template <SamplerIndex S>
  void delegate(Groups groups) const {
    for (size_t group = groups.begin; group < groups.end; ++group) {
      const f32x4 n = sample_numbers(group);
      store_group(group, kRead4<S, L>(descriptor, coordinates(kX, n), coordinates(kY, n)));
    }
  }
};

// Walks a span group by group, for the paths that form every sample's position.
template <PixelLayout L>
struct Cursor {
  Span<L> span;
  size_t group = 0;
  f32x4 sample_numbers = span.sample_numbers(0);

  bool done() const { return group == span.group_count(); }
  Groups rest() const { return {group, span.group_count()}; }
  f32x4 x() const { return span.coordinates(kX, sample_numbers); }
  f32x4 y() const { return span.coordinates(kY, sample_numbers); }

  void advance() {
    ++group;
    sample_numbers += 4.0F;
  }

  void emit(f32x16 samples) {
    span.store_group(group, samples);
    advance();
  }

  template <SamplerIndex S>
  void delegate() {
    emit(kRead4<S, L>(span.descriptor, x(), y()));
  }
};

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
