// usage: demo OUTPUT.png
// Samples a small test card, rotated and enlarged, under every address mode and both filters.
#include <png.h>

#include <cmath>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "host/plugin.h"

namespace unorm16_rgba::host {
namespace {

constexpr int kCard = 12;   // texels along a side of the test card
constexpr int kTile = 160;  // pixels along a side of a tile
constexpr int kGap = 8;

struct Column {
  AddressMode mode;
  const char* name;
  float view;  // the tile's side, in widths of the card
};

// Nothing bounds the taps of a linear read under clamp_none, so its view has to fit. Turned by
// 0.35 radians, a square of side 0.65 reaches 0.325 * (0.94 + 0.34) = 0.42 from the centre. In
// texels that is about 1 to 11 of 12, which keeps even the second tap on the card.
constexpr std::array<Column, 5> kColumns = {{
    {AddressMode::clamp_none, "none, on a view that stays inside", 0.65F},
    {AddressMode::clamp, "clamp to border", 2.0F},
    {AddressMode::clamp_edge, "clamp to edge", 2.0F},
    {AddressMode::clamp_repeat, "repeat", 2.8F},
    {AddressMode::clamp_mirrored_repeat, "mirrored repeat", 2.8F},
}};
constexpr std::array kRows = {FilterMode::nearest, FilterMode::linear};

// Starts out white.
struct Picture {
  int width;
  int height;
  // Member order matters: the buffer's length comes from width and height, and descriptor then
  // stores the buffer's address. Resizing channels, or copying a Picture, would leave a descriptor
  // that points at another buffer.
  std::vector<uint16_t> channels =
      std::vector<uint16_t>(4 * static_cast<size_t>(width * height), 0xFFFF);
  ImageDescriptor descriptor = describe(channels.data(), {width, height});
};

// A white F, which shows any flip, on a chequered ramp of colour.
f32x4 card_colour(int x, int y) {
  const bool stem = x >= 3 && x <= 4 && y >= 2 && y <= 9;
  const bool bars = x >= 3 && ((y >= 2 && y <= 3 && x <= 8) || (y >= 5 && y <= 6 && x <= 7));
  if (stem || bars) return f32x4{1, 1, 1, 1};
  // Divides by 11, not 12, so that the last column reaches exactly 1. Blue then falls from 1 to
  // 0.2, and no channel leaves the range 0 to 1.
  const float across = static_cast<float>(x) / (kCard - 1);
  const float down = static_cast<float>(y) / (kCard - 1);
  const float shade = (x + y) % 2 == 0 ? 1.0F : 0.7F;
  return f32x4{across * shade, (0.2F + 0.6F * down) * shade, (1 - 0.8F * across) * shade, 1};
}

void paint_card(const Tables& tables, const Picture& card) {
  // The layout concerns vectors and not memory, so texels written through the transposed table can
  // be read through the plain one in draw_tile.
  auto* write = tables.at(transposed::write_2d_fi_clamp_none);
  for (int y = 0; y < kCard; ++y) {
    for (int x = 0; x < kCard; ++x) write(&card.descriptor, card_colour(x, y), i32x4{x, y});
  }
}

// Each row of a tile is one span read and one span write.
void draw_tile(const Tables& tables, const Picture& card, const Picture& sheet, size_t column,
               size_t row) {
  // Normalized coordinates, since the two repeat modes have no entry points without them. The card
  // spans 0 to 1 on both axes.
  const SamplerIndex sampler{kColumns[column].mode, true, kRows[row]};
  auto* read = tables.at(plain::read_array_2d_ff, sampler);
  auto* write = tables.at(plain::write_array_2d_fi_clamp_none);

  const float angle = -0.35F;
  // The step from one pixel to the next. A view of 2 gives 2 / 160 = 0.0125 card widths, or 0.15
  // texels, so a texel is nearly 7 pixels wide.
  const f32x4 across = f32x4{std::cos(angle), std::sin(angle)} * (kColumns[column].view / kTile);
  // A quarter turn of across with the same length, which keeps the pixels square because the card
  // is square.
  const f32x4 down = {-across[1], across[0]};
  const f32x4 centre = {0.5F, 0.5F};
  // Column 1 starts at 8 + 1 * 168 = 176.
  const auto left = static_cast<ptrdiff_t>(kGap + column * (kTile + kGap));
  const auto top = static_cast<ptrdiff_t>(kGap + row * (kTile + kGap));
  alignas(16) Floats<size_t{4} * kTile> pixels;
  for (int y = 0; y < kTile; ++y) {
    // Computed afresh from y, so that rounding errors do not add up down the tile. Row 80 passes
    // through the centre of the card.
    const f32x4 middle_of_row = centre + down * (static_cast<float>(y) - 0.5F * kTile);
    // Sample 0 lies at middle_of_row, so the span covers samples -80 to 79.
    read(&card.descriptor, -kTile / 2, kTile, pixels.data(), middle_of_row, across);
    write(&sheet.descriptor, left, top + y, kTile, pixels.data());
  }
}

// Without alpha, so that the border colour shows as black.
void save(const Picture& picture, const std::string& path) {
  std::vector<uint8_t> rgb;
  for (size_t i = 0; i < picture.channels.size(); ++i) {
    // Drops each fourth channel and keeps the high byte of the others: 0xFFFF becomes 255.
    if (i % 4 != 3) rgb.push_back(static_cast<uint8_t>(picture.channels[i] >> 8));
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(picture.width);
  png.height = static_cast<png_uint_32>(picture.height);
  png.format = PNG_FORMAT_RGB;
  // The zeros tell libpng that no conversion to 8 bits is wanted and that the rows are packed
  // without padding. On failure it leaves its reason in png.message.
  if (png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot write " + path + ": " + png.message);
  }
}

void run_demo(const std::string& path) {
  const Plugin plugin(UNORM16_LIBRARY);
  const Tables tables = plugin.tables();
  std::cout << "Loaded " << UNORM16_LIBRARY << "\nThis processor gets __FunctionTable_"
            << name_of(tables.variant) << " and its transposed twin.\n";

  const Picture card{kCard, kCard};
  // Five columns and two rows give 8 + 5 * 168 = 848 by 8 + 2 * 168 = 344 pixels.
  const Picture sheet{kGap + static_cast<int>(kColumns.size()) * (kTile + kGap),
                      kGap + static_cast<int>(kRows.size()) * (kTile + kGap)};
  paint_card(tables, card);
  for (size_t row = 0; row < kRows.size(); ++row) {
    for (size_t column = 0; column < kColumns.size(); ++column) {
      draw_tile(tables, card, sheet, column, row);
    }
  }
  save(sheet, path);

  std::cout << "Wrote " << path << "\nTop row: nearest filter. Bottom row: linear filter.\n"
            << "Address modes, from left to right:\n";
  for (const Column& column : kColumns) std::cout << "  " << column.name << '\n';
}

}  // namespace
}  // namespace unorm16_rgba::host

int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("usage: demo OUTPUT.png");
  unorm16_rgba::host::run_demo(argv[1]);
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
