/*
 * Adapts each family of entry points to the one Kernel signature, so that a benchmark can run any
 * of them over a line. A kernel looks up its entry point through the job's tables, then walks the
 * line in steps of one, four or eight pixels, while the span kernels pass the whole line in one
 * call. The table at the end gathers the kernels for this build.
 */
#include "bench/kernels.h"

#include <cstring>

namespace unorm16_rgba::bench {
namespace {

// Calls read(x, y, z) for as many samples at a time as Vector has lanes.
template <class Vector, class Reader>
void read_along(Line line, Reader read) {
  constexpr size_t kLanes = sizeof(Vector) / sizeof(float);
  Vector n{};
  for (size_t lane = 0; lane < kLanes; ++lane) n[lane] = static_cast<float>(lane);
  // n holds sample numbers: 0 1 2 3, then 4 5 6 7 with four lanes. Positions are computed from
  // them afresh, so rounding does not build up along the line. The last step is a whole vector
  // too, so a count of 6 would write 8 pixels.
  for (size_t i = 0; i < line.count; i += kLanes, n += static_cast<float>(kLanes)) {
    const auto pixels = read(line.start[0] + line.step[0] * n, line.start[1] + line.step[1] * n,
                             line.start[2] + line.step[2] * n);
    std::memcpy(line.pixels + 4 * i, &pixels, sizeof pixels);
  }
}

template <auto kBlock>
void read_singly(const Job& job, const Line& line) {
  auto* read = job.tables.at(kBlock, job.sampler);
  // Results are stored through f32x4 pointers, so line.pixels must have the alignment of that
  // type.
  auto* pixels = reinterpret_cast<f32x4*>(line.pixels);
  f32x4 point = line.start;
  for (size_t i = 0; i < line.count; ++i, point += line.step) pixels[i] = read(job.image, point);
}

void read4(const Job& job, const Line& line) {
  auto* read = job.tables.in(job.layout, plain::read4_2d_ff, transposed::read4_2d_ff, job.sampler);
  read_along<f32x4>(line, [&](f32x4 x, f32x4 y, f32x4) { return read(job.image, x, y); });
}

void read8(const Job& job, const Line& line) {
  auto* read = job.tables.in(job.layout, plain::read8_2d_ff, transposed::read8_2d_ff, job.sampler);
  read_along<f32x8>(line, [&](f32x8 x, f32x8 y, f32x8) { return read(job.image, x, y); });
}

void read4_3d(const Job& job, const Line& line) {
  auto* read = job.tables.in(job.layout, plain::read4_3d_ff, transposed::read4_3d_ff, job.sampler);
  read_along<f32x4>(line, [&](f32x4 x, f32x4 y, f32x4 z) { return read(job.image, x, y, z); });
}

// Each channel gets a run of line.count floats. For 128 pixels the planes start at floats 0, 128,
// 256 and 384.
host::Planes planes_of(const Line& line) {
  float* first = line.pixels;
  return {first, first + line.count, first + 2 * line.count, first + 3 * line.count};
}

void read_span(const Job& job, const Line& line) {
  host::Calls{job.tables, job.layout, job.image}.read_span(job.sampler, 0, line.count,
                                                           planes_of(line), line.start, line.step);
}

// Truncates, which equals the floor only while the start is not negative.
i32x4 first_texel(const Line& line) { return __builtin_convertvector(line.start, i32x4); }

// Uses the transposed table whatever job.layout says. Adding i32x4{1} moves x alone, as the other
// lanes are zero.
void write(const Job& job, const Line& line) {
  auto* write_pixel = job.tables.at(transposed::write_2d_fi_clamp_none);
  const auto* pixels = reinterpret_cast<const f32x4*>(line.pixels);
  i32x4 at = first_texel(line);
  for (size_t i = 0; i < line.count; ++i, at += i32x4{1}) write_pixel(job.image, pixels[i], at);
}

template <class Vector, auto kPlain, auto kTransposed>
void write_wide(const Job& job, const Line& line) {
  constexpr int32_t kLanes = sizeof(Vector) / sizeof(float);
  auto* write_run = job.tables.in(job.layout, kPlain, kTransposed);
  const auto* v = reinterpret_cast<const Vector*>(line.pixels);
  i32x4 at = first_texel(line);
  // Four vectors hold kLanes pixels of four channels, so v moves by 4 while x moves by kLanes.
  for (size_t i = 0; i < line.count; i += kLanes, v += 4, at += i32x4{kLanes}) {
    write_run(job.image, v[0], v[1], v[2], v[3], at);
  }
}

void write_span(const Job& job, const Line& line) {
  const i32x4 at = first_texel(line);
  host::Calls{job.tables, job.layout, job.image}.write_span(at[0], at[1], line.count,
                                                            planes_of(line));
}

}  // namespace

// The order must match the members of Kernels: they all have one type, so a swap would compile and
// time the wrong family. The namespace must be one that the header declares.
const Kernels UNORM16_BUILD::kKernels = {
    read_singly<transposed::read_2d_ff>,
    read4,
    read8,
    read_span,
    read_singly<transposed::read_3d_ff>,
    read4_3d,
    write,
    write_wide<f32x4, plain::write4_2d_fi_clamp_none, transposed::write4_2d_fi_clamp_none>,
    write_wide<f32x8, plain::write8_2d_fi_clamp_none, transposed::write8_2d_fi_clamp_none>,
    write_span,
};

}  // namespace unorm16_rgba::bench
