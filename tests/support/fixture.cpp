/*
 * Supplies what the tests share: the loaded library, the list of samplers, the comparison with the
 * reference, and the sweeps over images and rounding modes. A test typically passes a check to
 * on_images or on_huge_images, which builds each image and runs the check on it, often wrapped in
 * in_every_rounding_mode. After a failure the sweeps skip the checks that remain, so the output
 * shows the first mismatch and its traces.
 */
#include "tests/support/fixture.h"

#include <cfenv>
#include <sstream>

namespace unorm16_rgba::test {
namespace {

using reference::Address;

void check_image(TestImage image, const std::function<void(TestImage&)>& check) {
  SCOPED_TRACE(image);
  if (!testing::Test::HasFailure()) check(image);
}

}  // namespace

// Loaded on first use and kept until the program ends, so all tests share one instance.
const host::Plugin& plugin() {
  static const host::Plugin loaded(UNORM16_LIBRARY);
  return loaded;
}

const std::vector<reference::Sampler>& samplers() {
  static const auto legal = [] {
    std::vector<reference::Sampler> all;
    for (const bool linear : {false, true}) {
      for (const Address address :
           {Address::none, Address::border, Address::edge, Address::repeat, Address::mirrored}) {
        // Relies on the order of the enum: modes declared before repeat are listed with and
        // without normalized coordinates, the others with normalized ones alone.
        if (address < Address::repeat) all.push_back({address, false, linear});
        all.push_back({address, true, linear});
      }
    }
    return all;
  }();
  return legal;
}

SamplerIndex index_of(reference::Sampler sampler) {
  // The cast needs both enums to number the address modes alike; reordering one would silently
  // select another sampler.
  return {static_cast<AddressMode>(sampler.address), sampler.normalized,
          sampler.linear ? FilterMode::linear : FilterMode::nearest};
}

std::string show(reference::Sampler sampler) {
  return "sampler " + std::to_string(slot_of(index_of(sampler)));
}

std::string show(PixelLayout layout) {
  return layout == PixelLayout::plain ? "plain" : "transposed";
}

std::string exactly(std::span<const float> values) {
  std::ostringstream text;
  for (const float value : values) {
    // The hexadecimal form tells apart neighbouring floats that print alike in decimal: 1 and the
    // next float above it both show as 1.
    text << ' ' << std::hexfloat << value << " (" << std::defaultfloat << value << ')';
  }
  return text.str();
}

// Compares bits, so +0 and -0 differ, but any NaN matches any other. An empty want stands for a
// pixel the reference leaves open, and everything passes.
testing::AssertionResult same(const std::optional<reference::Pixel>& want, reference::Pixel got) {
  const auto alike = [](float p, float q) {
    return std::bit_cast<uint32_t>(p) == std::bit_cast<uint32_t>(q) ||
           (std::isnan(p) && std::isnan(q));
  };
  if (!want || std::equal(got.begin(), got.end(), want->begin(), alike)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "\nwant" << exactly(*want) << "\ngot " << exactly(got);
}

testing::AssertionResult same(std::span<const std::optional<reference::Pixel>> want,
                              PixelLayout layout, std::span<const float> got) {
  // Stops at the first pixel that differs. got is indexed unchecked, so it must hold four floats
  // for each wanted pixel.
  for (size_t i = 0; i < want.size(); ++i) {
    reference::Pixel pixel;
    for (size_t c = 0; c < 4; ++c) pixel[c] = got[place_of(layout, want.size(), i, c)];
    if (auto result = same(want[i], pixel); !result) {
      return result << "\nin " << show(layout) << " pixel " << i;
    }
  }
  return testing::AssertionSuccess();
}

void VariantTest::SetUp() {
  if (!host::runs_here(GetParam())) GTEST_SKIP() << "this processor is too old for the variant";
}

void VariantTest::in_every_rounding_mode(const std::function<void()>& check) {
  for (const auto& [mode, name] : {std::pair{FE_TONEAREST, "rounding to nearest"},
                                   {FE_DOWNWARD, "rounding down"},
                                   {FE_UPWARD, "rounding up"},
                                   {FE_TOWARDZERO, "rounding toward zero"}}) {
    SCOPED_TRACE(name);
    std::fesetround(mode);
    if (!HasFailure()) check();
    // Back to nearest before the next round, so that whatever runs after the check, including the
    // building of later images, is not rounded in a leftover mode.
    std::fesetround(FE_TONEAREST);
  }
}

void VariantTest::on_images(std::initializer_list<Size> sizes,
                            const std::function<void(TestImage&)>& check) {
  // Four sizes make twelve images, each size in three placements.
  for (const Size size : sizes) {
    for (const Placement placement :
         {Placement::rows_after_guard, Placement::rows_before_guard, Placement::unaligned}) {
      check_image({size, placement, dice_}, check);
    }
  }
}

// Just one axis is long, which keeps a row of 2^24 + 4 texels at about 128 MiB. Rounded to
// nearest, 2^24 + 3 becomes 2^24 + 4 as a float and 2^24 + 1 becomes 2^24. Two axes give eight
// such images.
void VariantTest::on_huge_images(size_t axes, const std::function<void(TestImage&)>& check) {
  for (size_t axis = 0; axis < axes; ++axis) {
    // Lengths whose size as a float is exact, lies one past the last texel, or falls short.
    for (const int32_t length : {(1 << 23) + 2, (1 << 24) + 4, (1 << 24) + 3, (1 << 24) + 1}) {
      Size size = {1, 1, 1};
      size[axis] = length;
      check_image({size, Placement::dense, dice_}, check);
    }
  }
  if (sizeof(void*) == 8) {
    check_image({axes == 3 ? Size{9, 2, 3} : Size{19, 6, 1}, Placement::far_apart, dice_}, check);
  }
}

}  // namespace unorm16_rgba::test
