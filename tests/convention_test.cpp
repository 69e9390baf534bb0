// Each distinct signature, called by hand, must do what the typed call does.
#include "tests/support/fixture.h"
#include "tests/support/hand_call.h"

namespace unorm16_rgba::test {
namespace {

constexpr SamplerIndex kLinear{AddressMode::clamp_edge, false, FilterMode::linear};
// All these coordinates are in texels and lie within the 24 by 3 image. The fours repeat the first
// halves of the eights.
constexpr host::Floats<8> kX = {1.3F, 7.9F, 2.2F, 5.6F, 9.1F, 0.7F, 3.4F, 6.8F};
constexpr host::Floats<8> kY = {0.9F, 2.1F, 1.4F, 2.8F, 0.6F, 1.7F, 2.4F, 1.1F};
constexpr f32x4 kFourX = {1.3F, 7.9F, 2.2F, 5.6F};
constexpr f32x4 kFourY = {0.9F, 2.1F, 1.4F, 2.8F};
constexpr i32x4 kPoint = {3, 2, 1, 0};
constexpr Size kSize = {24, 3, 2};

// One array serves both layouts. The quarters of 96 floats start at 0, 24, 48 and 72, while a
// plain call takes just the first pointer and runs on through the array.
template <size_t kCount>
host::Planes planes_in(host::Floats<kCount>& floats) {
  return {floats.data(), &floats[kCount / 4], &floats[kCount / 2], &floats[kCount / 4 * 3]};
}

// Compares bytes, so equal means the same bits, down to the sign of a zero, and the memory needs
// no alignment. At least sizeof(Value) bytes must be readable there.
template <class Value>
bool holds(const void* memory, const Value& value) {
  const auto bytes = std::as_bytes(std::span(&value, 1));
  return std::equal(bytes.begin(), bytes.end(), static_cast<const std::byte*>(memory));
}

void pass_planes(HandCall& call, PixelLayout layout, host::Planes planes) {
  for (size_t p = 0; p < (layout == PixelLayout::plain ? 1U : 4U); ++p) call.pointer(planes[p]);
}

// Sets a call made through HandCall, with its arguments added in the order of the signature,
// beside the typed call of the same table entry. Reads are compared by what they return or store,
// writes by what the two images hold afterwards.
class Convention : public VariantTest {
 protected:
  template <class Place, class... Sampler>
  static HandCall to(Place place, Sampler... sampler) {
    return {tables().at(place, sampler...), GetParam() == IsaVariant::AVX10};
  }

  // The two places may differ in type, and only the one that the layout asks for is looked up.
  template <class Plain, class Transposed, class... Sampler>
  static HandCall in(PixelLayout layout, Plain plain, Transposed transposed, Sampler... sampler) {
    return layout == PixelLayout::plain ? to(plain, sampler...) : to(transposed, sampler...);
  }

  // After an AVX10 call the floats from the fifth on must be four zeros, because stale upper
  // halves can slow down SSE code that runs next. It looks at what the call left behind, so it
  // belongs after run. Other variants are not checked.
  static void expect_upper_halves_clear(const HandCall& call) {
    if (GetParam() != IsaVariant::AVX10) return;
    for (const auto& vector : call.vectors()) {
      EXPECT_EQ(std::count(vector.begin() + 4, vector.end(), 0.0F), 4);
    }
  }

  static void run_span_read(HandCall& call, const TestImage& image, PixelLayout layout,
                            host::Planes out, f32x4 start, f32x4 step) {
    // The cast keeps -2 sign-extended to pointer width. A count of 23 makes five groups of four
    // and leaves three single pixels.
    call.pointer(image.descriptor()).integer(static_cast<uintptr_t>(-2)).integer(23);
    pass_planes(call, layout, out);
    call.vector(&start).vector(&step).run();
  }

  // Writes by hand go to one image and typed writes to its twin. New colours for the next write.
  void expect_twins_alike() {
    EXPECT_TRUE(image_.snapshot() == twin_.snapshot());
    // With fresh colours, a later write to the same texels cannot pass merely because the one
    // before left the right values there.
    for (float& channel : colours_) channel = dice_.unit();
  }

  // Must be declared before image_: members are initialised in order, so this copies the dice
  // before image_ is built with them. Both images then start from dice in the same state.
  Dice twin_dice_ = dice_;
  TestImage image_{kSize, Placement::rows_after_guard, dice_};
  TestImage twin_{kSize, Placement::rows_after_guard, twin_dice_};
  alignas(16) host::Floats<32> colours_{0.1F, 0.2F, 0.3F, 0.4F};
};

TEST_P(Convention, SinglePixelReads) {
  const ImageDescriptor* image = image_.descriptor();
  HandCall floats = to(transposed::read_3d_ff, kLinear);
  floats.pointer(image).vector(&kFourY).run();
  const f32x4 pixel = tables().at(transposed::read_3d_ff, kLinear)(image, kFourY);
  EXPECT_TRUE(holds(floats.vectors().data(), pixel));

  HandCall integers = to(transposed::read_3d_ii, SamplerIndex{});
  integers.pointer(image).vector(&kPoint).run();
  const i32x4 channels = tables().at(transposed::read_3d_ii, SamplerIndex{})(image, kPoint);
  EXPECT_TRUE(holds(integers.vectors().data(), channels));
}

TEST_P(Convention, FourWideReads) {
  for (const PixelLayout layout : kLayouts) {
    HandCall flat = in(layout, plain::read4_2d_ff, transposed::read4_2d_ff, kLinear);
    flat.pointer(image_.descriptor()).vector(&kFourX).vector(&kFourY).run();
    EXPECT_EQ(flat.sixteen_floats(), calls(layout, image_).read4_2d(kLinear, kFourX, kFourY));

    // All four depths lie between the slice centres 0.5 and 1.5, so each lane blends both slices:
    // 0.6 gives taps 0 and 1 with a weight of 0.1.
    const f32x4 z = {0.6F, 1.2F, 0.9F, 1.4F};
    HandCall deep = in(layout, plain::read4_3d_ff, transposed::read4_3d_ff, kLinear);
    deep.pointer(image_.descriptor()).vector(&kFourX).vector(&kFourY).vector(&z).run();
    EXPECT_EQ(deep.sixteen_floats(), calls(layout, image_).read4_3d(kLinear, kFourX, kFourY, z));
  }
}

// The block lies on the very texels that both halves read.
TEST_P(Convention, EightWideReadOntoItsOwnImage) {
  for (const PixelLayout layout : kLayouts) {
    for (const reference::Sampler sampler : samplers()) {
      const TestImage image(kSize, Placement::rows_after_guard, dice_);
      auto x = kX;
      auto y = kY;
      for (float& s : x) s = Dice::in_units(sampler, s, kSize[0]);
      // Brings the rows to between 0.65 and 1.2 texels, so that a linear read blends rows 0 and 1
      // in every lane.
      for (float& t : y) t = Dice::in_units(sampler, 0.5F + t / 4, kSize[1]);
      // The typed read has to come first, since the call by hand overwrites texels that it reads.
      const auto want = calls(layout, image).read8_2d(index_of(sampler), x, y);

      // Eight pixels of four floats take 128 bytes, which are the first 16 texels of row 0. The
      // columns that the lanes read, 0 to 9, are among them.
      const std::byte* block = image.texel(0, 0);
      HandCall call = in(layout, plain::read8_2d_ff, transposed::read8_2d_ff, index_of(sampler));
      call.pointer(block).pointer(image.descriptor()).wide_vector(x.data()).wide_vector(y.data());
      call.run();
      EXPECT_TRUE(holds(block, want)) << show(sampler);
      // The result comes back through memory, and the callee must return the address of that
      // block.
      EXPECT_EQ(call.result(), reinterpret_cast<uintptr_t>(block));
      // By the 32-bit convention the callee also pops the hidden block pointer, which is four
      // bytes. On 64-bit the pointer travels in a register and nothing is popped.
      EXPECT_EQ(call.bytes_popped(), kIs64Bit ? 0U : 4U);
      expect_upper_halves_clear(call);
    }
  }
}

TEST_P(Convention, SpanReads) {
  // Samples -2 to 20 run from 1.5 to 21.3 along x and from 0.6 to 2.8 along y, so they stay within
  // 24 by 3.
  const f32x4 start = {3.3F, 0.8F};
  const f32x4 step = {0.9F, 0.1F};
  for (const PixelLayout layout : kLayouts) {
    // Both arrays start as zeros and are compared whole, so a store past the 23rd pixel shows up
    // in the floats that should stay untouched.
    alignas(16) host::Floats<96> got{};
    alignas(16) host::Floats<96> want{};
    HandCall call = in(layout, plain::read_array_2d_ff, transposed::read_array_2d_ff, kLinear);
    run_span_read(call, image_, layout, planes_in(got), start, step);
    EXPECT_EQ(static_cast<int32_t>(call.result()),
              calls(layout, image_).read_span(kLinear, -2, 23, planes_in(want), start, step));
    EXPECT_EQ(got, want);
    expect_upper_halves_clear(call);
  }
}

// Spans go deepest: they have the largest frames, and they call the other reads.
TEST_P(Convention, NoCallNeedsFourKilobytesOfStack) {
  if (__has_feature(address_sanitizer)) GTEST_SKIP() << "the sanitizer pads every frame";
  alignas(16) host::Floats<96> out;
  for (const PixelLayout layout : kLayouts) {
    for (const reference::Sampler sampler : samplers()) {
      // Without an address mode the coordinates must lie inside, and these do not: with a step of
      // 1.5, sample 20 is at 36.7 in a row of 24.
      if (sampler.address == reference::Address::none) continue;
      // Whole and fractional steps, along a row, standing still and slanting, because the span
      // code chooses its path by the step.
      for (const f32x4 step :
           {f32x4{1, 0}, f32x4{0, 0}, f32x4{1, 1}, f32x4{1.5F, 0}, f32x4{1.5F, 0.1F}}) {
        HandCall call =
            in(layout, plain::read_array_2d_ff, transposed::read_array_2d_ff, index_of(sampler));
        run_span_read(call, image_, layout, planes_in(out), f32x4{6.7F, 0.8F}, step);
        EXPECT_LT(call.stack_used(), 4096U) << show(sampler);
      }
    }
  }
}

TEST_P(Convention, SinglePixelWriteAndConversion) {
  to(transposed::write_3d_fi_clamp_none)
      .pointer(image_.descriptor())
      .vector(&colours_)
      .vector(&kPoint)
      .run();
  const f32x4 colour = {colours_[0], colours_[1], colours_[2], colours_[3]};
  tables().at(transposed::write_3d_fi_clamp_none)(twin_.descriptor(), colour, kPoint);
  expect_twins_alike();

  const void* constants = image_.descriptor()->write_constants;
  to(transposed::convert_pixel)
      .pointer(&colours_)
      .pointer(image_.texel(1, 1))
      .pointer(constants)
      .run();
  tables().at(transposed::convert_pixel)(&colours_, twin_.texel(1, 1), constants);
  expect_twins_alike();
}

TEST_P(Convention, WideAndSpanWrites) {
  // Checks that the twins start out equal, and fills all 32 colours, of which only the first four
  // are set to begin with.
  expect_twins_alike();
  for (const PixelLayout layout : kLayouts) {
    HandCall four = in(layout, plain::write4_2d_fi_clamp_none, transposed::write4_2d_fi_clamp_none);
    four.pointer(image_.descriptor());
    for (size_t v = 0; v < 4; ++v) four.vector(&colours_[4 * v]);
    four.vector(&kPoint).run();
    // The first sixteen floats, the same that the four vectors above were loaded from.
    calls(layout, twin_)
        .write4(std::bit_cast<std::array<host::Floats<16>, 2>>(colours_)[0], kPoint);
    expect_twins_alike();

    HandCall eight =
        in(layout, plain::write8_2d_fi_clamp_none, transposed::write8_2d_fi_clamp_none);
    eight.pointer(image_.descriptor());
    for (size_t v = 0; v < 4; ++v) eight.wide_vector(&colours_[8 * v]);
    eight.vector(&kPoint).run();
    calls(layout, twin_).write8(colours_, kPoint);
    expect_upper_halves_clear(eight);
    expect_twins_alike();

    HandCall span =
        in(layout, plain::write_array_2d_fi_clamp_none, transposed::write_array_2d_fi_clamp_none);
    // Seven pixels from column 5 of row 1: one group of four and three single ones, so both loops
    // of the span write run.
    span.pointer(image_.descriptor()).integer(5).integer(1).integer(7);
    pass_planes(span, layout, planes_in(colours_));
    span.run();
    EXPECT_EQ(static_cast<int32_t>(span.result()),
              calls(layout, twin_).write_span(5, 1, 7, planes_in(colours_)));
    expect_twins_alike();
  }
}

FOR_EVERY_VARIANT(Convention);

}  // namespace
}  // namespace unorm16_rgba::test
