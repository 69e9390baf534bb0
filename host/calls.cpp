/*
 * Turns each operation into a lookup and a single call: the layout picks the plain or the
 * transposed table, and the sampler, where there is one, picks the entry point in it. Calls that
 * carry vectors wider than 16 bytes go through the WideCalls that match the variant; the others
 * are made directly from here.
 */
#include <bit>

#include "host/plugin.h"
#include "host/wide_calls.h"

namespace unorm16_rgba::host {
namespace {

// Caller and entry point must agree on how wide vectors travel. SSE41 and SSE3 both take the build
// without AVX.
const WideCalls& wide(const Calls& calls) {
  return calls.tables.variant == IsaVariant::AVX10 ? with_avx::kWideCalls : without_avx::kWideCalls;
}

}  // namespace

Floats<16> Calls::read4_2d(SamplerIndex sampler, f32x4 x, f32x4 y) const {
  auto* read = tables.in(layout, plain::read4_2d_ff, transposed::read4_2d_ff, sampler);
  Floats<16> pixels;
  wide(*this).read4_2d(read, image, x, y, pixels.data());
  return pixels;
}

Floats<16> Calls::read4_3d(SamplerIndex sampler, f32x4 x, f32x4 y, f32x4 z) const {
  auto* read = tables.in(layout, plain::read4_3d_ff, transposed::read4_3d_ff, sampler);
  Floats<16> pixels;
  wide(*this).read4_3d(read, image, x, y, z, pixels.data());
  return pixels;
}

Floats<32> Calls::read8_2d(SamplerIndex sampler, Floats<8> x, Floats<8> y) const {
  auto* read = tables.in(layout, plain::read8_2d_ff, transposed::read8_2d_ff, sampler);
  Floats<32> pixels;
  // Eight coordinates fill a 32-byte vector, so x and y go by address too, not just the result.
  wide(*this).read8(read, image, x.data(), y.data(), pixels.data());
  return pixels;
}

int32_t Calls::read_span(SamplerIndex sampler, int32_t first_sample, size_t sample_count,
                         Planes out, f32x4 start, f32x4 step) const {
  // The signatures differ here, so in() cannot serve: plain takes one buffer and ignores out[1] to
  // out[3], transposed takes four.
  if (layout == PixelLayout::plain) {
    return tables.at(plain::read_array_2d_ff, sampler)(image, first_sample, sample_count, out[0],
                                                       start, step);
  }
  return tables.at(transposed::read_array_2d_ff, sampler)(image, first_sample, sample_count, out[0],
                                                          out[1], out[2], out[3], start, step);
}

void Calls::write4(const Floats<16>& colours, i32x4 point) const {
  // Splits by position, whatever the layout: floats 0 to 3 become v0, 4 to 7 become v1.
  const auto [v0, v1, v2, v3] = std::bit_cast<std::array<f32x4, 4>>(colours);
  tables.in(layout, plain::write4_2d_fi_clamp_none, transposed::write4_2d_fi_clamp_none)(
      image, v0, v1, v2, v3, point);
}

void Calls::write8(const Floats<32>& colours, i32x4 point) const {
  auto* write =
      tables.in(layout, plain::write8_2d_fi_clamp_none, transposed::write8_2d_fi_clamp_none);
  wide(*this).write8(write, image, colours.data(), point);
}

int32_t Calls::write_span(ptrdiff_t x, ptrdiff_t y, size_t pixel_count, Planes src) const {
  if (layout == PixelLayout::plain) {
    return tables.at(plain::write_array_2d_fi_clamp_none)(image, x, y, pixel_count, src[0]);
  }
  return tables.at(transposed::write_array_2d_fi_clamp_none)(image, x, y, pixel_count, src[0],
                                                             src[1], src[2], src[3]);
}

}  // namespace unorm16_rgba::host
