// From colours to texels.
#pragma once

#include "sampling/image.h"
#include "unorm16_rgba/signatures.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {

struct Encoder {
  f32x4 clamp_max;
  f32x4 unorm_max;

  explicit Encoder(const void* write_constants)
      : clamp_max(block_at<WriteConstants>(write_constants).clamp_max),
        unorm_max(block_at<WriteConstants>(write_constants).unorm_max) {}

  // Rounds in the caller's mode. The lower bound comes first, so that NaN becomes 0.
  i32x4 quantize(f32x4 channels) const {
    return round_to_int(min(max(channels, f32x4{}), clamp_max) * unorm_max);
  }

  static i32x4 quantize(i32x4 channels) { return clamp(channels, splat(0xFFFF)); }

  // In one store, so that no other thread can see half a texel. Stored as an integer, the SSE2
  // pack's texel leaves the vector in two halves in 32-bit x86.
  template <class Pixel>
  void store_texel(void* to, Pixel colour) const {
    const i32x4 channels = quantize(colour);
    _mm_storel_pd(static_cast<double*>(to), bits_as<__m128d>(pack_words(channels, channels)));
  }

  // Four adjacent texels, from four pixels or from four channels.
  template <PixelLayout L>
  void store_run(std::byte* to, f32x16 colours) const {
    const i32x4 v0 = quantize(part<0>(colours));
    const i32x4 v1 = quantize(part<1>(colours));
    const i32x4 v2 = quantize(part<2>(colours));
    const i32x4 v3 = quantize(part<3>(colours));
    if constexpr (L == PixelLayout::plain) {
      store(to, pack_words(v0, v1));
      store(to + 2 * kTexelBytes, pack_words(v2, v3));
    } else {
      const u32x4 rg = bits_as<u32x4>(v0) | bits_as<u32x4>(v1) << 16;
      const u32x4 ba = bits_as<u32x4>(v2) | bits_as<u32x4>(v3) << 16;
      store(to, __builtin_shufflevector(rg, ba, 0, 4, 1, 5));  // RG0 BA0 RG1 BA1
      store(to + 2 * kTexelBytes, __builtin_shufflevector(rg, ba, 2, 6, 3, 7));
    }
  }
};

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
