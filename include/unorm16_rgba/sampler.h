// A sampler is not an argument: it picks one of the 256 slots of a sampler block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace unorm16_rgba {

enum class AddressMode : uint8_t {
  clamp_none,  // the host keeps every tap inside the image
  clamp,       // to the border colour, which is zero
  clamp_edge,
  clamp_repeat,           // normalized coordinates only
  clamp_mirrored_repeat,  // normalized coordinates only
};

enum class FilterMode : uint8_t { nearest, linear, anisotropic, unknown };  // the last two trap
enum class MipMode : uint8_t { none, linear, anisotropic, unknown };        // all but none trap

inline constexpr size_t kSamplerSlots = 256;

struct SamplerIndex {
  AddressMode address_mode = AddressMode::clamp_none;
  bool normalized_coords = false;
  FilterMode filter_mode = FilterMode::nearest;
  MipMode mip_mode = MipMode::none;
};

// The sampler's place in its block.
constexpr size_t slot_of(SamplerIndex sampler) {
  return static_cast<size_t>(sampler.address_mode) |
         static_cast<size_t>(sampler.normalized_coords) << 3 |
         static_cast<size_t>(sampler.filter_mode) << 4 | static_cast<size_t>(sampler.mip_mode) << 6;
}

constexpr SamplerIndex sampler_at(size_t slot) {
  return {static_cast<AddressMode>(slot & 7), (slot & 8) != 0,
          static_cast<FilterMode>(slot >> 4 & 3), static_cast<MipMode>(slot >> 6 & 3)};
}

}  // namespace unorm16_rgba
