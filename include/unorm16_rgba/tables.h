// The six tables that the plug-in exports, and the place of every operation in them.
#pragma once

#include <array>
#include <cstddef>

#include "unorm16_rgba/constants.h"
#include "unorm16_rgba/sampler.h"
#include "unorm16_rgba/signatures.h"

namespace unorm16_rgba {

// AVX10 is first-generation AVX. SSE3 needs no more than SSE2.
enum class IsaVariant { AVX10, SSE41, SSE3 };

using Slot = void (*)();
using FunctionTable = std::array<Slot, 1027>;
using FunctionTableTransposed = std::array<Slot, 6155>;

// A slot for each SamplerIndex. A forbidden sampler's slot holds a trap named for the reason.
template <class Table, class Signature>
struct SamplerBlock {
  size_t first_slot;
};

template <class Table, class Signature>
struct SingleSlot {
  size_t slot;
};

template <class Table, class Signature>
Signature* entry_point(const Table& table, SamplerBlock<Table, Signature> block,
                       SamplerIndex sampler) {
  return reinterpret_cast<Signature*>(table[block.first_slot + slot_of(sampler)]);
}

template <class Table, class Signature>
Signature* entry_point(const Table& table, SingleSlot<Table, Signature> single) {
  return reinterpret_cast<Signature*>(table[single.slot]);
}

// In a name, "arr" is an image array and "array" a span. The two letters give the pixel's type and
// then the coordinates': f for float, i for int, u for uint.
namespace plain {

template <class Signature>
using Block = SamplerBlock<FunctionTable, Signature>;
template <class Signature>
using Single = SingleSlot<FunctionTable, Signature>;

inline constexpr Block<Read4_2d> read4_2d_ff{0};
inline constexpr Block<Read4_3d> read4_3d_ff{256};
inline constexpr Single<Write4> write4_2d_fi_clamp_none{512};
inline constexpr Block<ReadSpan> read_array_2d_ff{513};
inline constexpr Single<WriteSpan> write_array_2d_fi_clamp_none{769};
inline constexpr Block<Read8> read8_2d_ff{770};
inline constexpr Single<Write8> write8_2d_fi_clamp_none{1026};

}  // namespace plain

// The single-pixel operations stand only here. They take and return RGBA, so they serve any host.
namespace transposed {

template <class Signature>
using Block = SamplerBlock<FunctionTableTransposed, Signature>;
template <class Signature>
using Single = SingleSlot<FunctionTableTransposed, Signature>;

inline constexpr Block<Read<f32x4, f32x4>> read_1d_ff{0};
inline constexpr Block<Read<f32x4, i32x4>> read_2d_fi{256};
inline constexpr Block<Read<f32x4, f32x4>> read_2d_ff{512};
inline constexpr Block<Read4_2d> read4_2d_ff{768};
inline constexpr Block<Read<f32x4, i32x4>> read_3d_fi{1024};
inline constexpr Block<Read<f32x4, f32x4>> read_3d_ff{1280};
inline constexpr Block<Read4_3d> read4_3d_ff{1536};
inline constexpr Block<Read<f32x4, f32x4>> read_1d_arr_ff{1792};
inline constexpr Block<Read<f32x4, i32x4>> read_2d_arr_fi{2048};
inline constexpr Block<Read<f32x4, f32x4>> read_2d_arr_ff{2304};
inline constexpr Single<Write<f32x4>> write_2d_fi_clamp_none{2560};
inline constexpr Single<Write4> write4_2d_fi_clamp_none{2561};
inline constexpr Single<Write<f32x4>> write_3d_fi_clamp_none{2562};
inline constexpr Block<ReadSpanTransposed> read_array_2d_ff{2563};
inline constexpr Single<WriteSpanTransposed> write_array_2d_fi_clamp_none{2819};
inline constexpr Block<Read<i32x4, i32x4>> read_2d_ii{2820};
inline constexpr Block<Read<i32x4, f32x4>> read_2d_if{3076};
inline constexpr Block<Read<i32x4, i32x4>> read_3d_ii{3332};
inline constexpr Block<Read<i32x4, f32x4>> read_3d_if{3588};
inline constexpr Block<Read<i32x4, i32x4>> read_2d_arr_ii{3844};
inline constexpr Block<Read<i32x4, f32x4>> read_2d_arr_if{4100};
inline constexpr Single<Write<i32x4>> write_2d_ii_clamp_none{4356};
inline constexpr Single<Write<i32x4>> write_3d_ii_clamp_none{4357};
inline constexpr Block<Read<i32x4, i32x4>> read_2d_ui{4358};
inline constexpr Block<Read<i32x4, f32x4>> read_2d_uf{4614};
inline constexpr Block<Read<i32x4, i32x4>> read_3d_ui{4870};
inline constexpr Block<Read<i32x4, f32x4>> read_3d_uf{5126};
inline constexpr Block<Read<i32x4, i32x4>> read_2d_arr_ui{5382};
inline constexpr Block<Read<i32x4, f32x4>> read_2d_arr_uf{5638};
inline constexpr Single<Write<i32x4>> write_2d_ui_clamp_none{5894};
inline constexpr Single<Write<i32x4>> write_3d_ui_clamp_none{5895};
inline constexpr Single<ConvertPixel> convert_pixel{5896};
inline constexpr Block<Read8> read8_2d_ff{5897};
inline constexpr Single<Write8> write8_2d_fi_clamp_none{6153};
inline constexpr Single<Write8Span> write8_array_2d_fi_clamp_none{6154};  // stores nothing

}  // namespace transposed

#pragma GCC visibility push(default)
extern "C" {
extern const FunctionTable __FunctionTable_AVX10;
extern const FunctionTable __FunctionTable_SSE41;
extern const FunctionTable __FunctionTable_SSE3;
extern const FunctionTableTransposed __FunctionTableTransposed_AVX10;
extern const FunctionTableTransposed __FunctionTableTransposed_SSE41;
extern const FunctionTableTransposed __FunctionTableTransposed_SSE3;
}
#pragma GCC visibility pop

}  // namespace unorm16_rgba
