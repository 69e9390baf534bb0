// The inner loop of the linear paths in which each sample has weights of its own.
#pragma once

#include "span/setup.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

// One row: every sample has the same y, on the centre of a row inside the image.
enum class Rows { one, two };

// Whether each position's texel and the next both lie inside. On a texel's centre the next has
// weight 0 and changes nothing; but when rounding down that weight is -0, which would turn a black
// texel's +0 into -0, so such a lane is refused too.
inline i32x4 is_interior(f32x4 position, i32x4 max_index) {
  const f32x4 u = position - 0.5F;
  return (u >= 0.0F) & (u < to_float(max_index)) & ~bits_as<i32x4>(u - to_float(truncate(u)));
}

// How many groups from the cursor on, at most `most`, have every sample in the interior.
template <Rows R, PixelLayout L>
size_t interior_groups(const Cursor<L>& cursor, const Reader<L>& reader, size_t most) {
  const f32x4 n = cursor.sample_numbers;
  const auto group_is_interior = [&](size_t ahead) {
    const f32x4 later = n + static_cast<float>(static_cast<int32_t>(4 * ahead));
    const auto on = [&](Axis axis) {
      return is_interior(cursor.span.coordinates(axis, later), reader.along(axis).max_index);
    };
    return all(R == Rows::two ? on(kX) & on(kY) : on(kX));
  };
  if (cursor.done() || !group_is_interior(0)) return 0;
  // Positions move one way, so two groups vouch for all between them, unless sample numbers are too
  // large to be exact or a weight might be -0.
  const auto rounding_down = bits_as<i32x4>(-n + n);  // far quicker than reading the mode
  if (any((abs(n) > 0x1p23F) | rounding_down)) return 1;
  size_t count = std::min(most, cursor.span.group_count() - cursor.group);
  while (!group_is_interior(count - 1)) count /= 2;
  return count;
}

// A group's x in the low half and its y in the high half.
struct Corners {
  i32x8 index;
  f32x8 weight;
};

// In the interior no rule clamps, and floor is truncation.
inline Corners corners_at(f32x8 positions) {
  const f32x8 u = positions - 0.5F;
  const i32x8 index = __builtin_convertvector(u, i32x8);
  return {index, u - __builtin_convertvector(index, f32x8)};
}

// Stores groups until one has a sample outside the interior; returns whether it stored any.
//
// From a position to its texels is one long chain of dependent steps, so a block of groups is
// placed first and only then loaded and blended, which lets the processor overlap the chains.
template <Rows R, PixelLayout L>
bool blend_interior(Cursor<L>& cursor) {
  const Reader<L> reader(cursor.span.descriptor);
  const Span<L> span = cursor.span;
  const f32x8 start = join(splat(span.start[kX]), splat(span.start[kY]));
  const f32x8 step = join(splat(span.step[kX]), splat(span.step[kY]));
  const size_t first_group = cursor.group;
  std::array<Corners, 32> block;

  while (const size_t count = interior_groups<R>(cursor, reader, block.size())) {
    f32x8 n = join(cursor.sample_numbers, cursor.sample_numbers);
    for (size_t g = 0; g < count; ++g, n += 4.0F) block[g] = corners_at(start + step * n);
    for (size_t g = 0; g < count; ++g) {
      const Addresses at =
          addresses(reader.image, part<0>(block[g].index), part<1>(block[g].index));
      const f32x4 a = part<0>(block[g].weight);
      const Quad samples = R == Rows::one
                               ? reader.scaled_x_lerp(gather_pairs(at), reader.per_pixel(a))
                               : reader.squares(at, a, part<1>(block[g].weight));
      span.store_group(cursor.group + g, reader.result(samples));
    }
    cursor.group += count;
    cursor.sample_numbers = part<0>(n);
  }
  return cursor.group != first_group;
}

// Outside the interior a fixed-row path can always use the four-wide read: such a group never
// forms a double-stride run, so it too is scaled first.
template <PixelLayout L>
bool blend_fixed_row_interior(Cursor<L>& cursor, const SpanSetup& setup) {
  return setup.two_taps(kY) ? blend_interior<Rows::two>(cursor) : blend_interior<Rows::one>(cursor);
}

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
