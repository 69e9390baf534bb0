// The scalar rules under every read: conversions, blends, texel loads and per-axis addressing.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/reference/reference.h"

namespace reference {

constexpr float kUnormScale = std::bit_cast<float>(0x37800080U);
constexpr Pixel kBorder = {};

// Both give q when either operand is NaN.
inline float minimum(float p, float q) { return p < q ? p : q; }
inline float maximum(float p, float q) { return p > q ? p : q; }

inline bool fits_int(float v) { return v >= -0x1p31F && v < 0x1p31F; }

inline int32_t truncate(float v) {
  return fits_int(v) ? static_cast<int32_t>(v) : std::numeric_limits<int32_t>::min();
}

inline int32_t wrapping_add(int32_t p, int32_t q) {
  return static_cast<int32_t>(static_cast<uint32_t>(p) + static_cast<uint32_t>(q));
}

// Ignores the rounding mode, unlike std::rint.
inline float round_half_even(float v) {
  const float away = std::round(v);
  return std::fabs(away - v) == 0.5F ? 2.0F * std::round(0.5F * v) : away;
}

inline Pixel lerp(Pixel p, const Pixel& q, float t) {
  for (size_t c = 0; c < p.size(); ++c) p[c] = p[c] + t * (q[c] - p[c]);
  return p;
}

inline Pixel unscaled(Texel texel) {
  Pixel pixel;
  for (size_t c = 0; c < pixel.size(); ++c) pixel[c] = static_cast<float>(int32_t{texel[c]});
  return pixel;
}

inline Pixel scaled(Pixel pixel) {
  for (float& channel : pixel) channel *= kUnormScale;
  return pixel;
}

// Blends the codes and scales afterwards, which rounds differently from blending decoded texels.
inline Pixel raw_lerp(Texel p, Texel q, float t) {
  return scaled(lerp(unscaled(p), unscaled(q), t));
}

inline bool inside(int32_t index, int32_t size) { return index >= 0 && index < size; }

// Gives the border colour outside the image. Slice 0 exists whatever the depth says.
inline Texel load(const Image& image, int32_t i, int32_t j, int32_t k = 0) {
  Texel texel = {};
  if (inside(i, image.size[0]) && inside(j, image.size[1]) &&
      (k == 0 || inside(k, image.size[2]))) {
    const size_t offset = static_cast<size_t>(i) * sizeof texel +
                          static_cast<size_t>(j) * image.row_pitch +
                          static_cast<size_t>(k) * image.slice_pitch;
    std::memcpy(texel.data(), image.data + offset, sizeof texel);
  }
  return texel;
}

// Whether the repeat modes have no texel for this coordinate.
inline bool unfoldable(Sampler sampler, float s) {
  return (sampler.address == Address::repeat || sampler.address == Address::mirrored) &&
         !std::isfinite(s);
}

// What a descriptor holds for an axis: the float nearest to its length, half to even, whatever the
// rounding mode. Above 2^24 texels it can lie on either side of the length.
inline float extent_of(int32_t size) {
  if (size <= 1 << 24) return static_cast<float>(size);  // exact
  const int spacing =
      std::max(static_cast<int>(std::bit_width(static_cast<uint32_t>(size))) - 24, 0);
  const double units = std::ldexp(static_cast<double>(size), -spacing);
  const double away = std::round(units);
  const double even = std::fabs(away - units) == 0.5 ? 2.0 * std::round(0.5 * units) : away;
  return static_cast<float>(std::ldexp(even, spacing));
}

// The coordinate in texels, after the sampler's clamp or fold.
inline float position(Sampler sampler, float s, int32_t size) {
  const float extent = extent_of(size);
  if (sampler.address == Address::edge) {
    s = maximum(minimum(s, sampler.normalized ? 1.0F : extent), 0.0F);
  } else if (sampler.address == Address::repeat) {
    s = s - std::floor(s);
  } else if (sampler.address == Address::mirrored) {
    s = std::fabs(s - 2.0F * round_half_even(0.5F * s));
  }
  return sampler.normalized ? s * extent : s;
}

// Under clamp-to-border the index of an outside coordinate is outside too.
inline int32_t nearest_index(Sampler sampler, float s, int32_t size) {
  const float extent = extent_of(size);
  const float x = position(sampler, s, size);
  switch (sampler.address) {
    case Address::none: return std::min(truncate(minimum(x, extent - 1.0F)), size - 1);
    case Address::border: return x < 0.0F ? -1 : truncate(x);
    case Address::repeat: return x == extent ? 0 : truncate(x);
    default: return std::min(truncate(x), size - 1);
  }
}

struct Taps {
  int32_t first;
  int32_t second;
  float weight;  // of the second

  bool coincide() const { return first == second; }
  bool any_outside() const { return first < 0 || second < 0; }
};

// Skipping is not the same as blending a value with itself: that can turn a zero's sign, and it
// lets a NaN weight through.
Pixel blend(Taps taps, bool skip, auto value_at) {
  const Pixel first = value_at(taps.first);
  return skip ? first : lerp(first, value_at(taps.second), taps.weight);
}

inline Pixel scaled_row(const Image& image, Taps x, bool skip, int32_t j, int32_t k = 0) {
  return blend(x, skip, [&](int32_t i) { return decode(load(image, i, j, k)); });
}

inline Pixel raw_row(const Image& image, Taps x, int32_t j, int32_t k = 0) {
  return raw_lerp(load(image, x.first, j, k), load(image, x.second, j, k), x.weight);
}

// The taps around u, a position less half a texel, before the address mode has its say.
inline Taps taps_around(float u) {
  const float floor = std::floor(u);
  const int32_t first = truncate(floor);
  return {first, wrapping_add(first, floor != u ? 1 : 0), u - floor};
}

inline Taps addressed(Taps taps, Address address, int32_t size) {
  const auto [first, second, weight] = taps;
  const int32_t last = size - 1;
  switch (address) {
    case Address::none: return taps;
    case Address::border: return {first > last ? -1 : first, second > last ? -1 : second, weight};
    case Address::repeat:
      return {first < 0 ? first + size : std::min(first, last),
              second < 0 ? second + size : second % size, weight};
    default: return {std::clamp(first, 0, last), std::min(second, last), weight};
  }
}

// Under clamp-to-border a tap is outside exactly when it is negative.
inline Taps linear_taps(Sampler sampler, float s, int32_t size) {
  return addressed(taps_around(position(sampler, s, size) - 0.5F), sampler.address, size);
}

// Without a rounding instruction, the wide reads give an infinite position two different taps.
inline Taps wide_linear_taps(Sampler sampler, float s, int32_t size, Rounding rounding) {
  Taps taps = linear_taps(sampler, s, size);
  if (rounding == Rounding::by_conversion && std::isinf(position(sampler, s, size) - 0.5F)) {
    taps.second = taps.first + 1;
  }
  return taps;
}

}  // namespace reference
