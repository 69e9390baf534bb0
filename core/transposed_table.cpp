/*
 * Builds the function table of the transposed layout at compile time. Besides the wide operations
 * that both layouts have, it holds the single-pixel reads and writes. Each sampler block is first
 * filled with traps, then the entry points of the legal samplers replace theirs, so the order
 * within a block matters.
 */
#include "core/slot_rule.h"

#define INTEGER_COORDINATE_BLOCK(block) \
  UNORM16_SET_BLOCK(UNORM16_INTEGER_SAMPLERS, integer_coordinate_trap, block, block, transposed)
// Here the coordinates are floats and the result is integer, so only nearest samplers get an entry
// point and linear ones keep a trap.
#define INTEGER_RESULT_BLOCK(block) \
  UNORM16_SET_BLOCK(UNORM16_NEAREST_SAMPLERS, integer_result_trap, block, block, transposed)

#define SINGLE_PIXEL_READS(geometry)                    \
  UNORM16_FLOAT_BLOCK(read_##geometry##_ff, transposed) \
  INTEGER_COORDINATE_BLOCK(read_##geometry##_fi)        \
  INTEGER_COORDINATE_BLOCK(read_##geometry##_ii)        \
  INTEGER_COORDINATE_BLOCK(read_##geometry##_ui)        \
  INTEGER_RESULT_BLOCK(read_##geometry##_if)            \
  INTEGER_RESULT_BLOCK(read_##geometry##_uf)

// A 1D block borrows the 2D entry points, except where y would blend with the border.
#define ONE_DIMENSIONAL_BLOCK(block, borrowed)                                                  \
  UNORM16_SET_BLOCK(UNORM16_FLOAT_SAMPLERS, float_coordinate_trap, block, borrowed, transposed) \
  UNORM16_LINEAR_BORDER_SAMPLERS(UNORM16_SET_SAMPLER, block, block, transposed)

namespace unorm16_rgba {
extern "C" {

// In the 1D blocks the linear border samplers are set last, because they must replace the 2D entry
// points just borrowed for the same slots.
static constexpr FunctionTableTransposed transposed_table() {
  FunctionTableTransposed table{};
  UNORM16_WIDE_OPERATIONS(transposed)
  SINGLE_PIXEL_READS(2d)
  SINGLE_PIXEL_READS(3d)
  SINGLE_PIXEL_READS(2d_arr)
  ONE_DIMENSIONAL_BLOCK(read_1d_ff, read_2d_ff)
  ONE_DIMENSIONAL_BLOCK(read_1d_arr_ff, read_2d_arr_ff)
  UNORM16_SET_SINGLE(write_2d_fi_clamp_none, transposed)
  UNORM16_SET_SINGLE(write_3d_fi_clamp_none, transposed)
  UNORM16_SET_SINGLE(write_2d_ii_clamp_none, transposed)
  UNORM16_SET_SINGLE(write_3d_ii_clamp_none, transposed)
  UNORM16_SET_SINGLE(write_2d_ui_clamp_none, transposed)
  UNORM16_SET_SINGLE(write_3d_ui_clamp_none, transposed)
  UNORM16_SET_SINGLE(convert_pixel, transposed)
  UNORM16_SET_SINGLE(write8_array_2d_fi_clamp_none, transposed)
  return table;
}

constexpr FunctionTableTransposed UNORM16_WITH_VARIANT(__FunctionTableTransposed_) =
    transposed_table();

}  // extern "C"
}  // namespace unorm16_rgba
