// The span read for unnormalized coordinates, linear filtering and clamp-to-border.
#pragma once

#include "core/read.h"
#include "span/interior.h"
#include "span/whole_steps.h"

namespace unorm16_rgba::inline UNORM16_VARIANT::border {

inline constexpr SamplerIndex kSampler{AddressMode::clamp, false, FilterMode::linear};
inline constexpr auto kReadPixel = UNORM16_NAME(read_2d_ff_unnormalized_linear_clamp, transposed);

// Both taps lie beyond that edge. Neither holds for NaN.
inline i32x4 before_image(f32x4 x) { return x <= -0.5F; }
inline i32x4 after_image(f32x4 x, f32x4 end) { return end <= x - 0.5F; }

// Judged by the first and last sample asked for, on all four lanes. The extra samples of the last
// group have no say.
template <PixelLayout L>
bool wholly_outside(const Span<L>& span) {
  const f32x4 first = span.start + span.step * static_cast<float>(span.first_sample);
  const f32x4 last = span.start + span.step * saturated_float(span.last_sample());
  const f32x4 end = end_of({span.descriptor->size, span.descriptor->max_index});
  return span.descriptor->max_index[kX] < 0 ||
         any(before_image(max(first, last)) | after_image(min(first, last), end));
}

// The phases of a path with per-sample weights: border colour on the way to the image, samples from
// there on, and border colour again once the span has been inside and is gone. A span that never
// gets wholly inside is sampled to its end, so there an infinite position gives NaN and not zero.
template <PixelLayout L, class Phases>
void cross_image(const Span<L>& span, const Phases& phases) {
  Cursor<L> cursor{span};
  while (!cursor.done() && phases.approaching(cursor)) cursor.emit(f32x16{});
  bool was_inside = false;
  while (was_inside |= phases.sample_interior(cursor), !cursor.done()) {
    if (was_inside && phases.gone(cursor)) break;
    was_inside |= phases.inside(cursor);
    phases.sample_rim(cursor);
  }
  span.fill_with_border(cursor.rest());
}

template <PixelLayout L>
struct GeneralPhases {
  Reader<L> reader;

  Taps x(const Cursor<L>& at) const { return linear_taps<kSampler>(at.x(), reader.along(kX)); }
  Taps y(const Cursor<L>& at) const { return linear_taps<kSampler>(at.y(), reader.along(kY)); }

  bool gone(const Cursor<L>& at) const {
    return all((x(at).first & x(at).second) | (y(at).first & y(at).second));
  }
  bool approaching(const Cursor<L>& at) const { return gone(at); }
  bool inside(const Cursor<L>& at) const { return !any(outside(x(at)) | outside(y(at))); }
  bool sample_interior(Cursor<L>& at) const { return blend_interior<Rows::two>(at); }
  void sample_rim(Cursor<L>& at) const {
    at.emit(reader.result(reader.template bilinear<true>(x(at), y(at))));
  }
};

template <PixelLayout L>
struct FixedRowPhases {
  Extent columns;
  const SpanSetup& setup;
  f32x4 columns_end = end_of(columns);

  bool gone(const Cursor<L>& at) const {
    return all(before_image(at.x()) | after_image(at.x(), columns_end));
  }
  bool approaching(const Cursor<L>& at) const {
    return all(at.span.step[kX] >= 0.0F ? before_image(at.x()) : after_image(at.x(), columns_end));
  }
  bool inside(const Cursor<L>& at) const {
    return !any(outside(linear_taps<kSampler>(at.x(), columns)));
  }
  bool sample_interior(Cursor<L>& at) const { return blend_fixed_row_interior(at, setup); }
  void sample_rim(Cursor<L>& at) const { at.template delegate<kSampler>(); }
};

template <PixelLayout L>
void integer_step_path(const Span<L>& span, const SpanSetup& setup) {
  const Course x = course_of(span, setup, kX);
  const Course y = course_of(span, setup, kY);
  const size_t head_end = std::max(x.entering(), y.entering());
  const Groups inside = blend_inside_groups(span, setup, x, y);
  // The four-wide read goes on until both axes have left; leftwards, for one group at most.
  const size_t both_left = std::max({x.left(), y.left(), inside.end});
  const size_t tail = x.step < 0 ? std::min(both_left, inside.end + 1) : both_left;
  span.fill_with_border({0, head_end});
  span.template delegate<kSampler>({head_end, inside.begin});
  span.template delegate<kSampler>({inside.end, tail});
  span.fill_with_border({tail, span.group_count()});
}

// A fade treats every channel alike, so it can work on stored groups in either layout.
template <PixelLayout L, class Fade>
void fade(const Span<L>& span, Groups groups, Fade faded) {
  const size_t floats_per_group = 16 / span.out.size();
  for (float* plane : span.out) {
    for (size_t i = groups.begin * floats_per_group; i < groups.end * floats_per_group; i += 4) {
      store(plane + i, faded(load<f32x4>(plane + i)));
    }
  }
}

// With one of the two rows outside, the other is blended alone and then faded towards the border.
template <PixelLayout L>
size_t blend_middle(const Span<L>& span, const SpanSetup& setup, Course x, Groups inside) {
  const Image image = image_of(span.descriptor);
  const int32_t upper = mark_outside(setup.taps.first, image.extent.max_index)[kY];
  const int32_t lower = mark_outside(setup.taps.second, image.extent.max_index)[kY];
  const bool fading_out = setup.two_taps(kY) && lower < 0;
  const bool boundary_group = !fading_out && takes_boundary_group<L>(x, inside);
  const Groups blended{inside.begin, inside.end + (boundary_group ? 1 : 0)};
  if (upper < 0 && lower < 0) {
    span.fill_with_border(blended);
    return blended.end;
  }

  Stretch stretch = stretch_at(image, setup, x.tap(inside.begin), upper < 0 ? lower : upper);
  stretch.two_rows = upper >= 0 && lower > upper;
  blend_row<AddressMode::clamp>(span, x, inside, boundary_group, stretch);
  const f32x4 b = splat(setup.taps.weight[kY]);
  if (upper < 0) fade(span, blended, [=](f32x4 v) { return lerp(f32x4{}, v, b); });
  if (fading_out) fade(span, blended, [=](f32x4 v) { return v - b * v; });
  return blended.end;
}

template <PixelLayout L>
void read_span(const Span<L>& span) {
  const Groups every_group{0, span.group_count()};
  if (wholly_outside(span)) return span.fill_with_border(every_group);
  const Reader<L> reader(span.descriptor);
  const SpanSetup setup = set_up(span);
  switch (setup.path) {
    case Path::general: return cross_image(span, GeneralPhases<L>{reader});
    case Path::fixed_row: return cross_image(span, FixedRowPhases<L>{reader.along(kX), setup});
    case Path::integer_step: return integer_step_path(span, setup);
    case Path::constant: return span.fill(every_group, kReadPixel(span.descriptor, span.start));
    case Path::fixed_weight_row:
      const Course x = course_of(span, setup, kX);
      return fixed_weight_row<kSampler>(
          span, x, [&](Groups groups) { span.fill_with_border(groups); },
          [&](Groups inside) { return blend_middle(span, setup, x, inside); });
  }
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT::border
