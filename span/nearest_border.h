// The span read for nearest filtering with clamp-to-border.
#pragma once

#include "span/setup.h"
#include "span/stretch.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// One texel to the right for each sample. Beyond sample number 2^24 neighbouring samples can share
// a position, and columns that advance by one would leave the positions behind.
template <PixelLayout L>
bool walks_a_row(const Span<L>& span) {
  const int64_t end = span.first_sample + 4 * static_cast<int64_t>(span.group_count());
  const auto last_element = static_cast<int64_t>(span.sample_count) - 1;
  return span.step[kX] == 1.0F && span.step[kY] == 0.0F && span.first_sample >= -(1 << 24) &&
         end <= (1 << 24) + 1 &&
         within_drift_bound(span.start - floor(span.start), last_element)[kX] != 0;
}

template <SamplerIndex S, PixelLayout L>
class NearestRow {
 public:
  NearestRow(const Span<L>& span, const Image& image) : span_(span), image_(image) {}

  void read(int32_t row) {
    while (!done() && !any(x_ >= 0.0F)) emit(f32x16{});
    if (!done() && !all(x_ >= 0.0F)) delegate();
    if (!done() && all(x_ >= 0.0F) && any(short_of_far_edge(x_))) copy_direct_stretch(row);
    if (!done() && any(short_of_far_edge(x_))) delegate();
    span_.fill_with_border({group_, span_.group_count()});
  }

 private:
  // Here the layouts round differently, which decides where a drifting stretch ends. This one moves
  // its positions along by addition; the others form them afresh from sample numbers.
  static constexpr bool kCarried = L == PixelLayout::transposed && !S.normalized_coords;

  bool done() const { return group_ == span_.group_count(); }
  f32x4 width() const { return splat(image_.extent.size[kX]); }
  i32x4 short_of_far_edge(f32x4 x) const { return position<S>(x, width()) < splat(row_end_); }

  f32x4 x_after(size_t groups) const {
    if (kCarried) return x_ + static_cast<float>(static_cast<int32_t>(groups)) * 4.0F;
    return span_.coordinates(kX, span_.sample_numbers(group_ + groups));
  }

  void advance(size_t groups) {
    x_ = x_after(groups);
    group_ += groups;
  }

  void emit(f32x16 samples) {
    span_.store_group(group_, samples);
    advance(1);
  }

  void delegate() { emit(kRead4<S, L>(span_.descriptor, x_, splat(span_.start[kY]))); }

  // Never more than the row has texels for, wherever the positions have drifted.
  size_t direct_groups(int32_t column) const {
    const auto in_row = static_cast<size_t>(int64_t{image_.extent.max_index[kX]} + 1 - column) / 4;
    size_t groups = std::min(in_row, span_.group_count() - group_);
    if (kCarried) {
      const int32_t counted = truncate((width() + 0.5F - x_) * 0.25F)[0];
      return std::min(groups, static_cast<size_t>(counted));
    }
    while (groups > 0 && !all(short_of_far_edge(x_after(groups - 1)))) --groups;
    return groups;
  }

  void copy_direct_stretch(int32_t row) {
    const int32_t column = truncate(position<S>(x_, width()))[0];
    const size_t groups = direct_groups(column);
    blend_stretch(span_, {group_, group_ + groups},
                  {.first = texel_address(image_, column, row), .stride = kTexelBytes});
    advance(groups);
  }

  const Span<L>& span_;
  Image image_;
  float row_end_ = end_of(image_.extent)[kX];
  size_t group_ = 0;
  f32x4 x_ = span_.coordinates(kX, span_.sample_numbers(0));
};

template <SamplerIndex S, PixelLayout L>
void read_nearest_border_span(const Span<L>& span) {
  const Reader<L> reader(span.descriptor);
  if (walks_a_row(span)) {
    const int32_t row = nearest_index<S>(span.start, reader.image.extent)[kY];
    if (row < 0) return span.fill_with_border({0, span.group_count()});
    return NearestRow<S, L>(span, reader.image).read(row);
  }
  for (Cursor<L> cursor{span}; !cursor.done();) {
    cursor.emit(reader.result(reader.template nearest<S>(cursor.x(), cursor.y())));
  }
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
