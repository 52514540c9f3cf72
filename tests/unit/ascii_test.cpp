// ASCII case and hex digits: only a to z and A to Z have a case, whatever the locale, and only
// 0-9, a-f and A-F are hex digits.
#include <gtest/gtest.h>

#include "base/ascii.h"

namespace unit {
namespace {

TEST(AsciiTest, OnlyTheTwentySixLettersHaveACase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"SMITH.PLT", "smith.plt", true}, {"Az", "aZ", true},
      {"@[`{", "`{@[", false},  // one bit apart from letters, but no letters
      {"\xC4", "\xE4", false},  // Latin-1 A and a with diaeresis: bytes, not letters
      {"smith", "smit", false},         {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
  EXPECT_EQ(base::AsciiUpper("a-z\xE4@`{"), "A-Z\xE4@`{");
  EXPECT_EQ(base::AsciiLower("A-Z\xC4@[`"), "a-z\xC4@[`");
}

TEST(AsciiTest, HexDigitValues) {
  const struct {
    char c;
    int value;
  } cases[] = {
      {'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', -1},
      {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1},
  };
  for (const auto& c : cases) EXPECT_EQ(base::HexDigitValue(c.c), c.value) << c.c;
}

}  // namespace
}  // namespace unit
