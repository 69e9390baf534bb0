// What the host refuses, and what it says.
#include <gmock/gmock.h>

#include <cfenv>

#include "tests/support/fixture.h"

namespace unorm16_rgba::test {
namespace {

// Matches any exception derived from std::exception whose message contains the words.
auto throws(const std::string& words) {
  return testing::ThrowsMessage<std::exception>(testing::HasSubstr(words));
}

TEST(Host, NamesAMissingLibraryOrTable) {
  EXPECT_THAT([] { host::Plugin("/no/such/plug-in.so"); }, throws("/no/such/plug-in.so"));
  EXPECT_THAT([] { host::Plugin("libm.so.6").tables(IsaVariant::SSE3); },
              throws("libm.so.6 has no table __FunctionTable_SSE3"));
}

TEST(Host, RefusesShapesThatBreakTheDescriptor) {
  // A shape is width, height, depth, row pitch and slice pitch. With 8 bytes to a texel, a width
  // of 4 needs a row pitch of 32, and four such rows a slice pitch of 128. In the last case the
  // pitches are derived: 2^20 * 8 * 2^10 is 2^33.
  const std::vector<std::pair<host::ImageShape, std::string>> cases = {
      {{0, 4}, "width 0 must be from 1"},
      {{4, -1}, "height -1 must be from 1"},
      {{4, 4, int64_t{1} << 31}, "depth 2147483648 must be from 1"},
      {{(int64_t{1} << 31) - 64}, "width 2147483584 must be from 1 to 2^31 - 65"},
      {{4, 4, 1, -32}, "row pitch -32 must be from 0"},
      {{4, 4, 1, int64_t{1} << 32}, "row pitch 4294967296 must be from 0"},
      {{4, 4, 1, 31}, "row pitch 31 must be at least 32"},
      {{4, 4, 2, 32, 127}, "slice pitch 127 must be at least 128"},
      {{1 << 20, 1 << 10, 2}, "slice pitch 8589934592 must be from 0"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { host::describe(nullptr, c.first); }, throws(c.second));
  }
}

// Nothing better can stand for a length that a float cannot hold.
TEST(Host, GivesEachAxisTheNearestFloatInAnyRoundingMode) {
  // The first four lengths lie halfway between two floats and go to the one with the even
  // significand: 2^24 + 3 goes up to 2^24 + 4. Just below 2^31 floats are 128 apart, so 2^31 - 65
  // is nearer to 2^31 - 128.
  const std::vector<std::pair<int64_t, float>> cases = {
      {(1 << 24) + 1, 0x1p24F},
      {(1 << 24) + 3, 0x1p24F + 4},
      {(1 << 25) + 2, 0x1p25F},
      {(1 << 25) + 6, 0x1p25F + 8},
      {(int64_t{1} << 31) - 65, 0x1p31F - 128},
  };
  for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const auto& [length, size] : cases) {
      const ImageDescriptor image = host::describe(nullptr, {1, 1, length, 8, 8});
      EXPECT_EQ(image.size[2], size) << length << " in rounding mode " << mode;
      EXPECT_EQ(image.max_index[2], length - 1);
    }
    // The mode belongs to the thread and would otherwise outlast the test.
    std::fesetround(FE_TONEAREST);
  }
}

}  // namespace
}  // namespace unorm16_rgba::test
