// Span reads: samples at even steps along a line through a 2D image, four at a time.
#include "span/border/border.h"
#include "span/edge/edge.h"
#include "span/nearest_border.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

// Defines the span entry points for the float samplers in both pixel layouts. Each packs its
// arguments into a Span, and read_span picks a specialised reader at compile time, or this loop
// over the four-wide read. Groups are stored whole, so the output needs room for the count rounded
// up to a multiple of four: 5 samples write 8 pixels.
template <SamplerIndex S, PixelLayout L>
void general_loop(const Span<L>& span) {
  for (Cursor<L> cursor{span}; !cursor.done();) cursor.template delegate<S>();
}

template <SamplerIndex S, PixelLayout L>
int32_t read_span(const Span<L>& span) {
  // The paths may count on at least one sample; with none, last_sample() would come before
  // first_sample.
  if (span.sample_count == 0) return 0;
  if constexpr (slot_of(S) == slot_of(edge::kSampler)) {
    edge::read_span(span);
  } else if constexpr (slot_of(S) == slot_of(border::kSampler)) {
    border::read_span(span);
  } else if constexpr (has_border(S) && !is_linear(S)) {
    read_nearest_border_span<S>(span);
  } else {
    general_loop<S>(span);
  }
  return 0;
}

}  // namespace

#define READ_SPAN(name, sampler, layout, planes, ...)                                         \
  UNORM16_ENTRY(int32_t, read_array_2d_ff_##name, layout)                                     \
  (const ImageDescriptor* descriptor, int32_t first_sample, size_t sample_count, __VA_ARGS__, \
   f32x4 start, f32x4 step) {                                                                 \
    return read_span<sampler, PixelLayout::layout>(                                           \
        {descriptor, first_sample, sample_count, planes, start, step});                       \
  }

// The parentheses around the array keep the commas between its pointers from splitting the macro
// argument.
UNORM16_FLOAT_SAMPLERS(READ_SPAN, plain, (std::array{out}), float* out)
UNORM16_FLOAT_SAMPLERS(READ_SPAN, transposed, (std::array{out_r, out_g, out_b, out_a}),
                       float* out_r, float* out_g, float* out_b, float* out_a)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
