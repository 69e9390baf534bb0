// Four-wide 3D reads. Every tap is scaled first and no blend is skipped, so a lane's bits never
// depend on the other lanes.
#include "sampling/entry_points.h"
#include "sampling/reader.h"

namespace unorm16_rgba::inline UNORM16_VARIANT {
namespace {

// The four lanes share one path, so a single marked index sends them all through the masked load.
template <SamplerIndex S, PixelLayout L>
Quad nearest(const Reader<L>& reader, f32x4 x, f32x4 y, f32x4 z) {
  const i32x4 i = nearest_index<S>(x, reader.along(kX));
  const i32x4 j = nearest_index<S>(y, reader.along(kY));
  const i32x4 k = nearest_index<S>(z, reader.along(kZ));
  // A negative index marks a lane outside the image. The OR keeps any sign bit, so one test covers
  // three axes.
  if (has_border(S) && any(i | j | k)) return reader.template texels<true>(i, j, k);
  return reader.template texels<false>(i, j, k);
}

// Blends two bilinear slices by the z weight. The other lanes help choose between the two paths,
// so both must give a lane the same bits.
template <SamplerIndex S, PixelLayout L>
Quad linear(const Reader<L>& reader, f32x4 s, f32x4 t, f32x4 r) {
  // Here even address mode none stays inside. Clamping changes no sample that it allows.
  constexpr SamplerIndex kSafe = S.address_mode == clamp_none ? with_mode(S, clamp_edge) : S;
  const Taps x = linear_taps<kSafe>(s, reader.along(kX));
  const Taps y = linear_taps<kSafe>(t, reader.along(kY));
  const Taps z = linear_taps<kSafe>(r, reader.along(kZ));
  const Quad c = reader.per_pixel(z.weight);

  const bool inside = !has_border(S) || !any(outside(x) | outside(y) | outside(z));
  // The short path derives every other tap from the first, so it needs neighbours on all three
  // axes. If z were clamped to slice 7 of 0..7 for both taps, adding slice_pitch would address
  // slice 8.
  if (inside && all(adjacent(x) & adjacent(y) & adjacent(z))) {
    const Addresses near = addresses(reader.image, x.first, y.first, z.first);
    const Addresses far = moved(near, reader.image.slice_pitch);
    return lerp(reader.squares(near, x.weight, y.weight), reader.squares(far, x.weight, y.weight),
                c);
  }
  // Each slice masks its own lanes: a lane with only its first z tap outside blends zero with real
  // texels.
  const auto slice = [&](i32x4 k) { return reader.template bilinear<has_border(S)>(x, y, {}, k); };
  return lerp(slice(z.first), slice(z.second), c);
}

template <SamplerIndex S, PixelLayout L>
f32x16 read4(const ImageDescriptor* descriptor, f32x4 x, f32x4 y, f32x4 z) {
  // The conditional needs one pointer type, so both filters must keep the same signature.
  constexpr auto kFilter = is_linear(S) ? linear<S, L> : nearest<S, L>;
  return Lanes<L>::result(kFilter(Reader<L>(descriptor), x, y, z));
}

}  // namespace

// Sampler and layout become template arguments here, so no entry point tests them at run time.
#define READ4(name, sampler, layout)                                 \
  UNORM16_ENTRY(f32x16, read4_3d_ff_##name, layout)                  \
  (const ImageDescriptor* descriptor, f32x4 x, f32x4 y, f32x4 z) {   \
    return read4<sampler, PixelLayout::layout>(descriptor, x, y, z); \
  }

UNORM16_FLOAT_SAMPLERS(READ4, plain)
UNORM16_FLOAT_SAMPLERS(READ4, transposed)

}  // namespace unorm16_rgba::inline UNORM16_VARIANT
