// What a runtime's compiled kernel would do along one line of an image, by each family of entry
// points and in plain C++.
#pragma once

#include "host/plugin.h"

namespace unorm16_rgba::bench {

struct Line {
  f32x4 start;
  f32x4 step;
  size_t count;   // a multiple of four; of eight for the eight-wide families
  float* pixels;  // read into, or written from
};

struct Job {
  host::Tables tables;
  PixelLayout layout;
  SamplerIndex sampler;
  const ImageDescriptor* image;
};

using Kernel = void (*)(const Job&, const Line&);

struct Kernels {
  Kernel read, read4, read8, read_span, read_3d, read4_3d, write, write4, write8, write_span;
};

namespace with_avx {
extern const Kernels kKernels;
}
namespace without_avx {
extern const Kernels kKernels;
}

// These clamp to the edge, and take only the filter from the sampler.
void baseline_read(const Job& job, const Line& line);
void baseline_read_3d(const Job& job, const Line& line);
void baseline_write(const Job& job, const Line& line);

}  // namespace unorm16_rgba::bench
