// The legal samplers, and how entry points are named. Each family defines its entry points by
// expanding these lists, and the tables find them by expanding the same lists.
#pragma once

#include "unorm16_rgba/sampler.h"
#include "unorm16_rgba/signatures.h"

// Each list expands X(name, sampler, ...) once for each sampler.
#define UNORM16_FLOAT_SAMPLERS(X, ...)    \
  UNORM16_FILTER(nearest, X, __VA_ARGS__) \
  UNORM16_FILTER(linear, X, __VA_ARGS__)

#define UNORM16_NEAREST_SAMPLERS(X, ...) UNORM16_FILTER(nearest, X, __VA_ARGS__)

#define UNORM16_INTEGER_SAMPLERS(X, ...)                              \
  X(clamp_none, (SamplerIndex{AddressMode::clamp_none}), __VA_ARGS__) \
  X(clamp, (SamplerIndex{AddressMode::clamp}), __VA_ARGS__)           \
  X(clamp_edge, (SamplerIndex{AddressMode::clamp_edge}), __VA_ARGS__)

// The only ones for which a 1D image needs entry points of its own.
#define UNORM16_LINEAR_BORDER_SAMPLERS(X, ...)                 \
  UNORM16_SAMPLER(unnormalized, linear, clamp, X, __VA_ARGS__) \
  UNORM16_SAMPLER(normalized, linear, clamp, X, __VA_ARGS__)

#define UNORM16_FILTER(filter, X, ...)                              \
  UNORM16_SAMPLER(unnormalized, filter, clamp_none, X, __VA_ARGS__) \
  UNORM16_SAMPLER(unnormalized, filter, clamp, X, __VA_ARGS__)      \
  UNORM16_SAMPLER(unnormalized, filter, clamp_edge, X, __VA_ARGS__) \
  UNORM16_SAMPLER(normalized, filter, clamp_none, X, __VA_ARGS__)   \
  UNORM16_SAMPLER(normalized, filter, clamp, X, __VA_ARGS__)        \
  UNORM16_SAMPLER(normalized, filter, clamp_edge, X, __VA_ARGS__)   \
  UNORM16_SAMPLER(normalized, filter, clamp_repeat, X, __VA_ARGS__) \
  UNORM16_SAMPLER(normalized, filter, clamp_mirrored_repeat, X, __VA_ARGS__)

#define UNORM16_SAMPLER(coordinates, filter, address, X, ...)                           \
  X(coordinates##_##filter##_##address,                                                 \
    (SamplerIndex{AddressMode::address, UNORM16_IS_##coordinates, FilterMode::filter}), \
    __VA_ARGS__)
#define UNORM16_IS_unnormalized false
#define UNORM16_IS_normalized true

// __<stem>[_transposed]_unorm16_rgba_<variant>
#define UNORM16_NAME(stem, layout) UNORM16_NAME_##layout(stem)
#define UNORM16_NAME_plain(stem) UNORM16_WITH_VARIANT(__##stem##_unorm16_rgba_)
#define UNORM16_NAME_transposed(stem) UNORM16_WITH_VARIANT(__##stem##_transposed_unorm16_rgba_)
#define UNORM16_WITH_VARIANT(prefix) UNORM16_EXPAND_AND_PASTE(prefix, UNORM16_VARIANT)
#define UNORM16_EXPAND_AND_PASTE(left, right) UNORM16_PASTE(left, right)
#define UNORM16_PASTE(left, right) left##right

// All of an entry point's head that precedes its parameters.
#define UNORM16_ENTRY(Result, stem, layout) \
  extern "C" [[gnu::visibility("hidden")]] Result UNORM16_CALL UNORM16_NAME(stem, layout)
