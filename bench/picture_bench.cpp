// Decoding pictures: ours onto the framebuffer, as the title screen shows the picture, against
// giflib's DGifSlurp of the same bytes, side by side in one run.
//
//   picture_bench [--picture FILE]... [BENCHMARK OPTIONS...]
//
// Each FILE (the stored title.gif when none is given) gives ours_to_frame/NAME and
// giflib_slurp/NAME, NAME being the file's name.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "picture/title_picture.h"
#include "ui/graphics.h"

namespace {

struct Picture {
  std::string name;
  std::vector<uint8_t> bytes;
};

void OursToFrame(benchmark::State& state, const Picture& picture) {
  ui::InitOffscreen();
  picture::OverrideTitlePicture(picture.bytes);
  for (auto _ : state) {
    picture::ShowTitlePicture();
    benchmark::DoNotOptimize(ui::FramePixels().data());
  }
  picture::RestorePalette();
}

struct MemoryReader {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t count =
      std::min<std::size_t>(static_cast<std::size_t>(n), reader->bytes.size() - reader->at);
  std::copy_n(reader->bytes.begin() + static_cast<std::ptrdiff_t>(reader->at), count, out);
  reader->at += count;
  return static_cast<int>(count);
}

void GiflibSlurp(benchmark::State& state, const Picture& picture) {
  for (auto _ : state) {
    MemoryReader reader{picture.bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
      state.SkipWithError("giflib could not read the picture");
      if (gif != nullptr) DGifCloseFile(gif, &error);
      break;
    }
    benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
}

bool ReadPicture(const std::string& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  picture.name = std::filesystem::path(path).filename().string();
  picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Picture> pictures;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc) {
      Picture picture;
      if (!ReadPicture(argv[++i], picture)) {
        std::fprintf(stderr, "picture_bench: cannot read %s\n", argv[i]);
        return 2;
      }
      pictures.push_back(std::move(picture));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (pictures.empty()) {
    const std::span<const uint8_t> stored = picture::TitlePictureBytes();
    pictures.push_back(Picture{"title.gif", std::vector<uint8_t>(stored.begin(), stored.end())});
  }
  for (const Picture& p : pictures) {
    benchmark::RegisterBenchmark(("ours_to_frame/" + p.name).c_str(), OursToFrame, p)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("giflib_slurp/" + p.name).c_str(), GiflibSlurp, p)
        ->Unit(benchmark::kMicrosecond);
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
