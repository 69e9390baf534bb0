// Span reads, with every output array ending against a closed page.
#include <algorithm>
#include <set>

#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

using reference::Address;
using reference::Sampler;
using reference::Span;
using reference::SpanPath;

constexpr Sampler kEdge{Address::edge, false, true};
constexpr Sampler kBorder{Address::border, false, true};
constexpr Sampler kNearestBorder{Address::border, false, false};
constexpr size_t kMostSamples = 300;
constexpr float kUntouched = -7.0F;

class SpanRead : public VariantTest {
 protected:
  // The samples in the order of a wide read. The floats just before each array must stay as they
  // are.
  std::vector<float> read(const host::Calls& through, Sampler sampler, const Span& span) {
    const size_t plane_count = through.layout == PixelLayout::plain ? 1 : 4;
    const size_t floats = (span.sample_count + 3) / 4 * 16 / plane_count;
    host::Planes planes{};
    for (size_t p = 0; p < plane_count; ++p) {
      planes[p] = outputs_[p].last(floats);
      std::fill_n(planes[p] - 4, floats + 4, kUntouched);
    }
    EXPECT_EQ(through.read_span(index_of(sampler), span.first_sample, span.sample_count, planes,
                                f32x4{span.x0, span.y0}, f32x4{span.dx, span.dy}),
              0);
    std::vector<float> samples;
    for (size_t p = 0; p < plane_count; ++p) {
      EXPECT_EQ(std::count(planes[p] - 4, planes[p], kUntouched), 4);
      samples.insert(samples.end(), planes[p], planes[p] + floats);
    }
    return samples;
  }

  void check(const TestImage& image, Sampler sampler, const Span& span) {
    for (const PixelLayout layout : kLayouts) {
      if (HasFailure()) return;
      const auto want = reference::read_span(image.view(), sampler, span,
                                             layout == PixelLayout::transposed, rounding());
      paths_.insert(want.path);
      ASSERT_TRUE(same(want.pixels, layout, read(calls(layout, image), sampler, span)))
          << show(sampler) << ", first " << span.first_sample << ", count " << span.sample_count
          << ", start and step" << exactly(std::array{span.x0, span.y0, span.dx, span.dy})
          << "\npath " << static_cast<int>(want.path) << ", groups " << want.groups;
    }
  }

  float step(bool along_x) {
    if (dice_.one_in(40)) return dice_.extreme();
    const float size =
        along_x ? dice_.pick({0.0F, 1.0F, 1.0F, 1.0F, 2.0F, 3.0F, 0.5F, 2.0001F, 2 * dice_.unit()})
                : dice_.pick({0.0F, 0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 2.0F, 0.001F, dice_.unit()});
    return dice_.pick({size, -size});
  }

  // A line through a point on or near the image, which the span meets at any of its samples. Fixed
  // weights differ from a sample's own only where positions round, so often the start lies near 0,
  // where it has the most bits, and first_sample leads from there to the point.
  Span any_span(const TestImage& image, Sampler sampler) {
    Span span{0,
              static_cast<size_t>(dice_.between(0, dice_.one_in(10) ? int32_t{kMostSamples} : 50)),
              dice_.position(image.size(0)),
              dice_.position(image.size(1)),
              step(true),
              step(false)};
    const int32_t meeting = dice_.between(0, static_cast<int32_t>(span.sample_count));
    int32_t number = dice_.pick({0, meeting, meeting, dice_.between(-40, 40)});
    if (dice_.one_in(10))
      number = dice_.pick({1, -1}) * dice_.pick({1000, 1 << 20, 1 << 23, 1 << 24, 1 << 30});
    if (dice_.one_in(3) && std::abs(span.dx) >= 0.5F && std::abs(span.x0) < 1e8F) {
      number = static_cast<int32_t>(span.x0 / span.dx);
      span.x0 = dice_.unit() * dice_.pick({1.0F, -1.0F, 0.1F});
    } else {
      span.x0 -= span.dx * static_cast<float>(number);
    }
    span.y0 -= span.dy * static_cast<float>(number);
    span.first_sample =
        dice_.one_in(60) ? dice_.pick({INT32_MIN, INT32_MAX - 1}) : number - meeting;
    if (dice_.one_in(25)) (dice_.one_in(2) ? span.x0 : span.y0) = dice_.extreme();
    return dice_.one_in(8) ? span : in_units(span, image, sampler);
  }

  static Span in_units(Span span, const TestImage& image, Sampler sampler) {
    for (float* x : {&span.x0, &span.dx}) *x = Dice::in_units(sampler, *x, image.size(0));
    for (float* y : {&span.y0, &span.dy}) *y = Dice::in_units(sampler, *y, image.size(1));
    return span;
  }

  // For address mode none: 16 samples between two points well inside.
  Span inner_span(const TestImage& image, Sampler sampler) {
    const auto inner = [&](size_t axis) {
      return 1 + dice_.unit() * static_cast<float>(image.size(axis) - 2);
    };
    const float x = inner(0);
    const float y = inner(1);
    const Span span{-16,
                    static_cast<size_t>(dice_.between(0, 16)),
                    x,
                    y,
                    (x - inner(0)) / 16,
                    (y - inner(1)) / 16};
    return in_units(span, image, sampler);
  }

  auto random_spans(Sampler sampler, int trials) {
    return [=, this](const TestImage& image) {
      in_every_rounding_mode([&] {
        for (int i = 0; i < trials; ++i) {
          const bool trusting = sampler.address == Address::none;
          check(image, sampler, trusting ? inner_span(image, sampler) : any_span(image, sampler));
        }
      });
    };
  }

  void expect_paths(Sampler sampler, const std::set<SpanPath>& paths) {
    on_images({{1, 1, 1}, {5, 2, 1}, {16, 8, 1}, {39, 21, 1}}, random_spans(sampler, 250));
    on_images({{301, 3, 1}}, random_spans(sampler, 100));
    EXPECT_EQ(paths_, paths);
    on_huge_images(2, random_spans(sampler, 100));
  }

  std::set<SpanPath> paths_;
  std::array<GuardedFloats, 4> outputs_ = {
      GuardedFloats(4 * kMostSamples + 4), GuardedFloats(kMostSamples + 4),
      GuardedFloats(kMostSamples + 4), GuardedFloats(kMostSamples + 4)};
};

TEST_P(SpanRead, EverySamplerMatchesTheReference) {
  for (const Sampler sampler : samplers()) on_images({{12, 7, 1}}, random_spans(sampler, 25));
}

TEST_P(SpanRead, EdgeMatchesOnEveryPath) {
  using enum SpanPath;
  expect_paths(kEdge, {general, constant, fixed_weight_row, integer_step, fixed_row});
}

TEST_P(SpanRead, BorderMatchesOnEveryPath) {
  using enum SpanPath;
  expect_paths(kBorder,
               {all_outside, general, constant, fixed_weight_row, integer_step, fixed_row});
}

TEST_P(SpanRead, NearestBorderMatchesOnEveryPath) {
  using enum SpanPath;
  expect_paths(kNearestBorder, {all_outside, general, nearest_row});
}

// Which groups the window takes depends on the layout, the direction, the column in which it begins
// and the one in which it ends, and on whether a row lies outside.
TEST_P(SpanRead, TexelWindowEndsWhereItShould) {
  on_images({{19, 3, 1}, {20, 3, 1}}, [&](const TestImage& image) {
    for (const Sampler sampler : {kEdge, kBorder}) {
      for (const float y : {0.3F, 1.3F, 1.5F, 2.7F}) {
        for (int32_t column = -2; column < 23; ++column) {
          const float x = 0.1F + 0.3F * dice_.unit();
          const auto count = static_cast<size_t>(dice_.pick({28, dice_.between(1, 28)}));
          check(image, sampler, {column, count, x, y, 1, 0});
          check(image, sampler, {-column, count, x, y, -1, 0});
        }
      }
    }
  });
}

// Just below a power of two the next position rounds up into the next texel, while a direct stretch
// goes on column by column. Where it stops then shows.
TEST_P(SpanRead, NearestRowDriftsAsItsLayoutDoes) {
  on_images({{8200, 1, 1}, {8203, 1, 1}}, [&](const TestImage& image) {
    in_every_rounding_mode([&] {
      for (int32_t first = -9; first < 4; ++first) {
        check(image, kNearestBorder, {first, 28, 8192 - 0x1p-11F, 0.5F, 1, 0});
        check(image, kNearestBorder, {first + 8190, 28, 1 - 0x1p-13F, 0.5F, 1, 0});
      }
    });
  });
}

// Two corners that random spans seldom find. Positions past 2^23 can round onto the far edge while
// their columns are still inside; and a y just above -0.5 rounds onto the row before the image.
TEST_P(SpanRead, PositionsThatRoundOntoAnEdge) {
  const TestImage wide({(1 << 23) + 2, 1, 1}, Placement::dense, dice_);
  const TestImage small({16, 2, 1}, Placement::rows_after_guard, dice_);
  in_every_rounding_mode([&] {
    check(wide, kNearestBorder, {(1 << 23) - 2, 8, 0.1F, 0.5F, 1, 0});
    check(small, kBorder, {0, 24, 0.7F, -0x1.fffffep-2F, 1, 0});
  });
}

// Past 2^24 texels neighbouring samples can share a position, and a row of 2^24 + 3 has a size of
// 2^24 + 4. A nearest row must still end with its last texel, and with sample numbers below 0 it
// must still be walked column by column.
TEST_P(SpanRead, NearestRowEndsWithTheRowAndNotWithItsSize) {
  const TestImage odd({(1 << 24) + 3, 1, 1}, Placement::dense, dice_);
  const TestImage even({(1 << 24) + 4, 1, 1}, Placement::dense, dice_);
  in_every_rounding_mode([&] {
    check(odd, kNearestBorder, {-8, 24, 0x1p24F, 0.5F, 1, 0});
    check(even, kNearestBorder, {-1000, 8, 0x1p24F + 996, 0.5F, 1, 0});
  });
}

// Only the fifth sample lies on a texel's centre, and its neighbour must not turn its +0 into -0.
TEST_P(SpanRead, ACentreInMidSpanKeepsItsZero) {
  const TestImage image({8, 3, 1}, Placement::unaligned, dice_);
  image.set(1, 1, {0, 0, 0, 0});
  image.set(2, 1, {9, 9, 9, 9});
  in_every_rounding_mode([&] { check(image, kEdge, {0, 16, 1.25F, 1.5F, 0.0625F, 0}); });
}

TEST_P(SpanRead, BorderIsAllThereIsWithoutColumnsOrWithANegativeDepth) {
  const TestImage image({4, 4, 1}, Placement::rows_after_guard, dice_);
  ImageDescriptor no_columns = *image.descriptor();
  no_columns.max_index[0] = -1;
  no_columns.size[0] = 0;
  no_columns.data = nullptr;
  ImageDescriptor negative_depth = *image.descriptor();
  negative_depth.size[2] = -0.5F;
  for (const PixelLayout layout : kLayouts) {
    for (const ImageDescriptor* descriptor : {&no_columns, &negative_depth}) {
      for (const auto& [dx, dy] : {std::pair{0.F, 0.F}, {1, 0}, {-1, 1}, {0.5F, 0}, {0.3F, 0.3F}}) {
        EXPECT_EQ(read({tables(), layout, descriptor}, kBorder, {0, 12, 0.25F, 1.75F, dx, dy}),
                  std::vector<float>(48));
      }
    }
  }
}

FOR_EVERY_VARIANT(SpanRead);

}  // namespace
}  // namespace unorm16_rgba::test
