/*
 * Decodes a palette PNG through libpng into a flat array of colour indices and a separate colour
 * table; the indices are never turned into RGB. The header is read first, since its size and depth
 * decide the buffer and the unpacking.
 */
#include "support/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace testsupport {

bool ReadIndexedPng(const std::string& path, Shot& shot, std::string& error) {
  // Palette entries are appended below, so a reused shot must start empty.
  shot = Shot{};
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "no file " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng jumps back here when a later call fails.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "unreadable PNG " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not an indexed PNG " + path;
    return false;
  }
  shot.bit_depth = png_get_bit_depth(png, info);
  // Spreads packed pixels to one byte each: a 640-pixel row at 4 bits grows from 320 bytes to 640.
  if (shot.bit_depth < 8) png_set_packing(png);
  shot.width = static_cast<int>(png_get_image_width(png, info));
  shot.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp plte = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &plte, &count)) {
    for (int i = 0; i < count; ++i)
      shot.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
  }
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(shot.height));
  for (int y = 0; y < shot.height; ++y) {
    // Row y starts at y * width, as At() expects.
    rows[static_cast<std::size_t>(y)] =
        &shot.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width)];
  }
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace testsupport
