// Screenshots as 8-bit indexed PNGs: the pixel values are the frame's colour indices, so a test
// compares them exactly; PLTE holds the palette now in force.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/png_shot.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The libpng part; no C++ object with a destructor may live here, since libpng leaves by
// longjmp on an error.
bool WritePng(std::FILE* out, const Frame& frame, const std::array<png_color, 16>& plte) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, kFrameWidth, kFrameHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
  png_write_info(png, info);
  for (int y = 0; y < kFrameHeight; ++y) {
    png_write_row(png, frame.pixels.data() + static_cast<std::size_t>(y) * kFrameWidth);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteIndexedPng(const Frame& frame, const std::string& path) {
  std::array<png_color, 16> plte{};
  for (std::size_t i = 0; i < plte.size(); ++i) {
    const uint32_t rgb = EgaToRgb(frame.palette[i]);
    plte[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                        static_cast<png_byte>(rgb)};
  }
  File out(std::fopen(path.c_str(), "wb"));
  if (!out) return false;
  const bool written = WritePng(out.get(), frame, plte);
  const bool closed = std::fclose(out.release()) == 0;
  // Half a picture is no shot.
  if (!(written && closed)) std::remove(path.c_str());
  return written && closed;
}

}  // namespace platform
