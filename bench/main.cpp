// Pixels a second for each family of entry points, in each variant and layout, beside plain C++.
// Names read family/what/image/implementation/samples a line/threads.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/kernels.h"

namespace unorm16_rgba::bench {
namespace {

constexpr int64_t kLineLength = 128;
// Sizes the pixel buffer in measure, so no run may ask for a longer line.
constexpr int64_t kLongestSpan = 4096;
constexpr int kManyThreads = 8;

constexpr SamplerIndex kNearest{AddressMode::clamp_edge};
constexpr SamplerIndex kNearestBorder{AddressMode::clamp};
constexpr SamplerIndex kLinear{AddressMode::clamp_edge, false, FilterMode::linear};
constexpr SamplerIndex kLinearBorder{AddressMode::clamp, false, FilterMode::linear};

// Movement per sample in texels; lanes left out are zero. Over 4096 samples kSloped moves about
// four rows down, while kRotated has a length of nearly 1.
constexpr f32x4 kShifted = {1, 0};
constexpr f32x4 kRotated = {0.94F, 0.34F};
constexpr f32x4 kSloped = {0.9F, 0.001F};
constexpr f32x4 kOblique = {0.2F, 0.1F, 0.1F};

struct Picture {
  std::string name;
  std::vector<uint64_t> texels;
  ImageDescriptor descriptor;

  // The descriptor is made from the address of the texels, so texels must be declared before it.
  // The generator has its default seed, which gives the same contents on each run.
  Picture(std::string its_name, const host::ImageShape& shape)
      : name(std::move(its_name)),
        texels(static_cast<size_t>(shape.width * shape.height * shape.depth)),
        descriptor(host::describe(texels.data(), shape)) {
    std::generate(texels.begin(), texels.end(), std::mt19937_64());
  }
};

// Parallel lines that cover the image. Each thread has rows of its own, since some of them write.
std::vector<Line> lines_over(const ImageDescriptor& image, Line line, int thread, int threads) {
  // A line may start only where its whole reach still fits. For 128 kRotated samples on 192 x 192,
  // the reach is 120.32 by 43.52, so x starts at 71 at most and y stays below 148.
  const f32x4 reach = line.step * static_cast<float>(line.count);
  const auto last = __builtin_convertvector(image.size - reach, i32x4);
  std::vector<Line> lines;
  for (int z = 0; z < last[2]; ++z) {
    // One thread's end is computed exactly as the next one's start, so no starting row is left out
    // or shared. With 148 rows and 8 threads, the first takes 0 to 17 and the second 18 to 36.
    for (int y = last[1] * thread / threads; y < last[1] * (thread + 1) / threads; ++y) {
      // The reach is cut to a whole number of texels and must be at least 1, or x would never
      // advance.
      for (int x = 0; x <= last[0]; x += static_cast<int>(reach[0])) {
        // The fractions keep x and y off texel centres, so a linear read with whole steps still
        // has to blend on both axes.
        line.start = __builtin_convertvector(i32x4{x, y, z}, f32x4) + f32x4{0.8F, 0.7F};
        lines.push_back(line);
      }
    }
  }
  return lines;
}

void measure(benchmark::State& state, Kernel kernel, const Job& job, f32x4 step) {
  // Aligned for the eight-wide kernels, which access it as f32x8. The fill gives the writes a
  // defined colour in range.
  alignas(32) host::Floats<4 * kLongestSpan> pixels;
  pixels.fill(0.3F);
  const Line line{{}, step, static_cast<size_t>(state.range(0)), pixels.data()};
  // Lines are worked out before timing starts. There must be at least one for each thread, as the
  // loop reads lines[next] without a check.
  const auto lines = lines_over(*job.image, line, state.thread_index(), state.threads());
  size_t next = 0;
  while (state.KeepRunning()) {
    kernel(job, lines[next]);
    if (++next == lines.size()) next = 0;
  }
  // Counts pixels rather than kernel calls, which makes the reported item rate comparable between
  // families and line lengths.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct Workload {
  std::string name;
  // A member pointer, because the same family is looked up in either with_avx or without_avx,
  // depending on the variant.
  Kernel Kernels::*kernel;
  Kernel baseline;
  SamplerIndex sampler;
  f32x4 step;
};

using Arguments = void (*)(benchmark::internal::Benchmark*);

void one_and_many_threads(benchmark::internal::Benchmark* run) {
  run->Arg(kLineLength)->Threads(1)->Threads(kManyThreads);
}

// Runs 4, 16, 64, 256, 1024 and 4096 samples.
void short_to_long_spans(benchmark::internal::Benchmark* run) {
  for (int64_t length = 4; length <= kLongestSpan; length *= 4) run->Arg(length);
}

void add(const host::Plugin& plugin, const Workload& workload, const Picture& picture,
         Arguments arguments) {
  const auto add_run = [&](const std::string& by, Kernel kernel, host::Tables tables,
                           PixelLayout layout) {
    const std::string name = workload.name + "/" + picture.name + "/" + by;
    const Job job{tables, layout, workload.sampler, &picture.descriptor};
    // The job is copied into the benchmark but still points to the picture's descriptor, so the
    // picture must live until the benchmarks have run. Real time makes the rate of a threaded run
    // count elapsed time.
    benchmark::RegisterBenchmark(name.c_str(), measure, kernel, job, workload.step)
        ->Apply(arguments)
        ->UseRealTime();
  };
  // The baseline never looks at the tables or the layout, so empty ones will do.
  add_run("C++", workload.baseline, {}, PixelLayout::plain);
  for (const IsaVariant variant : host::kVariants) {
    if (!host::runs_here(variant)) continue;
    // How an f32x8 is passed depends on whether AVX is enabled, so the calling kernel must be
    // built to match the variant.
    const Kernels& kernels =
        variant == IsaVariant::AVX10 ? with_avx::kKernels : without_avx::kKernels;
    const Kernel kernel = kernels.*workload.kernel;
    const std::string name = host::name_of(variant);
    // The prefix of the name decides this: single kernels use the transposed table in any case,
    // and a second run would only repeat the first. A new single workload needs the same prefix.
    if (workload.name.starts_with("single")) {
      add_run(name, kernel, plugin.tables(variant), PixelLayout::transposed);
      continue;
    }
    add_run(name + "_plain", kernel, plugin.tables(variant), PixelLayout::plain);
    add_run(name + "_transposed", kernel, plugin.tables(variant), PixelLayout::transposed);
  }
}

// The write rows leave the sampler empty, since no write kernel reads it.
const std::vector<Workload> kFlatWorkloads = {
    {"single/nearest_rotated", &Kernels::read, baseline_read, kNearest, kRotated},
    {"single/linear_rotated", &Kernels::read, baseline_read, kLinear, kRotated},
    {"four/nearest_rotated", &Kernels::read4, baseline_read, kNearest, kRotated},
    {"four/linear_shifted", &Kernels::read4, baseline_read, kLinear, kShifted},
    {"four/linear_rotated", &Kernels::read4, baseline_read, kLinear, kRotated},
    {"eight/linear_rotated", &Kernels::read8, baseline_read, kLinear, kRotated},
    {"span/linear_shifted", &Kernels::read_span, baseline_read, kLinear, kShifted},
    {"span/linear_rotated", &Kernels::read_span, baseline_read, kLinear, kRotated},
    {"span/border_rotated", &Kernels::read_span, baseline_read, kLinearBorder, kRotated},
    {"single/write", &Kernels::write, baseline_write, {}, kShifted},
    {"four/write", &Kernels::write4, baseline_write, {}, kShifted},
    {"eight/write", &Kernels::write8, baseline_write, {}, kShifted},
    {"span/write", &Kernels::write_span, baseline_write, {}, kShifted},
};

const std::vector<Workload> kVolumeWorkloads = {
    {"single/linear_3d", &Kernels::read_3d, baseline_read_3d, kLinear, kOblique},
    {"four/linear_3d", &Kernels::read4_3d, baseline_read_3d, kLinear, kOblique},
};

const std::vector<Workload> kSpanLengthWorkloads = {
    {"span/nearest_shifted", &Kernels::read_span, baseline_read, kNearestBorder, kShifted},
    {"span/linear_shifted", &Kernels::read_span, baseline_read, kLinear, kShifted},
    {"span/linear_sloped", &Kernels::read_span, baseline_read, kLinear, kSloped},
};

// Registration only stores the runs, so the plugin and pictures stay in scope until the last call
// here. At 8 bytes a texel, the small image takes 288 KiB and the large one 128 MiB.
void run_all() {
  const host::Plugin plugin(UNORM16_LIBRARY);
  const Picture small("cached", {192, 192});
  const Picture large("4096x4096", {4096, 4096});
  const Picture volume("cached", {32, 32, 32});
  // Wider than the longest span by 8 texels, so even 4096 samples of kShifted leave room for a
  // start in each row.
  const Picture strip("cached_strip", {kLongestSpan + 8, 8});
  for (const Workload& workload : kFlatWorkloads) {
    add(plugin, workload, small, one_and_many_threads);
    add(plugin, workload, large, one_and_many_threads);
  }
  for (const Workload& workload : kVolumeWorkloads)
    add(plugin, workload, volume, one_and_many_threads);
  for (const Workload& workload : kSpanLengthWorkloads)
    add(plugin, workload, strip, short_to_long_spans);
  benchmark::RunSpecifiedBenchmarks();
}

}  // namespace
}  // namespace unorm16_rgba::bench

int main(int argc, char** argv) {
  // Takes out the flags that the library knows, so it must come before the check for unrecognized
  // ones.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  unorm16_rgba::bench::run_all();
}
