// Draws TALMERON's title picture with the program's own graphics layer and writes it as the
// GIF87a stream that the program stores: 625x480 on a 640x480 logical screen, 16 colours, LZW
// minimum code size 4, not interlaced.
//
//   make_title OUT.gif [PREVIEW.png]
//
// PREVIEW.png shows the picture as the program's screen does, in its EGA colours.
#include <gif_lib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless/backend.h"
#include "platform/png_shot.h"
#include "scene.h"
#include "ui/graphics.h"

namespace {

constexpr int kImageWidth = title::kPictureWidth;
constexpr int kImageHeight = title::kPictureHeight;

// The picture's colour table.
constexpr std::array<std::array<uint8_t, 3>, 16> kColourTable = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

bool WriteGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) return false;
  std::array<GifColorType, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {kColourTable[i][0], kColourTable[i][1], kColourTable[i][2]};
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  EGifSetGifVersion(gif, false);
  bool ok = map != nullptr &&
            EGifPutScreenDesc(gif, ui::kScreenWidth, ui::kScreenHeight, 4, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, kImageWidth, kImageHeight, false, nullptr) == GIF_OK;
  std::array<GifPixelType, kImageWidth> row{};
  for (int y = 0; ok && y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x)
      row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(ui::GetPixel(x, y));
    ok = EGifPutLine(gif, row.data(), kImageWidth) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok;
}

// The EGA value the program gives a colour of the table: bit 7 of each component is its
// two-thirds bit, bit 6 its one-third bit.
uint8_t EgaOf(const std::array<uint8_t, 3>& rgb) {
  auto bits = [](uint8_t c) { return c >> 6; };
  const int r = bits(rgb[0]);
  const int g = bits(rgb[1]);
  const int b = bits(rgb[2]);
  return static_cast<uint8_t>(((r & 1) << 5) | ((g & 1) << 4) | ((b & 1) << 3) | ((r >> 1) << 2) |
                              ((g >> 1) << 1) | (b >> 1));
}

bool WritePreview(const std::string& path) {
  platform::Frame frame;
  const auto& pixels = ui::FramePixels();
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * ui::kScreenWidth +
                            static_cast<std::size_t>(x);
      frame.pixels[i] = pixels[i];
    }
  }
  for (std::size_t i = 0; i < kColourTable.size(); ++i) frame.palette[i] = EgaOf(kColourTable[i]);
  return platform::WriteIndexedPng(frame, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_title OUT.gif [PREVIEW.png]\n");
    return 2;
  }
  ui::InitOffscreen();
  title::DrawTitleScene();
  // Written beside its place first, so that a failed run never leaves half a picture there.
  const std::string gif_path = argv[1];
  const std::string partial = gif_path + ".partial";
  std::error_code error;
  const bool written = WriteGif(partial);
  if (written) std::filesystem::rename(partial, gif_path, error);
  if (!written || error) {
    std::filesystem::remove(partial, error);
    std::fprintf(stderr, "make_title: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3 && !WritePreview(argv[2])) {
    std::fprintf(stderr, "make_title: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
