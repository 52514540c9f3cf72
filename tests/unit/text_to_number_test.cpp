#include <gtest/gtest.h>

#include <string>

#include "edit/edit_field.h"

namespace {

struct Case {
  std::string text;
  int32_t narrow;  // an unsigned 16-bit field's result
  int32_t wide;    // a signed 32-bit field's result
};

TEST(TextToNumber, Table) {
  const Case cases[] = {
      // Plain numbers, blanks before them, signs.
      {"0", 0, 0},
      {"12", 12, 12},
      {"   12", 12, 12},
      {"+7", 7, 7},
      {"-7", 0, -7},
      {"-0", 0, 0},
      {"  -42", 0, -42},
      {"007", 7, 7},
      {"65535", 65535, 65535},
      {"65536", 0, 65536},
      {"100000", 0, 100000},
      {"2147483647", 0, 2147483647},
      {"-2147483647", 0, -2147483647},
      // The lowest 32-bit value reads back as itself, so that no field loses it.
      {"-2147483648", 0, INT32_MIN},
      // Hexadecimal after "$", letters in either case.
      {"$1F", 31, 31},
      {"$1f", 31, 31},
      {"-$10", 0, -16},
      {"+$A", 10, 10},
      {"$FFFF", 65535, 65535},
      {"$10000", 0, 65536},
      {"$FFFFFFFF", 0, -1},
      {"$80000000", 0, INT32_MIN},
      {"$000000001", 1, 1},
      // Not numbers: 0 at either width.
      {"", 0, 0},
      {"   ", 0, 0},
      {"+", 0, 0},
      {"-", 0, 0},
      {"$", 0, 0},
      {"-$", 0, 0},
      {"12 ", 0, 0},
      {"1e3", 0, 0},
      {"1 2", 0, 0},
      {"abc", 0, 0},
      {"ALIVE", 0, 0},
      {"$G", 0, 0},
      {"$-1", 0, 0},
      {"+-1", 0, 0},
      {"0x10", 0, 0},
      {"12.5", 0, 0},
      {"\t12", 0, 0},
      {"2147483648", 0, 0},
      {"-2147483649", 0, 0},
      {"99999999999999999999", 0, 0},
      {"$100000000", 0, 0},
      {"$FFFFFFFFFFFFFFFFF", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(edit::TextToNumber(c.text, false), c.narrow);
    EXPECT_EQ(edit::TextToNumber(c.text, true), c.wide);
  }
}

TEST(TextToNumber, ANumbersOwnDecimalTextGivesItBack) {
  for (const int32_t value : {0, 1, 9, 10, 255, 65535}) {
    EXPECT_EQ(edit::TextToNumber(std::to_string(value), false), value);
  }
  for (const int32_t value : {INT32_MIN, -100000, -1, 0, 100000, INT32_MAX}) {
    EXPECT_EQ(edit::TextToNumber(std::to_string(value), true), value);
  }
}

}  // namespace
