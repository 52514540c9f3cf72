// Fixtures for the picture decoder's tests: a sink that keeps the pixels in memory, tiny GIF87a
// streams built from bytes and codes, and giflib as the reference decoder and encoder.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "picture/gif_decoder.h"

namespace picture::testing {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kUnplotted = 0xFF;

// Keeps the first 480 rows of what a decode draws, and every call in order.
class MemorySink final : public PictureSink {
 public:
  static constexpr int kRows = ui::kScreenHeight;

  MemorySink() : pixels(static_cast<std::size_t>(kRowColumns) * kRows, kUnplotted) {}

  void SetAllPalette(const ui::PaletteType& p) override {
    palette = p;
    events.push_back("palette");
  }
  void FillBackground(int colour, int x2, int y2) override {
    events.push_back("bar " + std::to_string(colour) + " " + std::to_string(x2) + " " +
                     std::to_string(y2));
  }
  void PutRow(int y, uint8_t* values, int count) override {
    if (events.empty() || events.back() != "rows") events.push_back("rows");
    rows_drawn = std::max(rows_drawn, y + 1);
    if (y >= kRows) return;
    std::copy(values, values + count,
              pixels.begin() + static_cast<std::ptrdiff_t>(y) * kRowColumns);
  }
  bool EscRead() override {
    checks_at_row.push_back(rows_drawn);
    if (keys.empty()) return false;
    const int key = keys.front();
    keys.pop_front();
    return key == 27;
  }

  uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * kRowColumns + static_cast<std::size_t>(x)];
  }
  // The first `count` pixels in drawing order (row by row, `width` a row).
  Bytes FirstPixels(int width, std::size_t count) const {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i) {
      out.push_back(At(static_cast<int>(i % static_cast<std::size_t>(width)),
                       static_cast<int>(i / static_cast<std::size_t>(width))));
    }
    return out;
  }

  std::vector<uint8_t> pixels;
  ui::PaletteType palette{};
  std::vector<std::string> events;
  std::vector<int> checks_at_row;  // rows finished at each keyboard check
  std::deque<int> keys;            // what the keyboard checks find waiting
  int rows_drawn = 0;              // one past the lowest row drawn
};

// Packs codes of varying width, least significant bit first, as GIF's LZW data lies.
class CodePacker {
 public:
  CodePacker& Put(uint32_t code, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (bit_count_ % 8 == 0) bytes_.push_back(0);
      if ((code >> i) & 1u)
        bytes_.back() = static_cast<uint8_t>(bytes_.back() | (1u << (bit_count_ % 8)));
      ++bit_count_;
    }
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  std::size_t bit_count_ = 0;
};

// A small GIF87a stream; every field can be set to something the decoder must refuse.
struct TinyGif {
  std::string signature = "GIF87a";
  uint16_t width = 4;
  uint16_t height = 1;
  uint16_t left = 0;
  uint16_t top = 0;
  int bits_per_pixel = 2;
  bool global_table = true;
  uint8_t background = 0;
  bool interlaced = false;
  uint8_t min_code_size = 2;
  Bytes data;  // the LZW bytes, cut into sub-blocks by Build

  Bytes Build() const {
    Bytes out(signature.begin(), signature.end());
    auto word = [&out](uint16_t v) {
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    word(width);
    word(height);
    out.push_back(
        static_cast<uint8_t>((global_table ? 0x80 : 0) | 0x30 | ((bits_per_pixel - 1) & 7)));
    out.push_back(background);
    out.push_back(0);
    if (global_table) {
      for (int i = 0; i < (1 << bits_per_pixel); ++i) {
        // Colour i is (i*64, i*32, 255-i*64), held to 0..255.
        out.push_back(static_cast<uint8_t>(std::min(255, i * 64)));
        out.push_back(static_cast<uint8_t>(std::min(255, i * 32)));
        out.push_back(static_cast<uint8_t>(255 - std::min(255, i * 64)));
      }
    }
    out.push_back(0x2C);
    word(left);
    word(top);
    word(width);
    word(height);
    out.push_back(interlaced ? 0x40 : 0x00);
    out.push_back(min_code_size);
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
  }
};

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What giflib's decoder makes of a stream: the first image's indices, row by row.
struct GiflibImage {
  bool ok = false;
  int width = 0;
  int height = 0;
  Bytes indices;
};

inline GiflibImage GiflibDecode(const Bytes& stream) {
  struct Reader {
    const Bytes* bytes;
    std::size_t at;
  } reader{&stream, 0};
  auto read = [](GifFileType* gif, GifByteType* out, int n) -> int {
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(n), r->bytes->size() - r->at);
    std::copy_n(r->bytes->begin() + static_cast<std::ptrdiff_t>(r->at), count, out);
    r->at += count;
    return static_cast<int>(count);
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, read, &error);
  GiflibImage image;
  if (gif == nullptr) return image;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& first = gif->SavedImages[0];
    image.ok = true;
    image.width = first.ImageDesc.Width;
    image.height = first.ImageDesc.Height;
    image.indices.assign(first.RasterBits, first.RasterBits + image.width * image.height);
  }
  DGifCloseFile(gif, &error);
  return image;
}

// giflib's encoder: a GIF87a stream of `indices` (row by row) with a table of 2^bits colours.
inline Bytes GiflibEncode(int width, int height, int bits_per_pixel, const Bytes& indices) {
  Bytes out;
  auto write = [](GifFileType* gif, const GifByteType* in, int n) -> int {
    auto* o = static_cast<Bytes*>(gif->UserData);
    o->insert(o->end(), in, in + n);
    return n;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  if (gif == nullptr) return out;
  std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits_per_pixel);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(i * 16), static_cast<GifByteType>(255 - i * 16), 0};
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  EGifSetGifVersion(gif, false);
  bool ok = EGifPutScreenDesc(gif, width, height, bits_per_pixel, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y) {
    Bytes row(indices.begin() + static_cast<std::ptrdiff_t>(y) * width,
              indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * width);
    ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  if (!ok) out.clear();
  return out;
}

// Pseudo-random colour indices below 2^bits, the same for the same seed.
inline Bytes NoiseIndices(std::size_t count, int bits_per_pixel, uint32_t seed) {
  Bytes out(count);
  uint32_t state = seed;
  for (uint8_t& v : out) {
    state = state * 1664525u + 1013904223u;
    v = static_cast<uint8_t>((state >> 24) & ((1u << bits_per_pixel) - 1));
  }
  return out;
}

}  // namespace picture::testing
