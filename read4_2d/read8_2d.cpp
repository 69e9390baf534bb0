// An eight-wide read is two four-wide reads, each of which chooses its own path.
#include "read4_2d/read4_2d.h"
#include "simd/lanes.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

template <SamplerIndex S, PixelLayout L>
ResultBlock read8(const ImageDescriptor* descriptor, f32x8 x, f32x8 y) {
  ResultBlock block;
  const f32x16 low = kRead4<S, L>(descriptor, part<0>(x), part<0>(y));
  const f32x16 high = kRead4<S, L>(descriptor, part<1>(x), part<1>(y));
  // The block may lie on the image, but the compiler takes a result to overlap nothing. This empty
  // statement might read the block, so no store to it can be moved up among the loads.
  asm volatile("" : : "r"(&block) : "memory");
  if constexpr (L == PixelLayout::plain) {
    store(block.vectors.data(), low);
    store(block.vectors.data() + 4, high);
  } else {
    store(block.vectors.data(), join(part<0>(low), part<0>(high), part<1>(low), part<1>(high)));
    store(block.vectors.data() + 4, join(part<2>(low), part<2>(high), part<3>(low), part<3>(high)));
  }
  return block;
}

}  // namespace

#define READ8(name, sampler, layout)                              \
  UNORM16_ENTRY(ResultBlock, read8_2d_ff_##name, layout)          \
  (const ImageDescriptor* descriptor, f32x8 x, f32x8 y) {         \
    return read8<sampler, PixelLayout::layout>(descriptor, x, y); \
  }

UNORM16_FLOAT_SAMPLERS(READ8, plain)
UNORM16_FLOAT_SAMPLERS(READ8, transposed)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
