/*
 * Reads one filtered pixel without the host's helpers: loads the library, looks up a single table
 * by name, fills in a descriptor by hand and calls the entry point that the sampler selects.
 */
#include <dlfcn.h>
#include <unorm16_rgba/tables.h>

#include <cstdio>

using namespace unorm16_rgba;

int main() {
  void* library = dlopen(UNORM16_LIBRARY, RTLD_NOW);
  if (library == nullptr) return std::puts(dlerror()), 1;
  const auto* table = static_cast<const FunctionTableTransposed*>(
      dlsym(library, "__FunctionTableTransposed_SSE3"));  // runs on any processor

  std::array<uint16_t, 8> texels = {65535, 0, 0, 65535, 0, 0, 65535, 65535};  // red, blue
  // The descriptor refers to both blocks, so they must outlive its use.
  const ReadConstants read_constants;
  const WriteConstants write_constants;
  const ImageDescriptor image{.max_index = {1, 0},
                              .size = {2, 1},
                              .row_pitch = sizeof texels,
                              .data = texels.data(),
                              .read_constants = origin_of(read_constants),
                              .write_constants = origin_of(write_constants)};

  const SamplerIndex sampler{AddressMode::clamp_edge, true, FilterMode::linear};
  // In texels x is 0.5 * 2 = 1, midway between the centres at 0.5 and 1.5, so red and blue weigh
  // half each.
  const f32x4 pixel = entry_point(*table, transposed::read_2d_ff, sampler)(&image, f32x4{0.5, 0.5});
  std::printf("%g %g %g %g\n", pixel[0], pixel[1], pixel[2], pixel[3]);  // 0.5 0 0.5 1
}
