// Which trap stands in which slot, and how a table is filled. Everything here has internal linkage,
// so each table gets traps of its own.
#pragma once

#include "sampling/entry_points.h"
#include "unorm16_rgba/tables.h"

namespace unorm16_rgba {
namespace {

// The name is the only report of the reason. Without the label Clang would mangle it.
#define UNORM16_TRAP(reason)                                    \
  inline void reason() asm("__illegal_sampler_mode__" #reason); \
  inline void reason() { __builtin_trap(); }

UNORM16_TRAP(clamp_repeat_must_use_normalized_coords)
UNORM16_TRAP(clamp_mirrored_repeat_must_use_normalized_coords)
UNORM16_TRAP(unknown_address_mode)
UNORM16_TRAP(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)
UNORM16_TRAP(unknown_filter_mode)
UNORM16_TRAP(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
UNORM16_TRAP(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
UNORM16_TRAP(unknown_mip_mode)
UNORM16_TRAP(integer_coords_may_not_use_clamp_repeat)
UNORM16_TRAP(integer_coords_may_not_use_clamp_mirrored_repeat)
UNORM16_TRAP(integer_coords_may_not_use_normalized_coords)
UNORM16_TRAP(integer_coords_must_use_nearest_filter_mode)
UNORM16_TRAP(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

// Each rule gives the first trap that applies, or null for a legal sampler.
constexpr Slot unsupported_mode_trap(SamplerIndex s) {
  switch (s.mip_mode) {
    case MipMode::none: break;
    case MipMode::linear: return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
    case MipMode::anisotropic: return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
    case MipMode::unknown: return unknown_mip_mode;
  }
  if (s.filter_mode == FilterMode::anisotropic) {
    return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
  }
  if (s.filter_mode == FilterMode::unknown) return unknown_filter_mode;
  return s.address_mode > AddressMode::clamp_mirrored_repeat ? unknown_address_mode : nullptr;
}

constexpr Slot float_coordinate_trap(SamplerIndex s) {
  if (s.normalized_coords) return nullptr;
  if (s.address_mode == AddressMode::clamp_repeat) return clamp_repeat_must_use_normalized_coords;
  if (s.address_mode == AddressMode::clamp_mirrored_repeat) {
    return clamp_mirrored_repeat_must_use_normalized_coords;
  }
  return nullptr;
}

constexpr Slot integer_coordinate_trap(SamplerIndex s) {
  if (s.address_mode == AddressMode::clamp_repeat) return integer_coords_may_not_use_clamp_repeat;
  if (s.address_mode == AddressMode::clamp_mirrored_repeat) {
    return integer_coords_may_not_use_clamp_mirrored_repeat;
  }
  if (s.normalized_coords) return integer_coords_may_not_use_normalized_coords;
  return s.filter_mode == FilterMode::linear ? integer_coords_must_use_nearest_filter_mode
                                             : nullptr;
}

constexpr Slot integer_result_trap(SamplerIndex s) {
  if (s.filter_mode == FilterMode::nearest) return float_coordinate_trap(s);
  return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
}

template <class Table, class Signature>
constexpr void set_traps(Table& table, SamplerBlock<Table, Signature> block,
                         Slot (*kind_trap)(SamplerIndex)) {
  for (size_t slot = 0; slot < kSamplerSlots; ++slot) {
    const Slot trap = unsupported_mode_trap(sampler_at(slot));
    table[block.first_slot + slot] = trap != nullptr ? trap : kind_trap(sampler_at(slot));
  }
}

// These fill `table`, in a function with C linkage. An entry point is known here by its name alone.
#define UNORM16_SET(slot, stem, layout)       \
  {                                           \
    void UNORM16_NAME(stem, layout)();        \
    table[slot] = UNORM16_NAME(stem, layout); \
  }
#define UNORM16_SET_SINGLE(stem, layout) UNORM16_SET(layout::stem.slot, stem, layout)
#define UNORM16_SET_SAMPLER(name, sampler, block, stem, layout) \
  UNORM16_SET(layout::block.first_slot + slot_of(sampler), stem##_##name, layout)
#define UNORM16_SET_BLOCK(SAMPLERS, kind_trap, block, stem, layout) \
  set_traps(table, layout::block, kind_trap);                       \
  SAMPLERS(UNORM16_SET_SAMPLER, block, stem, layout)

#define UNORM16_FLOAT_BLOCK(block, layout) \
  UNORM16_SET_BLOCK(UNORM16_FLOAT_SAMPLERS, float_coordinate_trap, block, block, layout)

// What stands in the tables of both layouts.
#define UNORM16_WIDE_OPERATIONS(layout)               \
  UNORM16_FLOAT_BLOCK(read4_2d_ff, layout)            \
  UNORM16_FLOAT_BLOCK(read8_2d_ff, layout)            \
  UNORM16_FLOAT_BLOCK(read4_3d_ff, layout)            \
  UNORM16_FLOAT_BLOCK(read_array_2d_ff, layout)       \
  UNORM16_SET_SINGLE(write4_2d_fi_clamp_none, layout) \
  UNORM16_SET_SINGLE(write8_2d_fi_clamp_none, layout) \
  UNORM16_SET_SINGLE(write_array_2d_fi_clamp_none, layout)

}  // namespace
}  // namespace unorm16_rgba
