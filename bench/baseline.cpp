// One pixel and one channel at a time, as a runtime would do it without the plug-in.
#include <algorithm>

#include "bench/kernels.h"

namespace unorm16_rgba::bench {
namespace {

using Colour = std::array<float, 4>;

// Written out because std::floor is a library call on SSE2, which would flatter the plug-in.
int32_t floor_to_int(float v) {
  // The cast drops the fraction towards zero, which is one too high for a negative fraction. For
  // -0.3 it gives 0, and as -0.3 < 0 the result becomes -1. The value must fit in an int32_t.
  const auto whole = static_cast<int32_t>(v);
  return v < static_cast<float>(whole) ? whole - 1 : whole;
}

// Indices outside the image clamp to its first or last texel, so callers may pass -1 or one past
// the end. The strides are 64-bit, so the product is too and a large image does not overflow it.
int64_t offset_along(const ImageDescriptor& image, int axis, int32_t index) {
  const std::array<int64_t, 3> strides = {kTexelBytes, image.row_pitch, image.slice_pitch};
  return std::clamp<int32_t>(index, 0, image.max_index[axis]) * strides[static_cast<size_t>(axis)];
}

uint16_t* channels_at(const ImageDescriptor& image, int64_t offset) {
  return reinterpret_cast<uint16_t*>(static_cast<std::byte*>(image.data) + offset);
}

// Filters along kAxis and every axis below it.
template <int kAxis, bool kLinear>
[[gnu::always_inline]] inline Colour sample(const ImageDescriptor& image, f32x4 point,
                                            int64_t offset) {
  Colour colour;
  if constexpr (kAxis < 0) {
    const uint16_t* channels = channels_at(image, offset);
    for (size_t c = 0; c < 4; ++c) colour[c] = static_cast<float>(channels[c]) * (1.0F / 65535);
  } else {
    // Texel centres lie at half positions. A linear read at 2.75 gives u = 2.25, so index 2 and
    // weight 0.25: three quarters of texel 2 and one quarter of texel 3.
    const float u = kLinear ? point[kAxis] - 0.5F : point[kAxis];
    const int32_t index = floor_to_int(u);
    colour = sample<kAxis - 1, kLinear>(image, point, offset + offset_along(image, kAxis, index));
    if (!kLinear) return colour;
    // Past the edge, index + 1 clamps to the same texel as index, and the blend then leaves the
    // colour as it is.
    const Colour next =
        sample<kAxis - 1, kLinear>(image, point, offset + offset_along(image, kAxis, index + 1));
    const float weight = u - static_cast<float>(index);
    for (size_t c = 0; c < 4; ++c) colour[c] += weight * (next[c] - colour[c]);
  }
  return colour;
}

template <int kAxes>
void read_line(const Job& job, const Line& line) {
  const bool linear = job.sampler.filter_mode == FilterMode::linear;
  f32x4 point = line.start;
  for (size_t i = 0; i < line.count; ++i, point += line.step) {
    const Colour colour = linear ? sample<kAxes - 1, true>(*job.image, point, 0)
                                 : sample<kAxes - 1, false>(*job.image, point, 0);
    std::copy(colour.begin(), colour.end(), line.pixels + 4 * i);
  }
}

}  // namespace

void baseline_read(const Job& job, const Line& line) { read_line<2>(job, line); }
void baseline_read_3d(const Job& job, const Line& line) { read_line<3>(job, line); }

// Only the first texel is clamped. The rest follow it in memory and line.step is ignored, so the
// caller must keep the whole run inside the row.
void baseline_write(const Job& job, const Line& line) {
  const ImageDescriptor& image = *job.image;
  uint16_t* channels = channels_at(image, offset_along(image, 0, floor_to_int(line.start[0])) +
                                              offset_along(image, 1, floor_to_int(line.start[1])));
  for (size_t i = 0; i < 4 * line.count; ++i) {
    // Clamping first keeps the result within 16 bits. Adding a half before the floor rounds to
    // nearest: 0.5 scales to 32767.5 and is stored as 32768.
    const float scaled = std::clamp(line.pixels[i], 0.0F, 1.0F) * 65535;
    channels[i] = static_cast<uint16_t>(floor_to_int(scaled + 0.5F));
  }
}

}  // namespace unorm16_rgba::bench
