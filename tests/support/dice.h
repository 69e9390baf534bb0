// Seeded inputs that favour the places where a read can go wrong.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>

#include "tests/reference/rules.h"

namespace unorm16_rgba::test {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}

  uint32_t bits() { return static_cast<uint32_t>(engine_()); }
  bool one_in(uint32_t n) { return bits() % n == 0; }

  int32_t between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(bits() % static_cast<uint32_t>(high - low + 1));
  }

  template <class T>
  T pick(std::initializer_list<T> choices) {
    return choices.begin()[bits() % choices.size()];
  }

  // In [0, 1), with every bit of the mantissa in play.
  float unit() { return static_cast<float>(bits() >> 8) * 0x1p-24F; }

  float extreme() {
    if (one_in(4)) return std::bit_cast<float>(bits());
    return pick({1.0F, -1.0F}) * pick({kNan, kInfinity, 0.0F, 1e-8F, 1e-45F, 0x1p23F, 0x1p23F + 1,
                                       0x1p24F, 0x1p27F, 0x1p30F, 0x1p31F, 3e9F, 0x1p32F, 3e38F});
  }

  // In texels: on or near either edge, a texel's border or its centre, or anywhere nearby.
  float position(int32_t size) {
    const int32_t texel = pick({between(-2, 2), size + between(-3, 1), between(0, size - 1)});
    const float near = static_cast<float>(texel) + pick({0.0F, 0.5F, 0.5F, unit(), unit(), unit()});
    return one_in(8) ? std::nextafter(near, pick({kInfinity, -kInfinity})) : near;
  }

  // Any coordinate that the sampler allows.
  float coordinate(reference::Sampler sampler, int32_t size) {
    for (;;) {
      const float s =
          one_in(12) ? extreme() : in_units(sampler, position(size), size) + period(sampler);
      if (allowed(sampler, s, size)) return s;
    }
  }

  float period(reference::Sampler sampler) {
    return sampler.address >= reference::Address::repeat ? pick({0.F, 0.F, 1.F, -1.F, 2.F, -6.F})
                                                         : 0;
  }

  static float in_units(reference::Sampler sampler, float texels, int32_t size) {
    return sampler.normalized ? texels / reference::extent_of(size) : texels;
  }

  // Address mode none trusts its caller, but NaN and positions past the far edge read the last
  // texel.
  static bool allowed(reference::Sampler sampler, float s, int32_t size) {
    if (sampler.address != reference::Address::none) return true;
    const double x = sampler.normalized ? s * reference::extent_of(size) : s;
    if (sampler.linear) return x >= 0.5 && x <= size - 0.5;
    return !(x <= -1);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace unorm16_rgba::test
