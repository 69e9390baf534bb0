// Memory that faults on a stray access, and images made of it.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "host/plugin.h"
#include "tests/reference/reference.h"
#include "tests/support/dice.h"

namespace unorm16_rgba::test {

// Address space in which nothing can be touched until it is opened. There is a closed page before
// offset 0 and another after the last page.
class Reservation {
 public:
  explicit Reservation(size_t bytes);

  // Opens the pages that hold those bytes.
  std::byte* open(size_t offset, size_t bytes) const;

 private:
  std::unique_ptr<std::byte, std::function<void(std::byte*)>> mapping_;
};

// An array that ends against a closed page.
class GuardedFloats {
 public:
  explicit GuardedFloats(size_t capacity);
  float* last(size_t count) const { return end_ - count; }

 private:
  Reservation reservation_;
  float* end_;
};

enum class Placement {
  rows_after_guard,   // each row begins where a closed page ends
  rows_before_guard,  // each row ends where a closed page begins
  unaligned,          // odd pitches with a little padding; the last texel meets a closed page
  dense,              // no padding and texels only near both ends: for enormous sizes
  far_apart,          // 64-bit only: a row pitch above 2^31, and slices more than 4 GiB away
};

using Size = std::array<int32_t, 3>;

// Random texels, with many channels at 0 and 65535.
class TestImage {
 public:
  TestImage(Size size, Placement placement, Dice& dice);

  const ImageDescriptor* descriptor() const { return &descriptor_; }
  const reference::Image& view() const { return view_; }
  int32_t size(size_t axis) const { return view_.size[axis]; }
  std::byte* texel(int32_t x, int32_t y, int32_t z = 0) const;
  void set(int32_t x, int32_t y, reference::Texel channels) const;

  // Every byte of every open page.
  std::vector<std::byte> snapshot() const;

 private:
  void open_texels(size_t offset, size_t count, Dice& dice);

  host::ImageShape shape_;
  Reservation reservation_;
  std::vector<std::pair<std::byte*, size_t>> open_pages_;
  ImageDescriptor descriptor_;
  reference::Image view_;
};

std::ostream& operator<<(std::ostream& out, const TestImage& image);

}  // namespace unorm16_rgba::test
