// Reads the indexed PNG screenshots that the headless backend writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Shot {
  int width = 0;
  int height = 0;
  int bit_depth = 0;                            // as stored
  std::vector<uint8_t> pixels;                  // colour indices, row by row
  std::vector<std::array<uint8_t, 3>> palette;  // PLTE
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Loads an 8-bit (or packed) palette PNG; false with `error` set when it cannot.
bool ReadIndexedPng(const std::string& path, Shot& shot, std::string& error);

}  // namespace testsupport
