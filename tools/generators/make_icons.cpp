// Draws the main screen's emblem with the program's own graphics layer and makes the desktop
// icons from it: RGBA PNGs of the sizes asked for, and a C++ source holding one size as raw
// RGBA for the window icon.
//
//   make_icons OUT_DIR WINDOW_ICON.cpp SIZE...
//
// Each PNG goes to OUT_DIR/SIZExSIZE/apps/talmeron.png (the hicolor theme's layout); the same
// pictures, up to 256 px, go into OUT_DIR/talmeron.ico, the icon of the Windows programs.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/emblem.h"
#include "app/window_icon.h"
#include "platform/backend.h"
#include "ui/graphics.h"

namespace {

constexpr int kSidePx = app::kEmblemSquareSidePx;
constexpr int kLeftPx = app::kEmblemSquareLeftPx;
constexpr int kTopPx = app::kEmblemSquareTopPx;
constexpr int kGround = 7;  // the main screen's grey, which the emblem's fills need around it

struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;  // alpha-premultiplied, 0..1
};
using Image = std::vector<Pixel>;  // side x side, row by row

// The emblem as drawn on the screen; the ground around it becomes transparent. Only ground
// reached from the edge counts, so grey enclosed by the emblem would keep its colour.
Image DrawSource() {
  ui::InitOffscreen();
  ui::SetFillStyle(ui::kSolidFill, kGround);
  ui::Bar(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1);
  app::DrawEmblem();
  ui::PaletteType palette;
  ui::GetPalette(palette);

  std::vector<bool> outside(kSidePx * kSidePx, false);
  std::vector<int> todo;
  auto index_at = [](int x, int y) { return ui::GetPixel(kLeftPx + x, kTopPx + y); };
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSidePx || y >= kSidePx) return;
    const int i = y * kSidePx + x;
    if (outside[i] || index_at(x, y) != kGround) return;
    outside[i] = true;
    todo.push_back(i);
  };
  for (int k = 0; k < kSidePx; ++k) {
    visit(k, 0), visit(k, kSidePx - 1), visit(0, k), visit(kSidePx - 1, k);
  }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % kSidePx;
    const int y = i / kSidePx;
    visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
  }

  Image image(kSidePx * kSidePx);
  for (int i = 0; i < kSidePx * kSidePx; ++i) {
    if (outside[i]) continue;
    const int colour = index_at(i % kSidePx, i / kSidePx);
    const uint32_t rgb = platform::EgaToRgb(static_cast<uint8_t>(palette.colors[colour]));
    image[i] = {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                1.0};
  }
  return image;
}

// How much of source pixel `s` the output pixel `o` covers, measured in source pixels, when
// `from` pixels become `to`.
double Overlap(int o, int s, int from, int to) {
  const double scale = static_cast<double>(from) / to;
  const double lo = std::max(o * scale, static_cast<double>(s));
  const double hi = std::min((o + 1) * scale, static_cast<double>(s + 1));
  return hi > lo ? hi - lo : 0.0;
}

// Area resampling: each output pixel is the mean of the source area it covers. Up and down
// alike, edges stay as sharp as the size allows (at most one blended pixel).
std::vector<uint8_t> Resample(const Image& source, int size) {
  const double scale = static_cast<double>(kSidePx) / size;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      Pixel sum;
      for (int sy = static_cast<int>(oy * scale); sy < kSidePx && sy < (oy + 1) * scale; ++sy) {
        const double wy = Overlap(oy, sy, kSidePx, size);
        for (int sx = static_cast<int>(ox * scale); sx < kSidePx && sx < (ox + 1) * scale; ++sx) {
          const double w = wy * Overlap(ox, sx, kSidePx, size);
          const Pixel& p = source[sy * kSidePx + sx];
          sum.r += w * p.r, sum.g += w * p.g, sum.b += w * p.b, sum.a += w * p.a;
        }
      }
      const double area = scale * scale;
      const double a = sum.a / area;
      auto byte = [](double v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
      };
      uint8_t* out = &rgba[(static_cast<std::size_t>(oy) * size + ox) * 4];
      if (a > 0) {
        out[0] = byte(sum.r / sum.a), out[1] = byte(sum.g / sum.a), out[2] = byte(sum.b / sum.a);
      }
      out[3] = byte(a);
    }
  }
  return rgba;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Written beside its place first, so that a failed run never leaves half a source there.
bool WriteSource(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int size) {
  std::filesystem::path partial = path;
  partial += ".partial";
  std::ofstream out(partial);
  out << "// Made by tools/generators/make_icons from the main screen's emblem; do not edit.\n"
         "#include \"app/window_icon.h\"\n\n"
         "namespace app {\n\n"
         "static_assert(kWindowIconSizePx == "
      << size
      << ");\n"
         "const std::array<std::uint8_t, kWindowIconSizePx * kWindowIconSizePx * 4> kWindowIconRgba = {";
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(rgba[i]) << ',';
  }
  out << "\n};\n\n}  // namespace app\n";
  out.close();
  std::error_code error;
  if (!out.fail()) std::filesystem::rename(partial, path, error);
  if (out.fail() || error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An icon file whose pictures are the PNGs themselves (as Windows reads them since Vista).
bool WriteIco(const std::filesystem::path& path, const std::vector<std::filesystem::path>& pngs,
              const std::vector<int>& sizes) {
  std::vector<std::string> pictures;
  for (const auto& png : pngs) {
    std::ifstream in(png, std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || pictures.back().empty()) return false;
  }
  std::string ico;
  PutLittleEndian(ico, 0, 2);
  PutLittleEndian(ico, 1, 2);  // an icon
  PutLittleEndian(ico, static_cast<uint32_t>(pictures.size()), 2);
  uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const uint32_t side = sizes[i] >= 256 ? 0 : static_cast<uint32_t>(sizes[i]);  // 0 is 256
    PutLittleEndian(ico, side, 1);
    PutLittleEndian(ico, side, 1);
    PutLittleEndian(ico, 0, 2);  // no palette
    PutLittleEndian(ico, 1, 2);  // planes
    PutLittleEndian(ico, 32, 2);
    PutLittleEndian(ico, static_cast<uint32_t>(pictures[i].size()), 4);
    PutLittleEndian(ico, offset, 4);
    offset += static_cast<uint32_t>(pictures[i].size());
  }
  for (const std::string& picture : pictures) ico += picture;
  std::filesystem::path partial = path;
  partial += ".partial";
  std::ofstream out(partial, std::ios::binary);
  out << ico;
  out.close();
  std::error_code error;
  if (!out.fail()) std::filesystem::rename(partial, path, error);
  if (out.fail() || error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons OUT_DIR WINDOW_ICON.cpp SIZE...\n");
    return 2;
  }
  const std::filesystem::path out_dir = argv[1];
  const Image source = DrawSource();
  std::vector<std::filesystem::path> ico_pngs;
  std::vector<int> ico_sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = out_dir / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !WritePng(dir / "talmeron.png", Resample(source, size), size)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "talmeron.png").c_str());
      return 1;
    }
    if (size <= 256) {
      ico_pngs.push_back(dir / "talmeron.png");
      ico_sizes.push_back(size);
    }
  }
  if (!WriteIco(out_dir / "talmeron.ico", ico_pngs, ico_sizes)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", (out_dir / "talmeron.ico").c_str());
    return 1;
  }
  if (!WriteSource(argv[2], Resample(source, app::kWindowIconSizePx), app::kWindowIconSizePx)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
