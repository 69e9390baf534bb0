// What every entry point must return, one scalar operation at a time. Shares no code with the
// library. All arithmetic follows the caller's rounding mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reference {

using Pixel = std::array<float, 4>;
using Texel = std::array<uint16_t, 4>;
using Lanes = std::array<float, 4>;
using Point = std::array<float, 3>;

struct Image {
  std::array<int32_t, 3> size;  // width, height, and depth or layer count
  const std::byte* data;
  size_t row_pitch;
  size_t slice_pitch;
};

enum class Address { none, border, edge, repeat, mirrored };

struct Sampler {
  Address address;
  bool normalized;
  bool linear;
};

enum class Geometry { image_1d, image_2d, image_3d, array_1d, array_2d };

// The SSE3 variant has no rounding instruction, which shows in a few results.
enum class Rounding { native, by_conversion };

Pixel decode(Texel texel);
uint16_t encode(float channel);
uint16_t encode(int32_t channel);

// Single pixels. Empty where any result will do: NaN or infinity under the two repeat modes.
std::optional<Pixel> read(const Image& image, Geometry geometry, Sampler sampler, Point point,
                          Rounding rounding);
std::optional<Texel> nearest_texel(const Image& image, Geometry geometry, Sampler sampler,
                                   Point point, Rounding rounding);
Texel texel_at(const Image& image, Geometry geometry, Address address,
               std::array<int32_t, 3> point);

enum class Path { unit_stride_run, double_stride_run, gather, masked_gather };

struct Four {
  std::array<std::optional<Pixel>, 4> pixels;
  Path path;
};

Four read4_2d(const Image& image, Sampler sampler, Lanes x, Lanes y, Rounding rounding);
Four read4_3d(const Image& image, Sampler sampler, Lanes x, Lanes y, Lanes z, Rounding rounding);

struct Span {
  int32_t first_sample;
  size_t sample_count;
  float x0, y0, dx, dy;
};

enum class SpanPath {
  general,
  all_outside,  // the border fill, or a linear span judged wholly outside
  nearest_row,
  constant,
  fixed_weight_row,
  integer_step,
  fixed_row,
};

struct Samples {
  std::vector<std::optional<Pixel>> pixels;  // the count rounded up to four
  SpanPath path;
  // A letter for each group of four: Zero, Replicated, Called (the four-wide read) or Direct.
  std::string groups;
};

Samples read_span(const Image& image, Sampler sampler, const Span& span, bool transposed,
                  Rounding rounding);

}  // namespace reference
