// Single-pixel reads of every geometry and kind.
#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

using reference::Address;
using reference::Geometry;
using transposed::Block;

struct FloatBlock {
  Geometry geometry;
  Block<Read<f32x4, f32x4>> ff;
};

constexpr std::array<FloatBlock, 5> kFloatBlocks = {{
    {Geometry::image_1d, transposed::read_1d_ff},
    {Geometry::image_2d, transposed::read_2d_ff},
    {Geometry::image_3d, transposed::read_3d_ff},
    {Geometry::array_1d, transposed::read_1d_arr_ff},
    {Geometry::array_2d, transposed::read_2d_arr_ff},
}};

// Reads that take integer coordinates, return integer channels, or both. In a block's type the
// result comes first and the coordinates second. The two blocks of a pair must agree, as codes
// from 0 to 65535 read the same signed and unsigned.
struct IntegerBlocks {
  Geometry geometry;
  Block<Read<f32x4, i32x4>> fi;
  std::array<Block<Read<i32x4, i32x4>>, 2> ii_and_ui;
  std::array<Block<Read<i32x4, f32x4>>, 2> if_and_uf;
};

constexpr std::array<IntegerBlocks, 3> kIntegerBlocks = {{
    {Geometry::image_2d,
     transposed::read_2d_fi,
     {transposed::read_2d_ii, transposed::read_2d_ui},
     {transposed::read_2d_if, transposed::read_2d_uf}},
    {Geometry::image_3d,
     transposed::read_3d_fi,
     {transposed::read_3d_ii, transposed::read_3d_ui},
     {transposed::read_3d_if, transposed::read_3d_uf}},
    {Geometry::array_2d,
     transposed::read_2d_arr_fi,
     {transposed::read_2d_arr_ii, transposed::read_2d_arr_ui},
     {transposed::read_2d_arr_if, transposed::read_2d_arr_uf}},
}};

using Channels = std::array<int32_t, 4>;

// The codes are unsigned, so 65535 stays 65535 and does not turn into -1.
Channels widened(reference::Texel texel) { return {texel[0], texel[1], texel[2], texel[3]}; }

class SinglePixel : public VariantTest {
 protected:
  // Whatever the geometry does not sample, a layer included, may hold anything.
  reference::Lanes point_in(const TestImage& image, Geometry geometry, reference::Sampler sampler) {
    // Clamping to the edge accepts any coordinate, so this sampler lets the third lane range
    // freely where it is a layer or unused.
    constexpr reference::Sampler kAnything{Address::edge, false, false};
    return {dice_.coordinate(sampler, image.size(0)), dice_.coordinate(sampler, image.size(1)),
            dice_.coordinate(geometry == Geometry::image_3d ? sampler : kAnything, image.size(2)),
            dice_.extreme()};
  }

  // Four of the eight entries listed are inside the image, so points with every index inside still
  // turn up among those that leave it by one texel or by as far as an integer goes.
  int32_t index_in(int32_t size, bool must_be_inside) {
    const int32_t inside = dice_.between(0, size - 1);
    if (must_be_inside) return inside;
    return dice_.pick({inside, inside, inside, size - 1, size, -1, INT32_MIN, INT32_MAX});
  }

  void check_float_reads(const TestImage& image, int trials) {
    for (const auto& [geometry, block] : kFloatBlocks) {
      for (const auto sampler : samplers()) {
        auto* read = tables().at(block, index_of(sampler));
        for (int trial = 0; trial < trials; ++trial) {
          const auto p = point_in(image, geometry, sampler);
          // The reference is given three lanes only, so a read that lets the fourth affect its
          // result fails here.
          const auto want =
              reference::read(image.view(), geometry, sampler, {p[0], p[1], p[2]}, rounding());
          const f32x4 got = read(image.descriptor(), vector_of(p));
          ASSERT_TRUE(same(want, std::bit_cast<reference::Pixel>(got)))
              << "block " << block.first_slot << ", " << show(sampler) << " at" << exactly(p);
        }
      }
    }
  }

  void check_integer_result(const TestImage& image, const IntegerBlocks& blocks,
                            reference::Sampler sampler) {
    const auto p = point_in(image, blocks.geometry, sampler);
    const auto want = reference::nearest_texel(image.view(), blocks.geometry, sampler,
                                               {p[0], p[1], p[2]}, rounding());
    for (const auto block : blocks.if_and_uf) {
      const i32x4 got = tables().at(block, index_of(sampler))(image.descriptor(), vector_of(p));
      // The reference has no answer for a coordinate that cannot be folded. The read has been made
      // all the same, so it must at least return.
      if (!want) continue;
      ASSERT_EQ(widened(*want), std::bit_cast<Channels>(got))
          << "block " << block.first_slot << ", " << show(sampler) << " at" << exactly(p);
    }
  }

  void check_integer_point(const TestImage& image, const IntegerBlocks& blocks, Address address) {
    const bool trusting = address == Address::none;
    // Without an address mode the read does not check its indices, so they must be inside. The
    // third has to be so only in a 3D image: an array clamps its layer, and a 2D image ignores it.
    const Size p = {index_in(image.size(0), trusting), index_in(image.size(1), trusting),
                    index_in(image.size(2), trusting && blocks.geometry == Geometry::image_3d)};
    const i32x4 point = {p[0], p[1], p[2], index_in(1, false)};
    const SamplerIndex sampler = index_of({address, false, false});
    // One raw texel serves all the blocks: decoded for the float read, widened for the integer
    // ones.
    const reference::Texel want = reference::texel_at(image.view(), blocks.geometry, address, p);
    const f32x4 pixel = tables().at(blocks.fi, sampler)(image.descriptor(), point);
    ASSERT_TRUE(same(reference::decode(want), std::bit_cast<reference::Pixel>(pixel))) << show(p);
    for (const auto block : blocks.ii_and_ui) {
      const i32x4 got = tables().at(block, sampler)(image.descriptor(), point);
      ASSERT_EQ(widened(want), std::bit_cast<Channels>(got))
          << "slot " << block.first_slot + slot_of(sampler) << " at " << show(p);
    }
  }

  void check_integer_reads(const TestImage& image) {
    // An ASSERT leaves only the helper it stands in, so the loop itself has to ask whether one has
    // failed.
    for (int trial = 0; trial < 20 && !HasFailure(); ++trial) {
      for (const IntegerBlocks& blocks : kIntegerBlocks) {
        for (const auto sampler : samplers()) {
          if (sampler.linear) continue;
          check_integer_result(image, blocks, sampler);
          // The point check depends on the address mode alone and builds its own unnormalized
          // sampler, so normalized ones would add nothing.
          if (!sampler.normalized) check_integer_point(image, blocks, sampler.address);
        }
      }
    }
  }
};

TEST_P(SinglePixel, FloatReadsMatchTheReference) {
  // Sizes of one texel bring both taps of an axis onto the same texel or outside, and the odd
  // sizes are not powers of two.
  on_images({{1, 1, 1}, {2, 1, 2}, {4, 3, 5}, {13, 8, 3}}, [&](const TestImage& image) {
    in_every_rounding_mode([&] { check_float_reads(image, 60); });
  });
}

TEST_P(SinglePixel, IntegerReadsMatchTheReference) {
  on_images({{1, 1, 1}, {4, 3, 5}}, [&](const TestImage& image) {
    in_every_rounding_mode([&] { check_integer_reads(image); });
  });
}

TEST_P(SinglePixel, StaysInsideHugeImages) {
  on_huge_images(3, [&](const TestImage& image) {
    in_every_rounding_mode([&] { check_float_reads(image, 30); });
    check_integer_reads(image);
  });
}

// Only x can meet the border here; y is clamped to a row. It is also shifted by half a texel
// before it is rounded down: 2.25 becomes 1.75 and picks row 1, and 3.5 becomes 3, which is
// clamped to row 2. An x of 1.5 is the centre of column 1, so its code comes back unblended.
TEST_P(SinglePixel, OneDimensionalBorderReadClampsItsRow) {
  const TestImage image({4, 3, 1}, Placement::rows_after_guard, dice_);
  for (int32_t row = 0; row < 3; ++row) image.set(1, row, {static_cast<uint16_t>(100 + row)});
  auto* read = tables().at(transposed::read_1d_ff, index_of({Address::border, false, true}));
  for (const auto& [y, code] : {std::pair<float, uint16_t>{0.0F, 100},
                                {-7.0F, 100},
                                {-kInfinity, 100},
                                {2.25F, 101},
                                {3.5F, 102},
                                {1e10F, 102}}) {
    EXPECT_EQ(reference::decode({code})[0], read(image.descriptor(), f32x4{1.5F, y})[0]) << y;
  }
}

FOR_EVERY_VARIANT(SinglePixel);

}  // namespace
}  // namespace unorm16_rgba::test
