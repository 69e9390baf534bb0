/*
 * Reads four points at once from a 2D or 3D image and reports which path the four lanes take
 * together. Each coordinate first becomes a pair of taps on its axis, and the taps of all lanes
 * then decide the path, so one lane can change it for the others. Linear pixels are blended from
 * these taps, while nearest pixels come from the single-pixel read and use the taps for the path
 * alone.
 */
#include "tests/reference/reference.h"
#include "tests/reference/rules.h"

namespace reference {
namespace {

constexpr size_t kLaneCount = 4;

// One axis of all four lanes.
using Axis = std::array<Taps, kLaneCount>;

bool any(const auto& lanes, auto test) { return std::any_of(lanes.begin(), lanes.end(), test); }
bool all(const auto& lanes, auto test) { return std::all_of(lanes.begin(), lanes.end(), test); }

// A nearest texel counts as two coinciding taps, so that both filters share the path choice.
Taps lane_taps(Sampler sampler, float s, int32_t size, Rounding rounding) {
  if (!sampler.linear) {
    const int32_t index = nearest_index(sampler, s, size);
    return addressed({index, index, 0.0F}, sampler.address, size);
  }
  return wide_linear_taps(sampler, s, size, rounding);
}

Axis axis_taps(Sampler sampler, const Lanes& s, int32_t size, Rounding rounding) {
  Axis axis;
  for (size_t n = 0; n < kLaneCount; ++n) axis[n] = lane_taps(sampler, s[n], size, rounding);
  return axis;
}

// One lane whose taps differ makes this false for all four. As bilinear hands the answer to the
// blend of every lane, a pixel can depend on its neighbours and must not be computed from its own
// lane alone.
bool single(const Axis& axis) {
  return all(axis, [](Taps taps) { return taps.coincide(); });
}

// One tap outside in one lane is enough. Address modes other than border do not get this far,
// whatever their taps are.
bool masked(Sampler sampler, const Axis& axis) {
  return sampler.address == Address::border &&
         any(axis, [](Taps taps) { return taps.any_outside(); });
}

// Both taps must advance, so columns clamped at an edge, such as 14, 15, 15, 15, are no run.
// Stride 0 asks for equal taps in all lanes. The wrapping addition avoids signed overflow near the
// ends of int32_t.
bool has_stride(const Axis& axis, int32_t stride) {
  for (size_t n = 1; n < kLaneCount; ++n) {
    if (axis[n].first != wrapping_add(axis[n - 1].first, stride) ||
        axis[n].second != wrapping_add(axis[n - 1].second, stride)) {
      return false;
    }
  }
  return true;
}

// The order matters: a tap outside rules out a run even if the columns would form one, and both
// runs need all lanes in the same rows.
Path path_2d(Sampler sampler, const Axis& columns, const Axis& rows) {
  if (masked(sampler, columns) || masked(sampler, rows)) return Path::masked_gather;
  if (!has_stride(rows, 0)) return Path::gather;
  if (has_stride(columns, 1)) return Path::unit_stride_run;
  // Checking lane 0 suffices, since stride 2 on both taps carries the adjacency to the others.
  // First taps 2, 4, 6, 8 with second taps 3, 5, 7, 9 cover columns 2 to 9 without a gap. Nearest
  // taps coincide, so they fail here and gather.
  const bool adjacent = columns[0].second == wrapping_add(columns[0].first, 1);
  return adjacent && has_stride(columns, 2) ? Path::double_stride_run : Path::gather;
}

bool any_unfoldable(Sampler sampler, const Lanes& lanes) {
  return any(lanes, [&](float s) { return unfoldable(sampler, s); });
}

Pixel bilinear(const Image& image, Path path, const Axis& columns, const Axis& rows, size_t n) {
  // A double-stride run has adjacent column taps in each lane, so single(columns) would be false
  // there and raw_row needs no such flag.
  return blend(rows[n], single(rows), [&](int32_t j) {
    return path == Path::double_stride_run ? raw_row(image, columns[n], j)
                                           : scaled_row(image, columns[n], single(columns), j);
  });
}

Pixel trilinear(const Image& image, Taps x, Taps y, Taps z) {
  return blend(z, false, [&](int32_t k) {
    return blend(y, false, [&](int32_t j) { return scaled_row(image, x, false, j, k); });
  });
}

// In double, because size - 0.5 is no float on a long axis.
bool between_outer_centres(const Image& image, Sampler sampler, const Point& point) {
  for (size_t axis = 0; axis < point.size(); ++axis) {
    const double x = position(sampler, point[axis], image.size[axis]);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. Along
    // 8 texels the range is 0.5 to 7.5, ends included.
    if (!(x >= 0.5 && x <= image.size[axis] - 0.5)) return false;
  }
  return true;
}

}  // namespace

Four read4_2d(const Image& image, Sampler sampler, Lanes x, Lanes y, Rounding rounding) {
  const Axis columns = axis_taps(sampler, x, image.size[0], rounding);
  const Axis rows = axis_taps(sampler, y, image.size[1], rounding);
  // One coordinate that cannot be folded makes the whole call a gather, without consulting the
  // taps.
  const bool folds = !any_unfoldable(sampler, x) && !any_unfoldable(sampler, y);
  Four four = {{}, folds ? path_2d(sampler, columns, rows) : Path::gather};
  for (size_t n = 0; n < kLaneCount; ++n) {
    four.pixels[n] = sampler.linear
                         ? bilinear(image, four.path, columns, rows, n)
                         : read(image, Geometry::image_2d, sampler, {x[n], y[n], 0.0F}, rounding);
  }
  return four;
}

Four read4_3d(const Image& image, Sampler sampler, Lanes x, Lanes y, Lanes z, Rounding rounding) {
  const Axis columns = axis_taps(sampler, x, image.size[0], rounding);
  const Axis rows = axis_taps(sampler, y, image.size[1], rounding);
  const Axis slices = axis_taps(sampler, z, image.size[2], rounding);
  const bool outside = masked(sampler, columns) || masked(sampler, rows) || masked(sampler, slices);
  Four four = {{}, outside ? Path::masked_gather : Path::gather};
  for (size_t n = 0; n < kLaneCount; ++n) {
    const Point point = {x[n], y[n], z[n]};
    // A linear read with address mode none beyond the outer centres leaves its pixel empty, which
    // the fixture's same() accepts with any result.
    if (!sampler.linear) {
      four.pixels[n] = read(image, Geometry::image_3d, sampler, point, rounding);
    } else if (sampler.address != Address::none || between_outer_centres(image, sampler, point)) {
      four.pixels[n] = trilinear(image, columns[n], rows[n], slices[n]);
    }
  }
  return four;
}

}  // namespace reference
