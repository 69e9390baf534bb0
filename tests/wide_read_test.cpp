// Four-wide and eight-wide reads.
#include <set>

#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

using reference::Address;
using reference::Lanes;
using reference::Sampler;

host::Floats<8> joined(Lanes low, Lanes high) {
  return std::bit_cast<host::Floats<8>>(std::array{low, high});
}

bool is_nan(const host::Floats<16>& pixels, PixelLayout layout, size_t pixel) {
  for (size_t c = 0; c < 4; ++c) {
    if (!std::isnan(pixels[place_of(layout, 4, pixel, c)])) return false;
  }
  return true;
}

// Draws random points that often form runs, reads them through the library and compares the pixels
// with the reference. The check methods use ASSERT, which leaves only the method itself, so the
// loop that calls them also looks at HasFailure.
class WideRead : public VariantTest {
 protected:
  // Random points almost never form a run, so these step evenly; then one lane may be spoilt.
  Lanes lanes(Sampler sampler, int32_t size, float stride) {
    // The second choice puts the last lane on the drawn position p instead of the first. With
    // stride 2 the lanes then lie at p - 6, p - 4, p - 2 and p.
    const float first = dice_.position(size) - dice_.pick({0.0F, 3 * stride});
    const float period = dice_.period(sampler);
    const float jitter = dice_.pick({0.0F, 0.0F, 0.3F});
    // Only 0 to 3 name a lane, so 12 of the 16 values spoil none.
    const int32_t spoilt = dice_.between(0, 15);
    Lanes result;
    for (int32_t k = 0; float& s : result) {
      const float texels = first + stride * static_cast<float>(k) + jitter * dice_.unit();
      s = Dice::in_units(sampler, texels, size) + period;
      // k++ stands on the left of ||, so it counts every lane. A coordinate that the sampler does
      // not allow is replaced as well, which may break the run.
      if (k++ == spoilt || !Dice::allowed(sampler, s, size)) s = dice_.coordinate(sampler, size);
    }
    return result;
  }

  Lanes columns(Sampler sampler, const TestImage& image) {
    return lanes(sampler, image.size(0), dice_.pick({1.0F, 1.0F, 2.0F, 2.0F, 0.0F, -1.0F, 0.7F}));
  }
  // A run needs all its lanes on one row, hence the three zeros.
  Lanes rows(Sampler sampler, const TestImage& image, size_t axis = 1) {
    return lanes(sampler, image.size(axis), dice_.pick({0.0F, 0.0F, 0.0F, 0.3F, -1.0F}));
  }

  // Two four-wide reads are checked on their own, then the same points go through one eight-wide
  // read, which must give the same eight pixels.
  void check_2d(const TestImage& image, Sampler sampler) {
    std::vector<std::optional<reference::Pixel>> eight;
    std::array<Lanes, 2> x;
    std::array<Lanes, 2> y;
    for (size_t half = 0; half < 2; ++half) {
      x[half] = columns(sampler, image);
      y[half] = rows(sampler, image);
      const auto want = reference::read4_2d(image.view(), sampler, x[half], y[half], rounding());
      paths_.insert({slot_of(index_of(sampler)), want.path});
      eight.insert(eight.end(), want.pixels.begin(), want.pixels.end());
      for (const PixelLayout layout : kLayouts) {
        const auto got = calls(layout, image)
                             .read4_2d(index_of(sampler), vector_of(x[half]), vector_of(y[half]));
        ASSERT_TRUE(same(want.pixels, layout, got))
            << show(sampler) << "\nx" << exactly(x[half]) << "\ny" << exactly(y[half]);
      }
    }
    for (const PixelLayout layout : kLayouts) {
      const auto got =
          calls(layout, image).read8_2d(index_of(sampler), joined(x[0], x[1]), joined(y[0], y[1]));
      ASSERT_TRUE(same(eight, layout, got)) << "eight-wide, " << show(sampler);
    }
  }

  void check_3d(const TestImage& image, Sampler sampler) {
    // In 3D, linear reads must survive any coordinate even under address mode none.
    Sampler inputs = sampler;
    if (sampler.linear && sampler.address == Address::none && dice_.one_in(2)) {
      // Only the drawing of the points sees this change. The library and the reference still get
      // the sampler with address mode none.
      inputs.address = Address::edge;
    }
    const Lanes x = columns(inputs, image);
    const Lanes y = rows(inputs, image);
    const Lanes z = rows(inputs, image, 2);
    const auto want = reference::read4_3d(image.view(), sampler, x, y, z, rounding());
    for (const PixelLayout layout : kLayouts) {
      const auto got = calls(layout, image)
                           .read4_3d(index_of(sampler), vector_of(x), vector_of(y), vector_of(z));
      ASSERT_TRUE(same(want.pixels, layout, got))
          << show(sampler) << "\nx" << exactly(x) << "\ny" << exactly(y) << "\nz" << exactly(z);
    }
  }

  auto for_every_sampler(int trials, void (WideRead::*check)(const TestImage&, Sampler)) {
    return [=, this](const TestImage& image) {
      in_every_rounding_mode([&] {
        for (const Sampler sampler : samplers()) {
          for (int i = 0; i < trials && !HasFailure(); ++i) (this->*check)(image, sampler);
        }
      });
    };
  }
  auto checks_2d(int trials) { return for_every_sampler(trials, &WideRead::check_2d); }
  auto checks_3d(int trials) { return for_every_sampler(trials, &WideRead::check_3d); }

  std::set<std::pair<size_t, reference::Path>> paths_;
};

TEST_P(WideRead, Matches2dReferenceOnEveryPath) {
  // The path count below rests on the draws: each expected path of each sampler must come up at
  // least once in all the trials. Fewer trials or other strides can fail it though the reads are
  // right.
  on_images({{1, 1, 1}, {2, 2, 1}, {5, 1, 1}, {8, 3, 1}, {21, 6, 1}}, checks_2d(60));
  // Gather and unit stride for all 16, double stride for the 8 linear, masks for the 4 with a
  // border.
  EXPECT_EQ(paths_.size(), 2 * 16 + 8 + 4);
}

TEST_P(WideRead, Matches3dReference) {
  on_images({{1, 1, 1}, {2, 2, 2}, {7, 1, 3}, {11, 6, 5}}, checks_3d(60));
}

TEST_P(WideRead, StaysInsideHugeImages) {
  on_huge_images(2, checks_2d(40));
  on_huge_images(3, checks_3d(40));
}

TEST_P(WideRead, ThePathShowsInTheLastBit) {
  const TestImage image({10, 8, 1}, Placement::rows_before_guard, dice_);
  // Odd columns of row 2 hold 100 in red and even ones 300, and the other channels become 0. At x
  // = 1.8 a linear read takes columns 1 and 2 with weights 0.7 and 0.3, so red is 160 / 65535. y =
  // 2.5 is the centre of row 2, so row 3 has no weight.
  for (int32_t x = 1; x <= 8; ++x) image.set(x, 2, {static_cast<uint16_t>(x % 2 == 1 ? 100 : 300)});
  const auto red = [&](PixelLayout layout, f32x4 x, f32x4 y) {
    const auto pixels = calls(layout, image).read4_2d(index_of({Address::none, false, true}), x, y);
    return std::bit_cast<uint32_t>(pixels[0]);
  };
  const f32x4 one_row = {2.5F, 2.5F, 2.5F, 2.5F};
  const f32x4 double_stride = {1.8F, 3.8F, 5.8F, 7.8F};
  for (const PixelLayout layout : kLayouts) {
    EXPECT_EQ(red(layout, double_stride, one_row), 0x3B2000A0U);
    // The last lane leaves the row, so the run is broken and the red of lane 0 changes in its last
    // bit although its own point is the same.
    EXPECT_EQ(red(layout, double_stride, f32x4{2.5F, 2.5F, 2.5F, 3.5F}), 0x3B20009FU);
    EXPECT_EQ(red(layout, f32x4{1.8F, 2.8F, 3.8F, 4.8F}, one_row), 0x3B20009FU);
  }
}

TEST_P(WideRead, BorderReadKeepsTheCoordinatesNan) {
  const TestImage image({16, 8, 1}, Placement::unaligned, dice_);
  const f32x4 inside = {2.3F, 3.3F, 4.3F, 5.3F};
  // Quieting a NaN sets bit 22 and keeps the payload, so 0x7F801234 becomes 0x7FC01234. An
  // infinity has no payload to keep and ends as the default NaN of x86.
  for (const auto& [given, result] : {std::pair{0x7F801234U, 0x7FC01234U},
                                      {0xFFC00077U, 0xFFC00077U},
                                      {0x7F800000U, 0xFFC00000U}}) {
    f32x4 spoilt = inside;
    spoilt[0] = std::bit_cast<f32x4>(i32x4{static_cast<int32_t>(given)})[0];
    for (const auto& [x, y] : {std::pair{spoilt, inside}, {inside, spoilt}}) {
      const auto pixels =
          calls(PixelLayout::plain, image).read4_2d(index_of({Address::border, false, true}), x, y);
      EXPECT_EQ(std::bit_cast<uint32_t>(pixels[0]), result);
    }
  }
}

// Under the repeat modes a lane that is NaN or infinite on one axis is given safe taps on it, which
// on an axis of one texel are everybody's taps. It must not let the other three lanes, one step
// apart along the long axis, pass for a run that it completes, or skip a blend that it needs.
TEST_P(WideRead, AnUnfoldableLaneCompletesNoRun) {
  constexpr int32_t kLength = 12;
  for (const size_t axis : {size_t{0}, size_t{1}}) {
    const TestImage image(axis == 0 ? Size{kLength, 1, 1} : Size{1, kLength, 1},
                          Placement::rows_before_guard, dice_);
    for (const float spoilt : {kNan, kInfinity, -kInfinity}) {
      std::array<Lanes, 2> point;
      for (size_t k = 0; k < 4; ++k) {
        // The lanes lie at 7.75, 8.75, 9.75 and 10.75 texels along the long axis, divided by the
        // length because both samplers are normalized.
        point[axis][k] = (kLength - 4.25F + static_cast<float>(k)) / kLength;
        point[1 - axis][k] = k == 3 ? spoilt : 0.5F;
      }
      for (const Sampler sampler :
           {Sampler{Address::repeat, true, true}, {Address::mirrored, true, true}}) {
        const auto want =
            reference::read4_2d(image.view(), sampler, point[0], point[1], rounding());
        for (const PixelLayout layout : kLayouts) {
          const auto got =
              calls(layout, image)
                  .read4_2d(index_of(sampler), vector_of(point[0]), vector_of(point[1]));
          ASSERT_TRUE(same(want.pixels, layout, got)) << show(sampler) << ", spoilt " << spoilt;
          // An empty expectation lets anything pass in same(), so the NaN is asked for separately.
          EXPECT_TRUE(is_nan(got, layout, 3));
        }
      }
    }
  }
}

TEST_P(WideRead, OnlyTheLowHalfOfAPitchCountsIn3d) {
  const TestImage image({3, 3, 3}, Placement::unaligned, dice_);
  ImageDescriptor spoilt = *image.descriptor();
  // The image's pitches of 35 and 110 bytes fit in the low half, which these two lines leave as it
  // is.
  spoilt.row_pitch |= int64_t{5} << 32;
  spoilt.slice_pitch |= INT64_MIN;
  const host::Calls with_spoilt{tables(), PixelLayout::plain, &spoilt};
  const f32x4 s = {0.5F, 0.6F, 0.7F, 0.8F};
  for (const Sampler sampler : samplers()) {
    // 3 * s runs from 1.5 to 2.4, so a linear read takes texels 1 and 2 on each axis and stays
    // inside the image even under address mode none.
    const f32x4 p = sampler.normalized ? s : 3 * s;
    EXPECT_EQ(with_spoilt.read4_3d(index_of(sampler), p, p, p),
              calls(PixelLayout::plain, image).read4_3d(index_of(sampler), p, p, p));
  }
}

FOR_EVERY_VARIANT(WideRead);

}  // namespace
}  // namespace unorm16_rgba::test
