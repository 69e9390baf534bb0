/*
 * Works out in plain scalar code what reading or encoding a single pixel must give, for the tests
 * to compare with. A read first turns away points that cannot be folded, then either decodes the
 * nearest texel or blends linearly, slices over rows over columns. Whether codes are scaled before
 * or after the blend along x changes the last bit, so the linear functions pass that choice down
 * with the taps. Integer coordinates take a way of their own through texel_at. Rounding follows
 * the floating-point mode in force, except where native rounding of a layer is asked for.
 */
#include "tests/reference/reference.h"
#include "tests/reference/rules.h"

namespace reference {
namespace {

bool is_array(Geometry geometry) {
  return geometry == Geometry::array_1d || geometry == Geometry::array_2d;
}

// The axes that the sampler applies to, which an array's layer is not among.
size_t sampled_axes(Geometry geometry) { return geometry == Geometry::image_3d ? 3 : 2; }

// An array's layer is left out, so it may hold anything. The y of a 1D image does count, as two
// axes are sampled there.
bool any_unfoldable(Geometry geometry, Sampler sampler, const Point& point) {
  return std::any_of(point.begin(), point.begin() + sampled_axes(geometry),
                     [&](float s) { return unfoldable(sampler, s); });
}

// Zero unless the image is an array.
int32_t layer(const Image& image, Geometry geometry, float r, Rounding rounding) {
  if (!is_array(geometry)) return 0;
  const int32_t count = image.size[2];
  const float whole = rounding == Rounding::native ? round_half_even(r) : std::nearbyint(r);
  // Clamped while still a float, so an infinity is never converted to an integer. NaN ends up at
  // the last layer.
  const float clamped = maximum(minimum(whole, extent_of(count) - 1.0F), 0.0F);
  // Large counts are not exact as floats, so the clamped value may still lie past the last layer.
  return std::min(truncate(clamped), count - 1);
}

// The row is clamped even under a border sampler: -7 gives row 0. The half texel comes off before
// rounding down.
int32_t row_of_1d(const Image& image, Sampler sampler, float y) {
  constexpr Sampler kClamp = {Address::edge, false, false};
  return nearest_index(kClamp, position(sampler, y, image.size[1]) - 0.5F, image.size[1]);
}

Pixel linear_row(const Image& image, Taps x, bool scale_first, int32_t j, int32_t k) {
  return scale_first || x.coincide() ? scaled_row(image, x, x.coincide(), j, k)
                                     : raw_row(image, x, j, k);
}

Pixel linear_border_1d(const Image& image, Taps x, int32_t j, int32_t k) {
  // Returned before any blending, so a NaN weight cannot get into the result.
  if (x.first < 0 && x.second < 0) return kBorder;
  return linear_row(image, x, x.any_outside(), j, k);
}

Pixel linear(const Image& image, Geometry geometry, Address address, Taps x, Taps y, Taps z) {
  // Border taps such as 3 and -1 also run backwards, so the order of the taps shows a wrap only
  // under repeat.
  const bool wraps = address == Address::repeat && x.second < x.first;
  const bool scale_first = wraps || x.any_outside() || y.any_outside() || z.any_outside();
  // Only a 3D read still skips the second row when its columns wrap.
  const bool single_row = y.coincide() && (!wraps || geometry == Geometry::image_3d);
  return blend(z, z.coincide(), [&](int32_t k) {
    // An outside slice is border before y is looked at, so a NaN weight along y does not reach it.
    if (k < 0) return kBorder;
    return blend(y, single_row, [&](int32_t j) {
      return j < 0 ? kBorder : linear_row(image, x, scale_first, j, k);
    });
  });
}

Pixel read_linear(const Image& image, Geometry geometry, Sampler sampler, Point point,
                  Rounding rounding) {
  const auto taps = [&](size_t axis) {
    return linear_taps(sampler, point[axis], image.size[axis]);
  };
  const int32_t k = layer(image, geometry, point[2], rounding);
  if (sampler.address == Address::border && geometry == Geometry::image_1d) {
    return linear_border_1d(image, taps(0), row_of_1d(image, sampler, point[1]), k);
  }
  if (sampler.address == Address::border && geometry == Geometry::array_1d) {
    return linear_border_1d(image, taps(0), 0, k);
  }
  // Two equal taps with no weight make the blend over z read just the one layer.
  const Taps z = geometry == Geometry::image_3d ? taps(2) : Taps{k, k, 0.0F};
  return linear(image, geometry, sampler.address, taps(0), taps(1), z);
}

}  // namespace

Pixel decode(Texel texel) { return scaled(unscaled(texel)); }

uint16_t encode(float channel) {
  if (std::isnan(channel)) return 0;
  // Only the upper limit is applied here. Negative values go on to the integer overload: -0.1
  // becomes about -6554 and is clamped to 0.
  return encode(truncate(std::nearbyint(minimum(channel, 1.0F) * 65535.0F)));
}

uint16_t encode(int32_t channel) { return static_cast<uint16_t>(std::clamp(channel, 0, 65535)); }

std::optional<Pixel> read(const Image& image, Geometry geometry, Sampler sampler, Point point,
                          Rounding rounding) {
  if (any_unfoldable(geometry, sampler, point)) return std::nullopt;
  // The dereference is sound because nearest_texel turns away exactly the points already turned
  // away above.
  return sampler.linear ? read_linear(image, geometry, sampler, point, rounding)
                        : decode(*nearest_texel(image, geometry, sampler, point, rounding));
}

std::optional<Texel> nearest_texel(const Image& image, Geometry geometry, Sampler sampler,
                                   Point point, Rounding rounding) {
  if (any_unfoldable(geometry, sampler, point)) return std::nullopt;
  // The third index starts as the layer, and the loop replaces it only for a 3D image.
  std::array<int32_t, 3> index = {0, 0, layer(image, geometry, point[2], rounding)};
  for (size_t axis = 0; axis < sampled_axes(geometry); ++axis) {
    index[axis] = nearest_index(sampler, point[axis], image.size[axis]);
  }
  return load(image, index[0], index[1], index[2]);
}

// A layer is clamped under any address mode. The other axes are clamped only for edge, and
// otherwise go to load as they are.
Texel texel_at(const Image& image, Geometry geometry, Address address,
               std::array<int32_t, 3> point) {
  const auto clamped = [&](size_t axis) {
    return std::clamp(point[axis], 0, image.size[axis] - 1);
  };
  std::array<int32_t, 3> index = {0, 0, is_array(geometry) ? clamped(2) : 0};
  for (size_t axis = 0; axis < sampled_axes(geometry); ++axis) {
    index[axis] = address == Address::edge ? clamped(axis) : point[axis];
  }
  return load(image, index[0], index[1], index[2]);
}

}  // namespace reference
