// Anchors the span reference itself: spans whose path and groups were worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/reference/reference.h"

namespace reference {
namespace {

using enum SpanPath;

// The fields are the address mode, whether coordinates are normalized, and whether the filter is
// linear. Repeat is paired with normalized coordinates, as in the fixture's list of samplers.
constexpr Sampler kRepeat{Address::repeat, true, true};
constexpr Sampler kNearest{Address::border, false, false};
// Coordinates here are fractions of the image's size. With 16 columns, x = 0.5 falls on column 8,
// while y = 1.5 lies below the whole image, though without normalizing it would be inside row 1.
constexpr Sampler kNearestNormalized{Address::border, true, false};
constexpr Sampler kLinearEdge{Address::edge, false, true};
constexpr Sampler kLinearBorder{Address::border, false, true};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Shared by all cases, so the rows are 0 to 7. For kNearest, y = 8 is already outside and gives
// all_outside; for kLinearBorder, y = 7.75 still blends row 7 with the border.
constexpr int32_t kHeight = 8;

// A span lists its first sample number, its sample count, x0, y0, dx and dy, and sample n lies at
// x0 + dx * n, y0 + dy * n. Numbering need not begin at 0, so x0 is the position of sample 0 even
// if the span starts elsewhere.
struct Case {
  Sampler sampler;
  Span span;
  SpanPath path;
  // One letter for each group of four samples, with a started group counted whole: 17 samples need
  // five letters.
  const char* groups;
  // Must stay declared after groups, because members are initialized in order and this default
  // copies the pointer already set. Only cases whose transposed layout groups differently spell it
  // out.
  const char* transposed_groups = groups;
  int32_t width = 16;
};

// In the first kNearest case, samples 0 to 3 lie at x = -3.3 to -0.3, all left of the image, hence
// Z; sample 4 lies at 0.7 and direct groups begin. Several neighbours differ in one detail that
// changes the path: with no step at all, a span from sample 0 is constant, but one from sample
// 2^23 is general. A new case needs its letters worked out by hand, since copying them from the
// output would anchor nothing.
const std::vector<Case> kCases = {
    {kRepeat, {0, 5, 0.1F, 0.2F, 1, 0}, general, "CC"},

    {kNearest, {0, 17, -3.3F, 2.7F, 1, 0}, nearest_row, "ZDDDD", "ZDDDC"},
    {kNearest, {0, 40, -9.25F, 3.75F, 1, 0}, nearest_row, "ZZCDDDCZZZ"},
    {kNearest, {0, 24, 0.5F, -0.0F, 1, 0}, nearest_row, "DDDDZZ"},
    {kNearest, {0, 17, 3.3F, 8, 1, 0}, all_outside, "ZZZZZ"},
    {kNearest, {0, 8, 1.5F, 2.5F, 1, kNan}, general, "DD"},
    {kNearest, {0, 4, 0.9999999F, 2.5F, 1, 0}, general, "D"},
    {kNearest, {(1 << 24) - 2, 1, -0x1p24F, 2.5F, 1, 0}, general, "D"},
    {kNearestNormalized, {0, 8, -1.5F, 0.5F, 1, 0}, nearest_row, "CZ"},
    {kNearestNormalized, {0, 8, 0.25F, 1.5F, 1, 0}, all_outside, "ZZ"},

    {kLinearEdge, {0, 5, 3.25F, 2.75F, -0.0F, 0}, constant, "RR"},
    {kLinearEdge, {1 << 23, 5, 3.25F, 2.75F, 0, 0}, general, "DD"},
    {kLinearEdge, {0, 4, kNan, 3.25F, 0.5F, 0.25F}, general, "D"},
    {kLinearEdge, {0, 4, 3, 7.75F, 2.5F, 0}, general, "D"},
    {kLinearEdge, {0, 2, 2.5F - 0x1p-22F, 3, 1, 0}, fixed_weight_row, "D"},
    {kLinearEdge, {0, 3, 2.5F - 0x1p-22F, 3, 1, 0}, fixed_row, "D"},
    {kLinearEdge, {0, 60, -9.25F, 3.75F, 0.5F, 0}, fixed_row, "CCCCCDDDDDDDCCC"},
    {kLinearEdge, {0, 8, 3.25F, 3.75F, -0x1p31F, 0}, fixed_weight_row, "CR"},
    {kLinearEdge, {0, 40, 30.25F, 3.75F, -2, 0}, fixed_weight_row, "RCDCRRRRRR"},
    {kLinearEdge, {-10, 40, 5.25F, 2.7F, 2, 0}, fixed_weight_row, "RRDDRRRRRR"},
    {kLinearEdge, {0, 24, -3.5F, 2.7F, 1, 0}, fixed_weight_row, "RDDDDR"},
    {kLinearEdge, {0, 24, -3.3F, 2.7F, 1, 0}, fixed_weight_row, "CDDDCR", "CDDDDR"},
    {kLinearEdge, {0, 8, 12.7F, 2.7F, 1, 0}, fixed_weight_row, "CR"},
    {kLinearEdge, {0, 12, 3.7F, 2.7F, -1, 0}, fixed_weight_row, "CRR", "DCR"},
    {kLinearEdge, {0, 16, 7.7F, 2.7F, -1, 0}, fixed_weight_row, "DDCR"},
    {kLinearEdge, {0, 20, 11.7F, 2.7F, -1, 0}, fixed_weight_row, "DDCRR", "DDDCR"},
    {kLinearEdge, {0, 24, 19.3F, 2.7F, -1, 0}, fixed_weight_row, "CDDDCR"},
    {kLinearEdge, {0, 40, 31.25F, 2.7F, -1, 0}, fixed_weight_row, "RRCDDDDCRR", "RRCDDDDDRR", 22},
    {kLinearEdge, {-7, 24, 2.25F, 1.75F, 1, 1}, integer_step, "CCDCCC"},
    {kLinearEdge, {0, 8, 2.25F, 6.75F, 3, -2}, integer_step, "DC"},
    {kLinearEdge, {0, 5, 13.25F, 7.25F, -1, -1}, integer_step, "DC"},
    {kLinearEdge, {0, 12, -2.5F, 3.25F, 0, 1}, integer_step, "CCC"},

    {kLinearBorder, {0, 4, -0.5F, 3, 0, 0}, all_outside, "Z"},
    {kLinearBorder, {0, 4, 16.49F, 3, 0, 0}, constant, "R"},
    {kLinearBorder, {3, 5, 0.5F, -2.5F, 0.5F, 0.25F}, all_outside, "ZZ"},
    {kLinearBorder, {0, 8, 3.3F, 3.3F, kInfinity, 0}, all_outside, "ZZ"},
    {kLinearBorder, {0, 8, 0.25F, 2.5F, 0, 1}, all_outside, "ZZ", "ZZ", 0},
    {kLinearBorder, {0, 40, -5.3F, 3.4F, 0.7F, 0.01F}, general, "ZDDDDDDDZZ"},
    {kLinearBorder, {0, 12, 14.9F, 7.9F, 0.45F, 0.45F}, general, "DDD"},
    {kLinearBorder, {0, 12, kNan, 3, 0.5F, 0.1F}, general, "ZZZ"},
    {kLinearBorder, {0, 80, 30.25F, 3.75F, -0.5F, 0}, fixed_row, "ZZZZZZZCDDDDDDDCZZZZ"},
    {kLinearBorder, {1000, 32, -1999.5F - 0x1p-13F, 3.75F, 2, 0}, fixed_row, "CDCZZZZZ"},
    {kLinearBorder, {0, 8, 3.3F, 3.3F, kNan, 0}, fixed_row, "CC"},
    {kLinearBorder, {5, 40, -9.25F, 3.75F, 1, 0}, fixed_weight_row, "ZCDDDCZZZZ"},
    {kLinearBorder, {0, 12, 20.5F, 3.75F, -3, 0}, fixed_weight_row, "CCZ"},
    {kLinearBorder, {0, 24, -3.3F, 0.25F, 1, 0}, fixed_weight_row, "CDDDCZ", "CDDDDZ"},
    {kLinearBorder, {0, 24, -3.3F, 7.75F, 1, 0}, fixed_weight_row, "CDDDCZ"},
    {kLinearBorder, {0, 16, 11.3F, 3.75F, -1, 0}, fixed_weight_row, "DDCZ", "DDDZ"},
    {kLinearBorder, {0, 20, 15.3F, 3.75F, -1, 0}, fixed_weight_row, "DDDCZ"},
    {kLinearBorder, {0, 40, 3.75F, -9.25F, 0, 1}, integer_step, "ZZCDCCCCCC"},
    {kLinearBorder, {0, 40, -9.25F, -6.75F, 1, 1}, integer_step, "ZZCCCCCZZZ"},
    {kLinearBorder, {0, 16, 20.5F, -3.5F, -2, 1}, integer_step, "ZDCZ"},
    {kLinearBorder, {0, 40, -3.75F, 16.5F, 1, -1}, integer_step, "ZZCDCCZZZZ"},
    {kLinearBorder, {0, 20, 25.5F, 24.5F, -1, -2}, integer_step, "ZZCCZ"},
};

// A linear congruential generator modulo 2^16, whose constants give it the full period of 65536.
// The widest image here has 22 * 8 * 4 = 704 channels, so no two channels of an image are equal
// and a swapped texel or channel does not go unnoticed. The sequence starts 39022, 61087 and is
// the same in each run. Width 0 gives an empty vector.
std::vector<Texel> scrambled_texels(int32_t width) {
  std::vector<Texel> texels(static_cast<size_t>(width * kHeight));
  uint16_t code = 1;
  for (Texel& texel : texels) {
    for (uint16_t& channel : texel) channel = code = static_cast<uint16_t>(code * 25173U + 13849U);
  }
  return texels;
}

// The paths differ from the single-pixel read only by rounding.
void expect_near_single_reads(const Image& image, const Case& c, const Samples& samples) {
  // Stops at the sample count, so lanes that merely fill up the last group are not compared: 17 of
  // 20 pixels for a span of 17.
  for (size_t i = 0; i < c.span.sample_count; ++i) {
    const auto n = static_cast<float>(c.span.first_sample + static_cast<int32_t>(i));
    const Point point{c.span.x0 + c.span.dx * n, c.span.y0 + c.span.dy * n, 0};
    // One test covers both axes, since a NaN or an infinity in either makes the sum non-finite.
    // Cases with a NaN or infinite step on one axis are thus checked for path and groups alone.
    if (!std::isfinite(point[0] + point[1])) continue;
    const Pixel want = read(image, Geometry::image_2d, c.sampler, point, Rounding::native).value();
    for (size_t channel = 0; channel < want.size(); ++channel) {
      // Both at() and value() throw if the span returned too few pixels or left one empty, so a
      // missing pixel fails the test instead of being passed over.
      EXPECT_NEAR(samples.pixels.at(i).value()[channel], want[channel], 1e-5) << "sample " << i;
    }
  }
}

TEST(ReferenceSpan, TakesTheExpectedPathAndGroups) {
  for (const Case& c : kCases) {
    const std::vector<Texel> texels = scrambled_texels(c.width);
    // The rows are packed without gaps, and the image points into texels without owning them, so
    // the vector has to outlive every read below.
    const Image image{{c.width, kHeight, 1},
                      reinterpret_cast<const std::byte*>(texels.data()),
                      static_cast<size_t>(c.width) * sizeof(Texel),
                      0};
    for (const bool transposed : {false, true}) {
      // The subtraction gives the index in kCases. It needs c to be a reference into the vector; a
      // copy would make it meaningless.
      SCOPED_TRACE(testing::Message()
                   << "case " << &c - kCases.data() << ", transposed " << transposed);
      const Samples samples = read_span(image, c.sampler, c.span, transposed, Rounding::native);
      EXPECT_EQ(samples.path, c.path);
      EXPECT_EQ(samples.groups, transposed ? c.transposed_groups : c.groups);
      // Lanes past the span's end have pixels too, so the count is a multiple of four: five groups
      // give 20 pixels for 17 samples.
      EXPECT_EQ(samples.pixels.size(), 4 * samples.groups.size());
      expect_near_single_reads(image, c, samples);
    }
  }
}

}  // namespace
}  // namespace reference
