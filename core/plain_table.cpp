/*
 * Builds the function table of the plain layout at compile time, under a name for each variant.
 */
#include "core/slot_rule.h"

namespace unorm16_rgba {
extern "C" {

static constexpr FunctionTable plain_table() {
  FunctionTable table{};
  UNORM16_WIDE_OPERATIONS(plain)
  return table;
}

constexpr FunctionTable UNORM16_WITH_VARIANT(__FunctionTable_) = plain_table();

}  // extern "C"
}  // namespace unorm16_rgba
