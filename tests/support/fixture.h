// One test body runs on every variant. --gtest_random_seed=N gives it other inputs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "host/plugin.h"
#include "tests/support/guarded.h"

namespace unorm16_rgba::test {

inline constexpr std::array kLayouts = {PixelLayout::plain, PixelLayout::transposed};

const host::Plugin& plugin();

// The sixteen that float coordinates allow.
const std::vector<reference::Sampler>& samplers();
SamplerIndex index_of(reference::Sampler sampler);

template <class T>
std::string show(const T& value) {
  return testing::PrintToString(value);
}
std::string show(reference::Sampler sampler);
std::string show(PixelLayout layout);
std::string exactly(std::span<const float> values);

// Bit for bit. Only which NaN it is does not count, and an empty expectation allows anything.
testing::AssertionResult same(const std::optional<reference::Pixel>& want, reference::Pixel got);

// Where a channel of a pixel lies among the floats of `count` pixels.
inline size_t place_of(PixelLayout layout, size_t count, size_t pixel, size_t channel) {
  return layout == PixelLayout::plain ? 4 * pixel + channel : count * channel + pixel;
}

testing::AssertionResult same(std::span<const std::optional<reference::Pixel>> want,
                              PixelLayout layout, std::span<const float> got);

inline f32x4 vector_of(reference::Lanes lanes) { return std::bit_cast<f32x4>(lanes); }

class VariantTest : public testing::TestWithParam<IsaVariant> {
 protected:
  void SetUp() override;

  static host::Tables tables() { return plugin().tables(GetParam()); }
  static host::Calls calls(PixelLayout layout, const TestImage& image) {
    return {tables(), layout, image.descriptor()};
  }
  static reference::Rounding rounding() {
    return GetParam() == IsaVariant::SSE3 ? reference::Rounding::by_conversion
                                          : reference::Rounding::native;
  }

  // Each of these stops at the first failure.
  static void in_every_rounding_mode(const std::function<void()>& check);
  void on_images(std::initializer_list<Size> sizes, const std::function<void(TestImage&)>& check);

  // Axes so long that size - 0.5 rounds or size is no longer the length, and pitches so large
  // that 32-bit offsets would wrap.
  void on_huge_images(size_t axes, const std::function<void(TestImage&)>& check);

  uint32_t seed_ = static_cast<uint32_t>(GTEST_FLAG_GET(random_seed));
  Dice dice_{seed_};

 private:
  testing::ScopedTrace trace_{__FILE__, __LINE__, "seed " + std::to_string(seed_)};
};

#define FOR_EVERY_VARIANT(Suite)                                        \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(host::kVariants), \
                           [](const auto& test) { return host::name_of(test.param); })

}  // namespace unorm16_rgba::test
