// Every write: it stores the reference's texels, and changes no other byte.
#include <cstring>

#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

constexpr int32_t kWidth = 23;

class Writes : public VariantTest {
 protected:
  float channel() {
    // Halfway between two neighbouring codes, where the rounding decides which one is stored: for
    // 7 it is 7.5 / 65535. For 65535 it lies just above 1.
    const float tie = (static_cast<float>(dice_.between(0, 65535)) + 0.5F) / 65535;
    return dice_.pick({dice_.unit(), tie, tie, 3 * dice_.unit() - 1, dice_.extreme(), kNan, 1.0F});
  }

  std::vector<reference::Pixel> colours(size_t count) {
    std::vector<reference::Pixel> pixels(count);
    for (auto& pixel : pixels) pixel = {channel(), channel(), channel(), channel()};
    return pixels;
  }

  // Picks a place where `count` texels fit in the row, with both ends among the choices: for 8
  // texels the last start is 15. The fourth lane gets random bits, which must not change what is
  // written.
  i32x4 place_for(const TestImage& image, size_t count) {
    const int32_t last = kWidth - static_cast<int32_t>(count);
    return i32x4{dice_.pick({0, last, dice_.between(0, last)}), dice_.between(0, image.size(1) - 1),
                 dice_.between(0, image.size(2) - 1), static_cast<int32_t>(dice_.bits())};
  }

  // Runs the write, then puts back what it was meant to change: the image must be as it was.
  template <class Pixel>
  static void expect_run(const TestImage& image, std::byte* run, const std::vector<Pixel>& pixels,
                         const std::function<void()>& write) {
    // The snapshot covers whole open pages, so it sees the padding too. Putting the run back
    // before the comparison means that whatever still differs lies outside it. If a texel is
    // wrong, the ASSERT returns before that and leaves the image changed, so no further trial may
    // use it.
    const auto before = image.snapshot();
    const std::vector<std::byte> old(run, run + pixels.size() * kTexelBytes);
    write();
    for (size_t i = 0; i < pixels.size(); ++i) {
      reference::Texel want;
      reference::Texel got;
      for (size_t c = 0; c < 4; ++c) want[c] = reference::encode(pixels[i][c]);
      std::memcpy(got.data(), run + i * kTexelBytes, kTexelBytes);
      ASSERT_EQ(want, got) << "pixel " << i << " of " << show(pixels);
    }
    std::copy(old.begin(), old.end(), run);
    ASSERT_EQ(std::memcmp(before.data(), image.snapshot().data(), before.size()), 0)
        << "a byte outside the run changed";
  }

  template <class Vector, class Pixel>
  void check_single(const TestImage& image, transposed::Single<Write<Vector>> slot, bool in_3d,
                    Pixel colour) {
    const i32x4 at = place_for(image, 1);
    // A 2D write must land in slice 0 whatever z holds, so z counts here only for a 3D write.
    expect_run(image, image.texel(at[0], at[1], in_3d ? at[2] : 0), std::vector{colour},
               [&] { tables().at(slot)(image.descriptor(), std::bit_cast<Vector>(colour), at); });
  }

  void check_four(const TestImage& image, PixelLayout layout) {
    const auto pixels = colours(4);
    host::Floats<16> floats;
    for (size_t i = 0; i < 16; ++i)
      floats[place_of(layout, 4, i / 4, i % 4)] = pixels[i / 4][i % 4];
    const i32x4 at = place_for(image, 4);
    expect_run(image, image.texel(at[0], at[1]), pixels,
               [&] { calls(layout, image).write4(floats, at); });
  }

  void check_eight(const TestImage& image, PixelLayout layout) {
    const auto pixels = colours(8);
    host::Floats<32> floats;
    for (size_t i = 0; i < 8; ++i) {
      // In the plain layout pixels 0 to 3 take the even positions and 4 to 7 the odd ones, so each
      // eight floats hold pixels i and i + 4. Pixel 5 goes to position 1 * 2 + 1 = 3.
      const size_t position = layout == PixelLayout::plain ? i % 4 * 2 + i / 4 : i;
      for (size_t c = 0; c < 4; ++c) floats[place_of(layout, 8, position, c)] = pixels[i][c];
    }
    const i32x4 at = place_for(image, 8);
    expect_run(image, image.texel(at[0], at[1]), pixels,
               [&] { calls(layout, image).write8(floats, at); });
  }

  void check_span(const TestImage& image, PixelLayout layout) {
    // A count of 0 can be drawn too. x may then be 23, one past the row, and the image must stay
    // as it was.
    const auto count = static_cast<size_t>(dice_.between(0, kWidth));
    const auto pixels = colours(count);
    const bool plain = layout == PixelLayout::plain;
    host::Planes planes;
    // Each source ends at a closed page. Plain pixels get exactly 4 * count floats, so reading one
    // more faults. A transposed plane is rounded up to whole groups of four: with 5 pixels the
    // write may read 8 floats, but no ninth.
    for (size_t c = 0; c < 4; ++c)
      planes[c] = sources_[c].last(plain ? 4 * count : (count + 3) / 4 * 4);
    for (size_t i = 0; i < count; ++i) {
      for (size_t c = 0; c < 4; ++c) (plain ? planes[0][4 * i + c] : planes[c][i]) = pixels[i][c];
    }
    const i32x4 at = place_for(image, count);
    expect_run(image, image.texel(at[0], at[1]), pixels,
               [&] { EXPECT_EQ(calls(layout, image).write_span(at[0], at[1], count, planes), 1); });
  }

  void repeatedly(const std::function<void(const TestImage&)>& check) {
    const auto on_image = [&](const TestImage& image) {
      in_every_rounding_mode([&] {
        for (int trial = 0; trial < 25 && !HasFailure(); ++trial) check(image);
      });
    };
    on_images({{kWidth, 2, 2}}, on_image);
    // The third slice begins 0x1E0000000 bytes after the first, more than a 32-bit address space
    // can hold.
    if (sizeof(void*) == 8) on_image(TestImage({kWidth, 2, 3}, Placement::far_apart, dice_));
  }

  std::array<GuardedFloats, 4> sources_ = {GuardedFloats(128), GuardedFloats(128),
                                           GuardedFloats(128), GuardedFloats(128)};
};

TEST_P(Writes, SinglePixels) {
  const auto integers = [&] {
    std::array<int32_t, 4> colour;
    for (int32_t& c : colour) {
      // The same int32_t values are drawn for the ii and the ui slots, and both are held to the
      // same encode, so for -1 or INT32_MIN the two must store equal texels.
      c = dice_.pick({dice_.between(0, 65535), static_cast<int32_t>(dice_.bits()), -1, 32768, 65535,
                      65536, INT32_MIN, INT32_MAX});
    }
    return colour;
  };
  repeatedly([&](const TestImage& image) {
    check_single<f32x4>(image, transposed::write_2d_fi_clamp_none, false, colours(1)[0]);
    check_single<f32x4>(image, transposed::write_3d_fi_clamp_none, true, colours(1)[0]);
    check_single<i32x4>(image, transposed::write_2d_ii_clamp_none, false, integers());
    check_single<i32x4>(image, transposed::write_3d_ii_clamp_none, true, integers());
    check_single<i32x4>(image, transposed::write_2d_ui_clamp_none, false, integers());
    check_single<i32x4>(image, transposed::write_3d_ui_clamp_none, true, integers());
  });
}

TEST_P(Writes, ConvertPixelAtAnyAlignment) {
  repeatedly([&](const TestImage& image) {
    const auto pixels = colours(1);
    std::array<std::byte, 32> source;
    // Offsets 0 to 15 give every position within 16 bytes, and 15 + 16 bytes still fit in the 32.
    std::byte* colour = source.data() + dice_.between(0, 15);
    std::memcpy(colour, pixels.data(), sizeof pixels[0]);
    // The target may begin up to 7 bytes into texel 1. It then runs on into texel 2, which is
    // still inside the row.
    std::byte* texel = image.texel(1, 0) + dice_.between(0, 7);
    expect_run(image, texel, pixels, [&] {
      tables().at(transposed::convert_pixel)(colour, texel, image.descriptor()->write_constants);
    });
  });
}

TEST_P(Writes, FourAndEightPixels) {
  for (const PixelLayout layout : kLayouts) {
    SCOPED_TRACE(show(layout));
    repeatedly([&](const TestImage& image) { check_four(image, layout); });
    repeatedly([&](const TestImage& image) { check_eight(image, layout); });
  }
}

// One channel in seven is NaN, and must store 0 whatever the run's alignment and length.
TEST_P(Writes, Spans) {
  for (const PixelLayout layout : kLayouts) {
    SCOPED_TRACE(show(layout));
    repeatedly([&](const TestImage& image) { check_span(image, layout); });
  }
  // This slot is called without arguments and must return 1, the value that write_span gives as
  // well.
  EXPECT_EQ(tables().at(transposed::write8_array_2d_fi_clamp_none)(), 1);
}

FOR_EVERY_VARIANT(Writes);

}  // namespace
}  // namespace unorm16_rgba::test
