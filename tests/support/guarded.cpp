/*
 * Builds images and float arrays in reserved address space where only chosen pages are open, so
 * that a stray access faults. A TestImage turns its size and placement into pitches, reserves the
 * extent they give, then opens and fills its texels through Reservation::open. The descriptor and
 * the reference's view are both made from the same data pointer and shape, so library and
 * reference look at the same texels. Each filled range is remembered as whole pages, which lets a
 * snapshot cover the padding around the texels.
 */
#include "tests/support/guarded.h"

#include <sys/mman.h>

#include <cstring>
#include <ostream>
#include <stdexcept>

namespace unorm16_rgba::test {
namespace {

constexpr size_t kPage = 4096;
constexpr size_t kDenseEnd = 1024;  // texels

size_t whole_pages(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

host::ImageShape shape_for(Size size, Placement placement) {
  const auto [width, height, depth] = size;
  const int64_t row = width * int64_t{kTexelBytes};
  // The extra page leaves at least one closed page between two rows. A row of 23 texels has 184
  // bytes, so its pitch is 8192.
  const auto paged = static_cast<int64_t>(whole_pages(static_cast<size_t>(row)) + kPage);
  switch (placement) {
    case Placement::unaligned: return {width, height, depth, row + 11, (row + 11) * height + 5};
    case Placement::dense: return {width, height, depth};
    case Placement::far_apart: return {width, height, depth, 0x9000'0000, 0xF000'0000};
    default: return {width, height, depth, paged, paged * (height + 1)};
  }
}

size_t offset_of(const host::ImageShape& shape, int64_t x, int64_t y, int64_t z) {
  return static_cast<size_t>(x * int64_t{kTexelBytes} + y * shape.row_pitch +
                             z * shape.slice_pitch);
}

size_t extent_of(const host::ImageShape& shape) {
  return offset_of(shape, shape.width, shape.height - 1, shape.depth - 1);
}

}  // namespace

Reservation::Reservation(size_t bytes) {
  const size_t length = whole_pages(bytes) + 2 * kPage;
  void* mapping =
      mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) throw std::runtime_error("cannot reserve address space");
  mapping_ = {static_cast<std::byte*>(mapping), [length](std::byte* at) { munmap(at, length); }};
}

std::byte* Reservation::open(size_t offset, size_t bytes) const {
  std::byte* at = mapping_.get() + kPage + offset;
  // mprotect needs an address on a page boundary, so the range is widened down to one. For offset
  // 5000 and 100 bytes it starts at 4096 and has 1004 bytes, which opens that whole page.
  if (mprotect(at - offset % kPage, offset % kPage + bytes, PROT_READ | PROT_WRITE) != 0) {
    throw std::runtime_error("cannot open pages");
  }
  return at;
}

GuardedFloats::GuardedFloats(size_t capacity) : reservation_(capacity * sizeof(float)) {
  const size_t bytes = whole_pages(capacity * sizeof(float));
  end_ = reinterpret_cast<float*>(reservation_.open(0, bytes) + bytes);
}

TestImage::TestImage(Size size, Placement placement, Dice& dice)
    : shape_(shape_for(size, placement)), reservation_(extent_of(shape_)) {
  const size_t extent = extent_of(shape_);
  // Shifts the image so that its last texel ends at the closed page. Where the pitches are whole
  // pages, the other rows then end at a page's end too. A single row of 184 bytes gets a lead of
  // 3912.
  const size_t lead = placement == Placement::rows_after_guard ? 0 : whole_pages(extent) - extent;
  if (placement == Placement::dense) {
    reservation_.open(lead, extent);
    open_texels(lead, kDenseEnd, dice);
    open_texels(lead + extent - kDenseEnd * kTexelBytes, kDenseEnd, dice);
  } else {
    for (int64_t row = 0; row < shape_.height * shape_.depth; ++row) {
      open_texels(lead + offset_of(shape_, 0, row % shape_.height, row / shape_.height),
                  static_cast<size_t>(shape_.width), dice);
    }
  }
  std::byte* data = reservation_.open(lead, kTexelBytes);
  descriptor_ = host::describe(data, shape_);
  view_ = {size, data, static_cast<size_t>(shape_.row_pitch),
           static_cast<size_t>(shape_.slice_pitch)};
}

void TestImage::open_texels(size_t offset, size_t count, Dice& dice) {
  std::byte* at = reservation_.open(offset, count * kTexelBytes);
  // Rows that share a page record it more than once. A snapshot then repeats those bytes, but in
  // the same order each time, so two snapshots still compare.
  open_pages_.emplace_back(at - offset % kPage, whole_pages(offset % kPage + count * kTexelBytes));
  for (size_t channel = 0; channel < 4 * count; ++channel) {
    const auto code =
        static_cast<uint16_t>(dice.one_in(3) ? dice.pick({0, 0, 65535}) : dice.between(0, 65535));
    std::memcpy(at + 2 * channel, &code, sizeof code);
  }
}

std::byte* TestImage::texel(int32_t x, int32_t y, int32_t z) const {
  return static_cast<std::byte*>(descriptor_.data) + offset_of(shape_, x, y, z);
}

void TestImage::set(int32_t x, int32_t y, reference::Texel channels) const {
  std::memcpy(texel(x, y), channels.data(), kTexelBytes);
}

std::vector<std::byte> TestImage::snapshot() const {
  std::vector<std::byte> bytes;
  for (const auto& [first, count] : open_pages_) bytes.insert(bytes.end(), first, first + count);
  return bytes;
}

std::ostream& operator<<(std::ostream& out, const TestImage& image) {
  return out << image.size(0) << " x " << image.size(1) << " x " << image.size(2)
             << " image, row pitch " << image.view().row_pitch;
}

}  // namespace unorm16_rgba::test
