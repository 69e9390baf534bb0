#include "span/stretch.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

// Each call of a row reader gives that row's values for the next group. Arguments are taken by
// value so that the stores cannot be thought to change them.
template <class RowReader, class Store>
void blend_rows(size_t group_count, Stretch stretch, RowReader reader_at, Store store_at) {
  auto upper = reader_at(stretch.first);
  if (!stretch.two_rows) {
    for (size_t g = 0; g < group_count; ++g) store_at(g, upper());
    return;
  }
  auto lower = reader_at(stretch.first + stretch.row_pitch);
  const Quad b = uniform(stretch.weights[kY]);
  for (size_t g = 0; g < group_count; ++g) store_at(g, lerp(upper(), lower(), b));
}

// A reader that applies `row` to one group's first tap after another.
template <class Row>
auto stepping(ptrdiff_t stride, Row row) {
  return [=](const std::byte* first) {
    return [=, offset = size_t{0}]() mutable {
      const Quad values = row(first + static_cast<ptrdiff_t>(offset));
      offset += 4 * static_cast<size_t>(stride);
      return values;
    };
  };
}

template <PixelLayout L>
auto forwards(Span<L> span, Groups groups) {
  return [=](size_t g, Quad samples) {
    span.store_group(groups.begin + g, Lanes<L>::result(samples));
  };
}

template <PixelLayout L>
auto backwards(Span<L> span, Groups groups) {
  return [=](size_t g, Quad samples) {
    span.store_group(groups.end - 1 - g, Lanes<L>::result(Lanes<L>::reversed(samples)));
  };
}

}  // namespace

template <PixelLayout L>
void blend_stretch(const Span<L>& span, Groups groups, const Stretch& stretch) {
  const Decoder<L> decoder(span.descriptor);
  const Quad a = uniform(stretch.weights[kX]);
  const ptrdiff_t stride = stretch.stride;
  const auto blend = [&](auto row) {
    blend_rows(groups.end - groups.begin, stretch, stepping(stride, row), forwards(span, groups));
  };
  if (stretch.two_columns) {
    blend([=](const std::byte* at) {
      return decoder.raw_x_lerp(gather_pairs(strided(at, stride)), a);
    });
  } else if (stride == kTexelBytes) {
    blend([=](const std::byte* at) { return decoder.scaled(load_run(at)); });
  } else {
    blend([=](const std::byte* at) { return decoder.scaled(gather(strided(at, stride))); });
  }
}

template <PixelLayout L>
void blend_texel_window(const Span<L>& span, Groups groups, const Stretch& stretch) {
  const Decoder<L> decoder(span.descriptor);
  const Quad a = uniform(stretch.weights[kX]);
  // A group's left taps are its right taps moved along by one, and the last of the group before.
  const auto window_at = [=](const std::byte* first) {
    return [=, next = first + kTexelBytes,
            right = decoder.scaled(gather(strided(first, 0)))]() mutable {
      const Quad previous = right;
      right = decoder.scaled(load_run(next));
      next += 4 * kTexelBytes;
      return lerp(decoder.shifted(previous, right), right, a);
    };
  };
  const size_t group_count = groups.end - groups.begin;
  if (stretch.stride > 0) {
    blend_rows(group_count, stretch, window_at, forwards(span, groups));
    return;
  }
  // The window only slides rightwards, so a leftward span is filled from its end.
  Stretch from_the_end = stretch;
  from_the_end.first -= (4 * group_count - 1) * kTexelBytes;
  blend_rows(group_count, from_the_end, window_at, backwards(span, groups));
}

template void blend_stretch(const Span<PixelLayout::plain>&, Groups, const Stretch&);
template void blend_stretch(const Span<PixelLayout::transposed>&, Groups, const Stretch&);
template void blend_texel_window(const Span<PixelLayout::plain>&, Groups, const Stretch&);
template void blend_texel_window(const Span<PixelLayout::transposed>&, Groups, const Stretch&);

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
