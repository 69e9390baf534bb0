/*
 * Wraps entry points in functions that load wide arguments from floats, make the call and store
 * the result as floats. UNORM16_BUILD names the namespace that receives the table, which keeps the
 * two builds apart at link time.
 */
#include "host/wide_calls.h"

#include <cstring>

namespace unorm16_rgba::host {
namespace {

f32x8 eight(const float* floats) {
  f32x8 vector;
  // Copied, because an array of floats need not have the alignment of a 32-byte vector.
  std::memcpy(&vector, floats, sizeof vector);
  return vector;
}

// The result's type sets the length, so pixels needs room for all of it.
template <class Result>
void keep(float* pixels, const Result& result) {
  std::memcpy(pixels, &result, sizeof result);
}

void read4_2d(Read4_2d* read, const ImageDescriptor* image, f32x4 x, f32x4 y, float* pixels) {
  keep(pixels, read(image, x, y));
}

void read4_3d(Read4_3d* read, const ImageDescriptor* image, f32x4 x, f32x4 y, f32x4 z,
              float* pixels) {
  keep(pixels, read(image, x, y, z));
}

void read8(Read8* read, const ImageDescriptor* image, const float* x, const float* y,
           float* pixels) {
  keep(pixels, read(image, eight(x), eight(y)));
}

void write8(Write8* write, const ImageDescriptor* image, const float* colours, i32x4 point) {
  write(image, eight(colours), eight(colours + 8), eight(colours + 16), eight(colours + 24), point);
}

}  // namespace

const WideCalls UNORM16_BUILD::kWideCalls = {read4_2d, read4_3d, read8, write8};

}  // namespace unorm16_rgba::host
