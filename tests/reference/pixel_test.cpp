// Hand-worked values that anchor the reference, which everything else is compared with.
#include <gtest/gtest.h>

#include <cfenv>

#include "tests/reference/reference.h"
#include "tests/reference/rules.h"

namespace reference {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kAnyNan = 0x7FC00000;
constexpr uint32_t kMinusZero = 0x80000000;

constexpr Sampler kLinearNone = {Address::none, false, true};
constexpr Sampler kLinearBorder = {Address::border, false, true};
constexpr Sampler kLinearRepeat = {Address::repeat, true, true};

// Restores rounding to nearest, not the mode before, when the scope ends, even if an assertion
// leaves early.
struct RoundingMode {
  explicit RoundingMode(int mode) { std::fesetround(mode); }
  ~RoundingMode() { std::fesetround(FE_TONEAREST); }
};

// Red takes the given codes in turn, in memory order.
struct Picture {
  // The reds are repeated until every texel has one, and the other channels stay zero.
  Picture(std::array<int32_t, 3> size, const std::vector<uint16_t>& reds) {
    const auto width = static_cast<size_t>(size[0]);
    const size_t slice = width * static_cast<size_t>(size[1]);
    texels.resize(slice * static_cast<size_t>(size[2]));
    for (size_t n = 0; n < texels.size(); ++n) texels[n][0] = reds[n % reds.size()];
    image = {size, reinterpret_cast<const std::byte*>(texels.data()), width * sizeof(Texel),
             slice * sizeof(Texel)};
  }

  std::vector<Texel> texels;
  // Points into texels, so a copy of a Picture would still refer to the first one's memory. The
  // cases below hold pictures by reference.
  Image image;
};

// Gives bits, so that -0 differs from 0, and one pattern for every NaN. An empty pixel throws.
uint32_t red_bits(const std::optional<Pixel>& pixel) {
  const float red = pixel.value()[0];
  return std::isnan(red) ? kAnyNan : std::bit_cast<uint32_t>(red);
}

Lanes same(float s) { return {s, s, s, s}; }

TEST(ReferenceCodec, DecodesByOneMultiplication) {
  using Bits = std::array<uint32_t, 4>;
  // 257 tells the ways of decoding apart: multiplying by the float nearest to 1/65535 gives
  // 0x3B808080, while dividing by 65535 would give 0x3B808081.
  EXPECT_EQ(std::bit_cast<Bits>(decode({1, 257, 32768, 65535})),
            (Bits{0x37800080, 0x3B808080, 0x3F000080, 0x3F800000}));
}

TEST(ReferenceCodec, EncodeRoundsAndSaturates) {
  const std::vector<std::pair<float, uint16_t>> cases = {{0.5F, 32768}, {0.1F, 6554}, {kInf, 65535},
                                                         {kNan, 0},     {-1e6F, 0},   {-0.1F, 0}};
  for (const auto& [channel, code] : cases) EXPECT_EQ(encode(channel), code) << channel;
  EXPECT_EQ(encode(65536), 65535);
  // Declared after the other checks because it holds to the end of the test. Half of 65535 is
  // 32767.5, which now goes down.
  const RoundingMode mode(FE_TOWARDZERO);
  EXPECT_EQ(encode(0.5F), 32767);
}

TEST(ReferenceRules, NearestIndex) {
  struct Case {
    Address address;
    float s;
    int32_t index;
  };
  // Coordinates are normalized over four texels. With none, -0.125 is position -0.5 and is cut to
  // 0, whereas border takes -0.4 down to -1. Mirrored folds 1.5 back to 0.5, which is index 2.
  const std::vector<Case> cases = {
      {Address::none, -0.125F, 0},    {Address::none, kNan, 3},     {Address::edge, kNan, 3},
      {Address::edge, -kInf, 0},      {Address::border, -0.0F, 0},  {Address::border, -0.1F, -1},
      {Address::repeat, -1e-8F, 0},   {Address::repeat, -0.25F, 3}, {Address::mirrored, 3.0F, 3},
      {Address::mirrored, -0.25F, 1}, {Address::mirrored, 1.5F, 2},
  };
  // Here c must be a reference, since its address gives the number of the case.
  for (const auto& c : cases) {
    EXPECT_EQ(nearest_index({c.address, true, false}, c.s, 4), c.index)
        << "case " << &c - cases.data();
  }
}

TEST(ReferenceRules, LinearTaps) {
  // Floats just below 2^25 are 2 apart, so half a texel is lost there and the tap has to be
  // clamped to the last texel.
  constexpr int32_t kLong = 1 << 25;
  struct Case {
    Address address;
    float s;
    int32_t size;
    Taps taps;
  };
  // 0.0625 of four texels is 0.25, or -0.25 from the first centre: taps -1 and 0 with weight 0.75.
  // Edge clamps both to 0, and repeat wraps the first to 3. For border, 1.0625 gives taps 3 and 4,
  // and the outside one becomes -1.
  const std::vector<Case> cases = {
      {Address::none, 0.375F, 4, {1, 1, 0.0F}},
      {Address::edge, 0.0625F, 4, {0, 0, 0.75F}},
      {Address::edge, 1.0F, kLong, {kLong - 1, kLong - 1, 0.0F}},
      {Address::border, 1.0625F, 4, {3, -1, 0.75F}},
      {Address::border, 1.25F, 4, {-1, -1, 0.5F}},
      {Address::repeat, 0.0625F, 4, {3, 0, 0.75F}},
      {Address::repeat, 0.9375F, 4, {3, 0, 0.25F}},
      {Address::repeat, -1e-9F, kLong, {kLong - 1, 0, 0.0F}},
      {Address::mirrored, 1.25F, 4, {2, 3, 0.5F}},
  };
  for (const auto& c : cases) {
    const Taps taps = linear_taps({c.address, true, true}, c.s, c.size);
    EXPECT_EQ(std::tie(taps.first, taps.second, taps.weight),
              std::tie(c.taps.first, c.taps.second, c.taps.weight))
        << "case " << &c - cases.data();
  }
}

TEST(ReferencePixel, LayerFollowsTheRoundingModeOnlyByConversion) {
  // Each layer is one texel whose red is the layer's own number, so the code read back names the
  // layer chosen.
  const Picture layers({1, 1, 4}, {0, 1, 2, 3});
  struct Case {
    int mode;
    float r;
    int native, by_conversion;
  };
  const std::vector<Case> cases = {{FE_TONEAREST, 2.5F, 2, 2},
                                   {FE_TONEAREST, kNan, 3, 3},
                                   {FE_TONEAREST, -kInf, 0, 0},
                                   {FE_TOWARDZERO, 1.5F, 2, 1},
                                   {FE_UPWARD, 1.2F, 1, 2}};
  for (const auto& c : cases) {
    const RoundingMode mode(c.mode);
    const auto layer = [&](Rounding rounding) {
      const Sampler sampler = {Address::border, true, false};
      return nearest_texel(layers.image, Geometry::array_2d, sampler, {0, 0, c.r}, rounding)->at(0);
    };
    EXPECT_EQ(layer(Rounding::native), c.native) << c.r;
    EXPECT_EQ(layer(Rounding::by_conversion), c.by_conversion) << c.r;
  }
}

TEST(ReferencePixel, IntegerCoordinatesClampALayerButNotASlice) {
  // The first slice holds 1 and 2, the second 3 and 4. Layer 2 is clamped to 1 and gives 4, slice
  // 2 is outside and gives 0, and the 2D read clamps to column 1 of row 0 and gives 2.
  const Picture picture({2, 1, 2}, {1, 2, 3, 4});
  EXPECT_EQ(texel_at(picture.image, Geometry::array_2d, Address::border, {1, 0, 2})[0], 4);
  EXPECT_EQ(texel_at(picture.image, Geometry::image_3d, Address::border, {1, 0, 2})[0], 0);
  EXPECT_EQ(texel_at(picture.image, Geometry::image_2d, Address::edge, {9, -9, 1})[0], 2);
}

TEST(ReferencePixel, LinearBlendsTakeTheirFormAndOrder) {
  // Halfway between these codes the raw blend gives 0x3F000000 and the scaled one 0x3EFFFFFF.
  const Picture falling({3, 1, 1}, {65402, 65402, 133});
  const Picture rising({2, 1, 1}, {133, 65402});
  // When rounding downward, x - x is -0. A result of -0 therefore shows that a blend was made, and
  // 0 that coinciding taps skipped it.
  const Picture black({2, 1, 1}, {0});
  using enum Geometry;
  struct Case {
    const Picture& picture;
    Geometry geometry;
    Sampler sampler;
    Point point;
    uint32_t red;
    int mode = FE_TONEAREST;
  };
  // In the first case x falls halfway between the texels and the row is exact, so raw codes are
  // blended. In the second, y of 0.0 puts half the weight on a row outside, so scaling comes
  // first, and half of 0x3EFFFFFF is 0x3E7FFFFF. The third does the same along z.
  const std::vector<Case> cases = {
      {rising, image_2d, kLinearBorder, {1.0F, 0.5F, kNan}, 0x3F000000},
      {rising, image_2d, kLinearBorder, {1.0F, 0.0F, 0.0F}, 0x3E7FFFFF},
      {rising, image_3d, kLinearBorder, {1.0F, 0.5F, 0.0F}, 0x3E7FFFFF},
      {rising, image_1d, kLinearBorder, {1.0F, -7.0F, 0.0F}, 0x3F000000},
      {rising, array_1d, kLinearBorder, {1.0F, kNan, 9.0F}, 0x3F000000},
      {falling, image_2d, kLinearRepeat, {0.0F, 0.5F, 0.0F}, 0x3EFFFFFF},
      {falling, image_2d, kLinearBorder, {kNan, 0.5F, 0.0F}, kAnyNan},
      {falling, image_2d, kLinearBorder, {kNan, -5.0F, 0.0F}, 0},
      {falling, image_2d, kLinearBorder, {kInf, 0.75F, 0.0F}, 0},
      {falling, image_1d, kLinearBorder, {kNan, 0.5F, 0.0F}, 0},
      {falling, image_3d, kLinearBorder, {-9.0F, kNan, 0.5F}, kAnyNan},
      {falling, image_3d, kLinearBorder, {1.0F, kNan, -7.0F}, 0},
      {black, image_2d, kLinearNone, {0.5F, 0.5F, 0.0F}, 0, FE_DOWNWARD},
      {black, image_2d, kLinearNone, {1.0F, 0.5F, 0.0F}, kMinusZero, FE_DOWNWARD},
  };
  for (const auto& c : cases) {
    const RoundingMode mode(c.mode);
    EXPECT_EQ(red_bits(read(c.picture.image, c.geometry, c.sampler, c.point, Rounding::native)),
              c.red)
        << "case " << &c - cases.data();
  }
}

TEST(ReferenceWide, OnlyTheDoubleStrideRunBlendsRawCodes) {
  // The width is even, so every row is 300, 100 and so on. Lane 0 at 1.8 blends columns 1 and 2
  // with weight 0.3, which is code 160 in each case; only the last bit tells which form was used.
  const Picture stripes({10, 8, 1}, {300, 100});
  struct Case {
    Lanes x, y;
    Path path;
    uint32_t red;
  };
  // Columns two apart in one row make the double-stride run. One lane in another row, a spacing of
  // one, or a lane outside each lead to a different path.
  const std::vector<Case> cases = {
      {{1.8F, 3.8F, 5.8F, 7.8F}, same(2.5F), Path::double_stride_run, 0x3B2000A0},
      {{1.8F, 3.8F, 5.8F, 7.8F}, {2.5F, 2.5F, 2.5F, 3.5F}, Path::gather, 0x3B20009F},
      {{1.8F, 2.8F, 3.8F, 4.8F}, same(2.5F), Path::unit_stride_run, 0x3B20009F},
      {{1.8F, 3.8F, 5.8F, -5.0F}, same(2.5F), Path::masked_gather, 0x3B20009F},
  };
  for (const auto& c : cases) {
    const Four four = read4_2d(stripes.image, kLinearBorder, c.x, c.y, Rounding::native);
    EXPECT_EQ(four.path, c.path) << "case " << &c - cases.data();
    EXPECT_EQ(red_bits(four.pixels[0]), c.red) << "case " << &c - cases.data();
  }
}

TEST(ReferenceWide, FarLaneIsNanWhereItsAxisIsBlended) {
  const Picture picture({8, 1, 1}, {1000});
  struct Case {
    Sampler sampler;
    Lanes x;
    Rounding rounding;
    uint32_t red;
  };
  // Lane 0 is the far one, and its neighbours matter. With native rounding, centres such as 2.5
  // need no blend along x and it stays 0, but a single 2.3 makes the axis blend and brings in its
  // NaN weight. By conversion, infinity gives NaN even among centres, while the finite -3e9 gives
  // 0.
  const std::vector<Case> cases = {
      {kLinearBorder, {kInf, 2.5F, 3.5F, 4.5F}, Rounding::native, 0},
      {kLinearBorder, {kInf, 2.3F, 3.5F, 4.5F}, Rounding::native, kAnyNan},
      {kLinearBorder, {kInf, 2.5F, 3.5F, 4.5F}, Rounding::by_conversion, kAnyNan},
      {kLinearBorder, same(-3e9F), Rounding::by_conversion, 0},
      {kLinearRepeat, same(kInf), Rounding::native, kAnyNan},
      {{Address::mirrored, true, true}, same(kNan), Rounding::native, kAnyNan},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(red_bits(read4_2d(picture.image, c.sampler, c.x, same(0.5F), c.rounding).pixels[0]),
              c.red)
        << "case " << &c - cases.data();
  }
}

TEST(ReferenceWide, TrilinearBlendKeepsBorderWeights) {
  // Only the corner texel is lit. At 0.0 it has half the weight along each axis, which makes 1/8;
  // at 0.75 it has three quarters, which makes 27/64.
  const Picture cube({2, 2, 2}, {65535, 0, 0, 0, 0, 0, 0, 0});
  const Lanes s = {0.0F, 0.75F, 3e9F, kInf};
  const Four four = read4_3d(cube.image, kLinearBorder, s, s, s, Rounding::native);
  EXPECT_EQ(four.path, Path::masked_gather);
  EXPECT_EQ(four.pixels[0], (Pixel{0.125F}));
  EXPECT_EQ(four.pixels[1], (Pixel{27.0F / 64}));
  EXPECT_EQ(red_bits(four.pixels[2]), 0U);
  EXPECT_EQ(red_bits(four.pixels[3]), kAnyNan);

  const Four unchecked = read4_3d(cube.image, kLinearNone, s, s, s, Rounding::native);
  // Only lane 1 has all its taps inside, so it alone has a defined result. The lanes left out of
  // the braces are empty as well.
  EXPECT_EQ(unchecked.pixels, (decltype(four.pixels){std::nullopt, four.pixels[1]}));
}

}  // namespace
}  // namespace reference
