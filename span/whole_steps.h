// Where a span that moves by whole texels meets the image, found by arithmetic and not by testing
// groups. Sample numbers and steps both fit 32 bits, so no 64-bit value here can overflow.
#pragma once

#include "span/setup.h"
#include "span/stretch.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// A span's course along one axis. Progress is measured in texels from the edge by which the span
// comes in, so it only grows, and direction plays no further part.
struct Course {
  int64_t first_tap;  // of the first sample
  int64_t step;
  int64_t size;
  int64_t second_tap;  // 1 if there is one, else 0
  size_t group_count;

  int64_t speed() const { return step < 0 ? -step : step; }

  int64_t tap(size_t group) const { return first_tap + 4 * static_cast<int64_t>(group) * step; }

  // The progress of a group's hindmost and foremost taps.
  int64_t rear(size_t group) const {
    return step < 0 ? size - 1 - second_tap - tap(group) : tap(group);
  }
  int64_t front(size_t group) const { return rear(group) + 3 * speed() + second_tap; }

  // The first group in which the front, and then the rear, has passed each edge.
  size_t entering() const { return groups_to_cover(-front(0)); }
  size_t entered() const { return groups_to_cover(-rear(0)); }
  size_t leaving() const { return groups_to_cover(size - front(0)); }
  size_t left() const { return groups_to_cover(size - rear(0)); }

  size_t groups_to_cover(int64_t distance) const {
    const int64_t per_group = 4 * speed();
    if (distance <= 0) return 0;
    if (distance > per_group * static_cast<int64_t>(group_count - 1)) return group_count;
    return static_cast<size_t>((distance - 1) / per_group) + 1;
  }
};

template <PixelLayout L>
Course course_of(const Span<L>& span, const SpanSetup& setup, Axis axis) {
  const int64_t step = setup.int_step[axis];
  return {setup.taps.first[axis] + step * span.first_sample, step,
          int64_t{span.descriptor->max_index[axis]} + 1, setup.two_taps(axis) ? 1 : 0,
          span.group_count()};
}

// The stretch whose first sample has its upper left tap in that column and row.
inline Stretch stretch_at(const Image& image, const SpanSetup& setup, int64_t column, int64_t row) {
  return {texel_address(image, static_cast<ptrdiff_t>(column), static_cast<ptrdiff_t>(row)),
          texel_offset(image, setup.int_step[kX], setup.int_step[kY]),
          image.row_pitch,
          setup.two_taps(kX),
          setup.two_taps(kY),
          setup.taps.weight};
}

// The integer-step path's middle: stores and returns the groups whose taps all lie inside.
template <PixelLayout L>
Groups blend_inside_groups(const Span<L>& span, const SpanSetup& setup, Course x, Course y) {
  const size_t begin = std::max(x.entered(), y.entered());
  const size_t end = std::min(x.leaving(), y.leaving());
  if (end <= begin) return {begin, begin};
  blend_stretch(span, {begin, end},
                stretch_at(image_of(span.descriptor), setup, x.tap(begin), y.tap(begin)));
  return {begin, end};
}

inline bool has_texel_window(Course x) { return x.speed() == 1 && x.second_tap == 1; }

// In the transposed layout a texel window also takes the group after it, if just one tap of that
// group lies outside. Leftwards it does so only after an even number of groups.
template <PixelLayout L>
bool takes_boundary_group(Course x, Groups inside) {
  return L == PixelLayout::transposed && has_texel_window(x) && inside.end < x.group_count &&
         x.front(inside.end) == x.size && (x.step > 0 || (inside.end - inside.begin) % 2 == 0);
}

// Runs the window over a copy of the group's five columns, with the outside one made up.
template <AddressMode kMode, PixelLayout L>
void blend_boundary_group(const Span<L>& span, size_t group, Stretch stretch) {
  const bool rightwards = stretch.stride > 0;
  const std::byte* inside = rightwards ? stretch.first : stretch.first - 2 * kTexelBytes;
  std::array<std::array<uint64_t, 5>, 2> rows{};
  for (size_t j = 0; j < (stretch.two_rows ? 2 : 1); ++j) {
    store(&rows[j][rightwards ? 0 : 1], load_run(inside + j * stretch.row_pitch));
    if (kMode == clamp_edge) rows[j][rightwards ? 4 : 0] = rows[j][rightwards ? 3 : 1];
  }
  stretch.first = reinterpret_cast<const std::byte*>(&rows) + (rightwards ? 0 : 3 * kTexelBytes);
  stretch.row_pitch = sizeof rows[0];
  blend_texel_window(span, {group, group + 1}, stretch);
}

// Blends the groups of a fixed-weight row from one row of the image or from two.
template <AddressMode kMode, PixelLayout L>
void blend_row(const Span<L>& span, Course x, Groups inside, bool boundary_group, Stretch stretch) {
  if (!has_texel_window(x)) return blend_stretch(span, inside, stretch);
  blend_texel_window(span, inside, stretch);
  if (!boundary_group) return;
  stretch.first += static_cast<ptrdiff_t>(4 * (inside.end - inside.begin)) * stretch.stride;
  blend_boundary_group<kMode>(span, inside.end, stretch);
}

// A horizontal span with a whole step: groups beyond the near edge, one astride it, the middle, one
// astride the far edge, and groups beyond that. The middle says where it really ended.
template <SamplerIndex S, PixelLayout L, class Beyond, class Middle>
void fixed_weight_row(const Span<L>& span, Course x, Beyond fill_beyond, Middle blend_middle) {
  const size_t head_end = x.entering();
  const Groups inside{x.entered(), x.leaving()};
  fill_beyond(Groups{0, head_end});
  span.template delegate<S>({head_end, inside.begin});
  const size_t middle_end = inside.begin < inside.end ? blend_middle(inside) : inside.begin;
  const size_t tail = middle_end < x.left() ? middle_end + 1 : middle_end;
  span.template delegate<S>({middle_end, tail});
  fill_beyond(Groups{tail, span.group_count()});
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
