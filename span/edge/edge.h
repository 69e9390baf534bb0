// The span read for unnormalized coordinates, linear filtering and clamp-to-edge.
#pragma once

#include "core/read.h"
#include "span/interior.h"
#include "span/whole_steps.h"

namespace unorm16_rgba::inline UNORM16_VARIANT::edge {

// Fills a span with bilinear samples whose taps beyond an edge fall back on the edge texels.
// read_span limits the start, lets set_up choose a path from start and step, and runs it. The
// general and fixed-row paths walk a cursor, alternating between the fast interior loop and single
// groups near or past an edge. The other paths rely on whole steps: they blend the inside groups
// in bulk, or copy one pixel wherever the samples are all alike.
inline constexpr SamplerIndex kSampler{clamp_edge, false, FilterMode::linear};

using EdgeSpanSetup = SpanSetup;

template <PixelLayout L>
f32x4 read_pixel(const Span<L>& span, f32x4 point) {
  constexpr auto kRead = L == PixelLayout::plain
                             ? UNORM16_NAME(read_2d_ff_unnormalized_linear_clamp_edge, plain)
                             : UNORM16_NAME(read_2d_ff_unnormalized_linear_clamp_edge, transposed);
  return kRead(span.descriptor, point);
}

template <PixelLayout L>
void general_path(const Span<L>& span) {
  const Reader<L> reader(span.descriptor);
  Cursor<L> cursor{span};
  // The blend comes before the done test because it may finish the span itself. Otherwise it stops
  // at a group with a sample outside the interior, and the body stores that one, so every pass
  // moves on.
  while (blend_interior<Rows::two>(cursor), !cursor.done()) {
    const Taps x = linear_taps<kSampler>(cursor.x(), reader.along(kX));
    const Taps y = linear_taps<kSampler>(cursor.y(), reader.along(kY));
    cursor.emit(reader.result(reader.template bilinear<false>(x, y)));
  }
}

template <PixelLayout L>
void fixed_row_path(const Span<L>& span, const EdgeSpanSetup& setup) {
  Cursor<L> cursor{span};
  while (blend_fixed_row_interior(cursor, setup), !cursor.done()) {
    cursor.template delegate<kSampler>();
  }
}

template <PixelLayout L>
void integer_step_path(const Span<L>& span, const EdgeSpanSetup& setup) {
  // Only the groups outside the returned range are still to be stored: of 10 groups with {3, 8}
  // blended, 0 to 2 and 8 to 9 are delegated.
  const Groups inside =
      blend_inside_groups(span, setup, course_of(span, setup, kX), course_of(span, setup, kY));
  span.template delegate<kSampler>({0, inside.begin});
  span.template delegate<kSampler>({inside.end, span.group_count()});
}

// Beyond an edge every sample of a row is the same, so the first stands for all.
template <PixelLayout L>
void replicate(const Span<L>& span, Groups groups) {
  if (groups.begin == groups.end) return;
  const f32x4 x = span.coordinates(kX, span.sample_numbers(groups.begin));
  // The start's y serves for any group, as this path is chosen only when the y step is 0.
  span.fill(groups, read_pixel(span, f32x4{x[0], span.start[kY]}));
}

// In the plain layout a leftward texel window takes a group that touches column 0 only as the
// second of a pair.
template <PixelLayout L>
bool leaves_last_group(Course x, Groups inside) {
  return L == PixelLayout::plain && has_texel_window(x) && x.step < 0 &&
         x.front(inside.end - 1) == x.size - 1 && (inside.end - inside.begin) % 2 == 1;
}

template <PixelLayout L>
size_t blend_middle(const Span<L>& span, const EdgeSpanSetup& setup, Course x, Groups inside) {
  if (leaves_last_group<L>(x, inside)) --inside.end;
  // Dropping the last group may have left none, as when inside held a single group.
  if (inside.begin == inside.end) return inside.end;

  const Image image = image_of(span.descriptor);
  const int32_t upper = clamp(setup.taps.first, image.extent.max_index)[kY];
  const int32_t lower = clamp(setup.taps.second, image.extent.max_index)[kY];
  Stretch stretch = stretch_at(image, setup, x.tap(inside.begin), upper);
  // At y = 0.25 the taps are rows -1 and 0, which both clamp to row 0, so one row is read and the
  // y weight is not needed.
  stretch.two_rows = upper != lower;
  const bool boundary_group = takes_boundary_group<L>(x, inside);
  blend_row<clamp_edge>(span, x, inside, boundary_group, stretch);
  // The end of what has been stored, which can be one group short of the given range or one past
  // it.
  return inside.end + (boundary_group ? 1 : 0);
}

template <PixelLayout L>
void read_span(Span<L> span) {
  // Must precede set_up, which reads the start: 2^30 passes its taps_fit test, while NaN or
  // positive infinity would fail it and force the general path.
  const f32x4 clamped_start = min(span.start, splat(0x1p30F));  // NaN too
  span.start = clamped_start;
  const EdgeSpanSetup setup = set_up(span);
  switch (setup.path) {
    case Path::general: return general_path(span);
    case Path::fixed_row: return fixed_row_path(span, setup);
    case Path::integer_step: return integer_step_path(span, setup);
    case Path::constant: return span.fill({0, span.group_count()}, read_pixel(span, clamped_start));
    case Path::fixed_weight_row:
      const Course x = course_of(span, setup, kX);
      return fixed_weight_row<kSampler>(
          span, x, [&](Groups groups) { replicate(span, groups); },
          [&](Groups inside) { return blend_middle(span, setup, x, inside); });
  }
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT::edge
