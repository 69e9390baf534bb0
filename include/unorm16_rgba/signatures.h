// The types of the entry points. Read4_2d, Read4_3d, Read8 and Write8 carry vectors that travel
// differently with and without AVX: compile their callers with -mavx for the AVX10 tables, and
// without it for the others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "unorm16_rgba/descriptor.h"
#include "unorm16_rgba/vectors.h"

#ifndef __clang__
#error "Entry points return 64-byte vectors in registers, which needs Clang."
#endif

// The default 32-bit convention passes three vectors in registers; entry points take four.
#ifdef __i386__
#define UNORM16_CALL __attribute__((intel_ocl_bicc))
#else
#define UNORM16_CALL
#endif

namespace unorm16_rgba {

// Plain: one R, G, B, A vector for each pixel. Transposed: one vector for each channel.
enum class PixelLayout { plain, transposed };

// Lanes of a point are x, y, then z or the layer. A 1D image is read with y = 0.5.
template <class Pixel, class Point>
using Read = Pixel UNORM16_CALL(const ImageDescriptor*, Point point);

using Read4_2d = f32x16 UNORM16_CALL(const ImageDescriptor*, f32x4 x, f32x4 y);
using Read4_3d = f32x16 UNORM16_CALL(const ImageDescriptor*, f32x4 x, f32x4 y, f32x4 z);

// Plain: pixels 0 to 7. Transposed: R[8], G[8], B[8], A[8]. The caller's block is the hidden first
// argument; it is 16-byte aligned and may lie on the image.
struct ResultBlock {
  std::array<f32x4, 8> vectors;
};
using Read8 = ResultBlock UNORM16_CALL(const ImageDescriptor*, f32x8 x, f32x8 y);

// Element j gets the sample at start + step * (first_sample + j); lanes 2 and 3 of start and step
// are zero. Outputs are 16-byte aligned, readable, apart from the image and from each other, and
// hold sample_count rounded up to a multiple of four. Returns 0.
using ReadSpan = int32_t UNORM16_CALL(const ImageDescriptor*, int32_t first_sample,
                                      size_t sample_count, float* out, f32x4 start, f32x4 step);
using ReadSpanTransposed = int32_t UNORM16_CALL(const ImageDescriptor*, int32_t first_sample,
                                                size_t sample_count, float* out_r, float* out_g,
                                                float* out_b, float* out_a, f32x4 start,
                                                f32x4 step);

// No write checks its coordinates. Integer channels count as signed: a uint of 2^31 or more is 0.
template <class Pixel>
using Write = void UNORM16_CALL(const ImageDescriptor*, Pixel colour, i32x4 point);

// Four or eight adjacent texels from (x, y). In a plain Write8, vector k holds pixels k and k + 4.
using Write4 = void UNORM16_CALL(const ImageDescriptor*, f32x4, f32x4, f32x4, f32x4, i32x4 point);
using Write8 = void UNORM16_CALL(const ImageDescriptor*, f32x8, f32x8, f32x8, f32x8, i32x4 point);

// Exactly pixel_count texels from (x, y). Sources are 16-byte aligned. Returns 1.
using WriteSpan = int32_t UNORM16_CALL(const ImageDescriptor*, ptrdiff_t x, ptrdiff_t y,
                                       size_t pixel_count, const float* src);
using WriteSpanTransposed = int32_t UNORM16_CALL(const ImageDescriptor*, ptrdiff_t x, ptrdiff_t y,
                                                 size_t pixel_count, const float* src_r,
                                                 const float* src_g, const float* src_b,
                                                 const float* src_a);

// STORES NOTHING, reads no argument, and returns 1.
using Write8Span = int32_t UNORM16_CALL();

// Four floats to one texel, both at any alignment.
using ConvertPixel = void UNORM16_CALL(const void* colour, void* texel,
                                       const void* write_constants);

}  // namespace unorm16_rgba
