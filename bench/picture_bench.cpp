// Decoding pictures: ours onto the framebuffer, as the title screen shows the picture, against
// giflib's DGifSlurp of the same bytes, and against the floor of any LZW decoder: a loop that
// gathers the image data and reads its codes (sizes, ClearCode, the table's growth) and does
// nothing with them; side by side in one run.
//
//   picture_bench [--picture FILE]... [BENCHMARK OPTIONS...]
//
// Each FILE (the stored title.gif when none is given) gives ours_to_frame/NAME,
// giflib_slurp/NAME and codes_only/NAME, NAME being the file's name.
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

// The codes of a GIF87a's first image, read and summed: the header and colour table skipped,
// the sub-blocks gathered into one buffer, each code read at the width the table's growth
// gives. Gives the number of codes, 0 for a stream it cannot follow.
uint32_t ReadCodesOnly(const std::vector<uint8_t>& gif, std::vector<uint8_t>& data, uint32_t& sum) {
  std::size_t at = 13;
  if (gif.size() < at) return 0;
  if ((gif[10] & 0x80) != 0) at += 3u << ((gif[10] & 7) + 1);
  if (at + 11 > gif.size() || gif[at] != ',') return 0;
  if ((gif[at + 9] & 0x80) != 0) at += 3u << ((gif[at + 9] & 7) + 1);
  at += 10;
  const int min_code_size = gif[at++];
  data.clear();
  while (at < gif.size() && gif[at] != 0) {
    const std::size_t count = std::min<std::size_t>(gif[at], gif.size() - at - 1);
    data.insert(data.end(), gif.begin() + static_cast<std::ptrdiff_t>(at + 1),
                gif.begin() + static_cast<std::ptrdiff_t>(at + 1 + count));
    at += 1 + count;
  }
  data.insert(data.end(), 4, 0);
  const uint32_t clear = 1u << min_code_size;
  const uint64_t bits = static_cast<uint64_t>(data.size() - 4) * 8;
  uint64_t bit = 0;
  int size = min_code_size + 1;
  uint32_t next = clear + 2;
  bool after_clear = true;
  uint32_t codes = 0;
  while (bit + static_cast<uint64_t>(size) <= bits) {
    const std::size_t k = static_cast<std::size_t>(bit / 8);
    const uint32_t value = data[k] | (static_cast<uint32_t>(data[k + 1]) << 8) |
                           (static_cast<uint32_t>(data[k + 2]) << 16);
    const uint32_t code = (value >> (bit % 8)) & ((1u << size) - 1);
    bit += static_cast<uint64_t>(size);
    ++codes;
    sum += code;
    if (code == clear) {
      size = min_code_size + 1;
      next = clear + 2;
      after_clear = true;
      continue;
    }
    if (code == clear + 1) break;
    if (after_clear) {
      after_clear = false;
      continue;
    }
    if (next < 4096 && ++next == (1u << size) && size < 12) ++size;
  }
  return codes;
}

void CodesOnly(benchmark::State& state, const Picture& picture) {
  std::vector<uint8_t> data;
  for (auto _ : state) {
    uint32_t sum = 0;
    if (ReadCodesOnly(picture.bytes, data, sum) == 0) {
      state.SkipWithError("no codes in the picture");
      break;
    }
    benchmark::DoNotOptimize(sum);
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
    benchmark::RegisterBenchmark(("codes_only/" + p.name).c_str(), CodesOnly, p)
        ->Unit(benchmark::kMicrosecond);
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
