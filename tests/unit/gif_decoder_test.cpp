// The picture decoder: the same pixels as giflib for the stored picture and for streams made by
// ImageMagick and giflib, the LZW edge cases, the header's refusals, and a clean stop for every
// stream outside the decoder's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gif_fixtures.h"
#include "picture/gif_decoder.h"
#include "picture/title_picture.h"
#include "support/scratch_dir.h"
#include "ui/graphics.h"

namespace picture {
namespace {

using testing::Bytes;
using testing::CodePacker;
using testing::GiflibDecode;
using testing::GiflibEncode;
using testing::MemorySink;
using testing::NoiseIndices;
using testing::TinyGif;

struct Decoded {
  DecodeOutcome outcome = DecodeOutcome::Finished;
  MemorySink sink;
  ui::PaletteType palette{};
};

Decoded Decode(const Bytes& stream) {
  Decoded d;
  d.outcome = DecodeGif(stream, d.palette, d.sink);
  return d;
}

// A picture of colour indices as a grey map (index * 17), for a person to compare.
template <typename PixelAt>
void WriteIndicesPgm(const std::string& path, int width, int height, PixelAt at) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width << " " << std::min(height, MemorySink::kRows) << "\n255\n";
  for (int y = 0; y < std::min(height, MemorySink::kRows); ++y) {
    for (int x = 0; x < width; ++x) out.put(static_cast<char>(std::min(255, at(x, y) * 17)));
  }
}

// Our pixels against giflib's, over the whole image; on a difference both are written out.
void ExpectSameAsGiflib(const Bytes& stream) {
  const testing::GiflibImage reference = GiflibDecode(stream);
  ASSERT_TRUE(reference.ok);
  const Decoded ours = Decode(stream);
  EXPECT_EQ(ours.outcome, DecodeOutcome::Finished);
  int differences = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const uint8_t expected = reference.indices[static_cast<std::size_t>(y * reference.width + x)];
      if (ours.sink.At(x, y) != expected && ++differences <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): ours " << int(ours.sink.At(x, y))
                      << ", giflib " << int(expected);
      }
    }
  }
  EXPECT_EQ(differences, 0);
  if (differences > 0) {
    static int failures = 0;
    const std::string base = ::testing::TempDir() +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(++failures);
    WriteIndicesPgm(base + "_ours.pgm", reference.width, reference.height,
                    [&](int x, int y) { return ours.sink.At(x, y); });
    WriteIndicesPgm(base + "_giflib.pgm", reference.width, reference.height, [&](int x, int y) {
      return reference.indices[static_cast<std::size_t>(y * reference.width + x)];
    });
    ADD_FAILURE() << "both pictures written to " << base << "_{ours,giflib}.pgm";
  }
}

Bytes StoredPictureFile() {
  return testing::ReadFileBytes(std::string(TALMO_SOURCE_DIR) + "/src/picture/title.gif");
}

// ---- The stored picture ----

TEST(TitlePicture, IsTheCommittedGifAndDecodesLikeGiflib) {
  const Bytes file = StoredPictureFile();
  ASSERT_FALSE(file.empty());
  const std::span<const uint8_t> stored = TitlePictureBytes();
  EXPECT_EQ(Bytes(stored.begin(), stored.end()), file);
  ExpectSameAsGiflib(file);
}

TEST(TitlePicture, HeaderIsTheOneTheTitleScreenExpects) {
  const Bytes file = StoredPictureFile();
  ASSERT_GT(file.size(), 800u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  auto word = [&file](std::size_t at) { return file[at] | (file[at + 1] << 8); };
  EXPECT_EQ(word(6), 640);
  EXPECT_EQ(word(8), 480);
  EXPECT_EQ(file[10] & 0x87, 0x83);  // a global table of 16 entries
  EXPECT_EQ(file[11], 0);            // background 0
  EXPECT_EQ(file[61], 0x2C);
  EXPECT_EQ(word(62), 0);
  EXPECT_EQ(word(64), 0);
  EXPECT_EQ(word(66), 625);
  EXPECT_EQ(word(68), 480);
  EXPECT_EQ(file[70] & 0xC0, 0);  // no local table, not interlaced
  EXPECT_EQ(file[71], 4);         // LZW minimum code size
  const std::array<uint8_t, 48> table = {0,   0,   0,   128, 0, 0,   0, 128, 0,   128, 128, 0,
                                         0,   0,   128, 128, 0, 128, 0, 128, 128, 192, 192, 192,
                                         128, 128, 128, 255, 0, 0,   0, 255, 0,   255, 255, 0,
                                         0,   0,   255, 255, 0, 255, 0, 255, 255, 255, 255, 255};
  EXPECT_TRUE(std::equal(table.begin(), table.end(), file.begin() + 13));
}

TEST(TitlePicture, ColourTableGivesItsEgaPalette) {
  const Decoded d = Decode(StoredPictureFile());
  const std::array<int8_t, 16> ega = {0, 4, 2, 6, 1, 5, 3, 63, 7, 36, 18, 54, 9, 45, 27, 63};
  EXPECT_EQ(d.palette.size, 16);
  EXPECT_EQ(d.palette.colors, ega);
  EXPECT_EQ(d.sink.palette.colors, ega);
  // The palette is set before any pixel, and a background of 0 draws no bar.
  ASSERT_FALSE(d.sink.events.empty());
  EXPECT_EQ(d.sink.events, (std::vector<std::string>{"palette", "rows"}));
}

TEST(TitlePicture, ShowingTwiceGivesTheSameScreenAndRestoreGivesTheDefaultPalette) {
  ui::InitOffscreen();
  // Columns right of the picture keep what was there.
  ui::SetFillStyle(ui::kSolidFill, 5);
  ui::Bar(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1);
  ShowTitlePicture();
  const auto first = ui::FramePixels();
  ui::PaletteType shown{};
  ui::GetPalette(shown);
  EXPECT_EQ(shown.colors[1], 4);  // colour 1 shows dark red, not blue
  EXPECT_EQ(shown.colors[7], 63);
  EXPECT_EQ(shown.colors[15], 63);
  const Decoded reference = Decode(StoredPictureFile());
  for (int y = 0; y < ui::kScreenHeight; ++y) {
    for (int x = 0; x < ui::kScreenWidth; ++x) {
      const uint8_t expected = x < 625 ? reference.sink.At(x, y) : 5;
      ASSERT_EQ(first[static_cast<std::size_t>(y * ui::kScreenWidth + x)], expected)
          << x << "," << y;
    }
  }
  RestorePalette();
  ui::PaletteType restored{};
  ui::GetPalette(restored);
  EXPECT_EQ(restored.colors, ui::DefaultPalette().colors);

  ShowTitlePicture();
  EXPECT_EQ(ui::FramePixels(), first);
  RestorePalette();
  ui::GetPalette(restored);
  EXPECT_EQ(restored.colors, ui::DefaultPalette().colors);
}

// ---- The EGA value of a colour ----

TEST(EgaColour, LevelsAndBits) {
  struct Case {
    uint8_t component;
    uint8_t level_bits;
  };
  for (const Case& c : {Case{0, 0}, Case{63, 0}, Case{64, 1}, Case{127, 1}, Case{128, 2},
                        Case{191, 2}, Case{192, 3}, Case{255, 3}}) {
    EXPECT_EQ(EgaLevelBits(c.component), c.level_bits) << int(c.component);
  }
  struct Rgb {
    uint8_t r, g, b, ega;
  };
  for (const Rgb& c : {Rgb{0, 0, 0, 0}, Rgb{128, 0, 0, 4}, Rgb{0, 0, 128, 1}, Rgb{64, 0, 0, 32},
                       Rgb{0, 64, 0, 16}, Rgb{0, 0, 64, 8}, Rgb{255, 0, 0, 36},
                       Rgb{192, 192, 192, 63}, Rgb{128, 128, 128, 7}, Rgb{100, 200, 150, 51}}) {
    EXPECT_EQ(EgaValue(c.r, c.g, c.b), c.ega) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

// ---- Streams made by other encoders ----

// Debian's ImageMagick; a convert elsewhere on PATH may be something else of that name.
std::string Convert() {
  return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
}
bool HaveImageMagick() {
  return std::system((Convert() + " -version 2>/dev/null | grep -q ImageMagick").c_str()) == 0;
}

// Writes a binary PPM of noise in `colours` distinct colours.
void WriteNoisePpm(const std::filesystem::path& file, int width, int height, int colours,
                   uint32_t seed) {
  int bits = 1;
  while ((1 << bits) < colours) ++bits;
  const Bytes indices = NoiseIndices(static_cast<std::size_t>(width * height), bits, seed);
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (uint8_t i : indices) {
    const uint8_t v = static_cast<uint8_t>(i % colours);
    out.put(static_cast<char>(v * 37))
        .put(static_cast<char>(255 - v * 15))
        .put(static_cast<char>(v * 91));
  }
}

TEST(OtherEncoders, ImageMagickGif87aDecodesLikeGiflib) {
  ASSERT_TRUE(HaveImageMagick()) << "ImageMagick's convert is needed (tools/deps.sh installs it)";
  const testsupport::ScratchDir dir("talmo-gif");
  struct Case {
    int width, height, colours;
  };
  const std::vector<Case> cases = {{1, 1, 2},    {7, 3, 4},     {64, 48, 8},   {64, 48, 16},
                                   {255, 2, 16}, {625, 480, 2}, {300, 200, 16}};
  uint32_t seed = 1;
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                             std::to_string(c.colours);
    SCOPED_TRACE(name);
    const auto ppm = dir.path() / (name + ".ppm");
    const auto gif = dir.path() / (name + ".gif");
    WriteNoisePpm(ppm, c.width, c.height, c.colours, seed++);
    const std::string command = Convert() + " '" + ppm.string() + "' 'GIF87:" + gif.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Bytes stream = testing::ReadFileBytes(gif.string());
    ASSERT_EQ(std::string(stream.begin(), stream.begin() + 6), "GIF87a");
    ExpectSameAsGiflib(stream);
  }
}

// The fuzz corpus's ImageMagick plasma (640x480, 16 colours) has more image data than
// DataBuffer holds, so its codes run on into what OverflowBuffer held.
TEST(OtherEncoders, CorpusPlasmaBeyondOneBufferDecodesLikeGiflib) {
  const Bytes stream = testing::ReadFileBytes(std::string(TALMO_SOURCE_DIR) +
                                              "/tests/fuzz/corpus/plasma_640x480.gif");
  ASSERT_GT(stream.size(), kDataBufferBytes + 1000);
  ExpectSameAsGiflib(stream);
}

TEST(OtherEncoders, GiflibStreamsDecodeAlike) {
  struct Case {
    int width, height, bits;
    bool overflows;  // more than one buffer's worth: codes cross into what OverflowBuffer held
  };
  for (const Case& c : {Case{1, 1, 1, false}, Case{3, 5, 2, false}, Case{640, 1, 3, false},
                        Case{33, 17, 4, false}, Case{625, 480, 2, true}, Case{400, 300, 4, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "/" +
                 std::to_string(c.bits));
    const Bytes indices = NoiseIndices(static_cast<std::size_t>(c.width * c.height), c.bits, 7);
    const Bytes stream = GiflibEncode(c.width, c.height, c.bits, indices);
    ASSERT_FALSE(stream.empty());
    if (c.overflows) {
      ASSERT_GT(stream.size(), kDataBufferBytes + 1000);
    }
    ExpectSameAsGiflib(stream);
  }
}

// ---- LZW edge cases, from codes written by hand ----

struct CodeCase {
  const char* name;
  int bits_per_pixel;
  uint8_t min_code_size;
  std::vector<std::pair<uint32_t, int>> codes;  // code, bits
  DecodeOutcome outcome;
  Bytes pixels;      // what is drawn, in order
  bool like_giflib;  // a valid stream: giflib gives the same pixels
};

TEST(LzwCodes, EdgeCases) {
  constexpr DecodeOutcome kFinished = DecodeOutcome::Finished;
  const std::vector<CodeCase> cases = {
      // Clear 4, End 5. Code 8 arrives when NextCode is 8: "21" plus its first pixel.
      {"code equal to NextCode",
       2,
       2,
       {{4, 3}, {2, 3}, {1, 3}, {6, 3}, {8, 4}, {5, 4}},
       kFinished,
       {2, 1, 2, 1, 2, 1, 2},
       true},
      // Three codes take the size to 4 bits; the clear brings it back to 3, and the code after
      // it adds no entry, so 6 is again the next free code.
      {"clear resets the code size and NextCode",
       2,
       2,
       {{4, 3}, {0, 3}, {0, 3}, {0, 3}, {4, 4}, {2, 3}, {6, 3}, {5, 3}},
       kFinished,
       {0, 0, 0, 2, 2, 2},
       true},
      // The codes start from 0, so even the first code adds an entry.
      {"stream without a leading clear", 2, 2, {{1, 3}, {2, 3}, {5, 4}}, kFinished, {1, 2}, false},
      {"min code size 3 with 3-bit pixels",
       3,
       3,
       {{8, 4}, {7, 4}, {3, 4}, {10, 4}, {9, 4}},
       kFinished,
       {7, 3, 7, 3},
       true},
      // Min code size 2 under 4-bit pixels: 6 and 7 are pixel values and yet NextCode in
      // turn, so each repeats the previous string plus its first pixel; entry 6 walks as 6.
      {"pixel value equal to NextCode",
       4,
       2,
       {{4, 3}, {6, 3}, {6, 3}, {7, 3}, {5, 4}},
       kFinished,
       {6, 6, 6, 6, 6},
       false},
      // FirstFreeCode right after a clear is plotted as its low bits (2); the NextCode after it
      // walks entry 6 as the clear left it ("12"), plus that first pixel.
      {"NextCode right after a clear walks the entry from before it",
       2,
       2,
       {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {6, 3}, {6, 3}, {5, 3}},
       kFinished,
       {1, 2, 2, 1, 2, 2},
       false},
      // The code after a clear is plotted even when it is the end code.
      {"end code right after a clear", 2, 2, {{4, 3}, {5, 3}}, kFinished, {1}, false},
      {"code above NextCode",
       2,
       2,
       {{4, 3}, {1, 3}, {7, 3}, {5, 3}},
       DecodeOutcome::CodeNotInTable,
       {1},
       false},
      {"code above NextCode right after a clear",
       2,
       2,
       {{4, 3}, {7, 3}, {5, 3}},
       DecodeOutcome::CodeNotInTable,
       {},
       false},
      // Min code size 3: the four codes fill two bytes exactly and no end code follows.
      {"data ends without an end code",
       3,
       3,
       {{8, 4}, {1, 4}, {2, 4}, {3, 4}},
       DecodeOutcome::DataEnded,
       {1, 2, 3},
       false},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CodePacker packer;
    for (const auto& [code, bits] : c.codes) packer.Put(code, bits);
    // One row of exactly the expected pixels, as giflib wants the whole image.
    TinyGif gif;
    gif.width = static_cast<uint16_t>(std::max<std::size_t>(1, c.pixels.size()));
    gif.bits_per_pixel = c.bits_per_pixel;
    gif.min_code_size = c.min_code_size;
    gif.data = packer.bytes();
    const Bytes stream = gif.Build();
    const Decoded d = Decode(stream);
    EXPECT_EQ(d.outcome, c.outcome);
    Bytes drawn = d.sink.FirstPixels(gif.width, c.pixels.size() + 1);
    EXPECT_EQ(drawn.back(), testing::kUnplotted) << "more pixels than expected";
    drawn.pop_back();
    EXPECT_EQ(drawn, c.pixels);
    if (c.like_giflib) {
      const testing::GiflibImage reference = GiflibDecode(stream);
      ASSERT_TRUE(reference.ok);
      EXPECT_TRUE(std::equal(c.pixels.begin(), c.pixels.end(), reference.indices.begin()));
    }
  }
}

// Literal codes only: each adds the entry (previous literal, this literal), so entry 6 + j is
// the pair of literals j and j + 1 after the clear.
TEST(LzwCodes, FullTableStaysAt12BitsAndKeepsItsEntriesUntilTheNextClear) {
  // 4,477 literals, two pixels from the last entry and one after the clear: seven rows of 640.
  const Bytes literals = NoiseIndices(4477, 2, 3);
  CodePacker packer;
  packer.Put(4, 3);
  int size = 3;
  int next_code = 6;
  Bytes expected;
  for (std::size_t i = 0; i < literals.size(); ++i) {
    packer.Put(literals[i], size);
    expected.push_back(literals[i]);
    if (i == 0) continue;  // the code after a clear adds no entry
    if (next_code < 4096) ++next_code;
    if (next_code == (1 << size) && size < 12) ++size;
  }
  ASSERT_EQ(size, 12);
  // The table's last entry, then a clear and one code at 3 bits again.
  packer.Put(4095, 12);
  expected.push_back(literals[4089]);
  expected.push_back(literals[4090]);
  packer.Put(4, 12).Put(3, 3).Put(5, 3);
  expected.push_back(3);

  TinyGif gif;
  gif.width = 640;
  gif.height = 7;
  gif.data = packer.bytes();
  const Bytes stream = gif.Build();
  const Decoded d = Decode(stream);
  EXPECT_EQ(d.outcome, DecodeOutcome::Finished);
  EXPECT_EQ(d.sink.FirstPixels(640, expected.size()), expected);
  const testing::GiflibImage reference = GiflibDecode(stream);
  ASSERT_TRUE(reference.ok);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reference.indices.begin()));
}

// Strings one pixel longer with every code (each code is NextCode) give some 275,000 pixels
// before the first other code: more than the decoder keeps of its output since a clear. What
// follows, literals and two early strings, still decodes as giflib decodes it, in rows wider
// than the screen.
TEST(LzwCodes, LongOutputSinceAClearDecodesLikeGiflib) {
  constexpr int kWidth = 1100;
  CodePacker packer;
  Bytes expected;
  int size = 3;
  int next_code = 6;
  auto put = [&](uint32_t code, std::size_t count, uint8_t pixel) {
    packer.Put(code, size);
    expected.insert(expected.end(), count, pixel);
    if (next_code < 4096) ++next_code;
    if (next_code == (1 << size) && size < 12) ++size;
  };
  packer.Put(4, 3).Put(1, 3);
  expected.push_back(1);
  for (int k = 0; k < 740; ++k) {
    put(static_cast<uint32_t>(next_code), static_cast<std::size_t>(k) + 2, 1);
  }
  // Literals, then strings made long before: one of them was once output where the literals
  // went since.
  for (int i = 0; i < 1200; ++i) {
    const uint8_t literal = static_cast<uint8_t>((i % 3 + 2) % 4);
    put(literal, 1, literal);
  }
  put(6 + 100, 102, 1);
  put(6 + 170, 172, 1);
  while (expected.size() % kWidth != 0) put(3, 1, 3);
  packer.Put(5, size);

  TinyGif gif;
  gif.width = kWidth;
  gif.height = static_cast<uint16_t>(expected.size() / kWidth);
  gif.data = packer.bytes();
  const Bytes stream = gif.Build();
  const Decoded d = Decode(stream);
  EXPECT_EQ(d.outcome, DecodeOutcome::Finished);
  EXPECT_EQ(d.sink.rows_drawn, gif.height);
  for (int y = 0; y < gif.height; ++y) {
    for (int x = 0; x < kRowColumns; ++x) {
      ASSERT_EQ(d.sink.At(x, y), expected[static_cast<std::size_t>(y) * kWidth + x])
          << x << "," << y;
    }
  }
  const testing::GiflibImage reference = GiflibDecode(stream);
  ASSERT_TRUE(reference.ok);
  EXPECT_EQ(reference.indices, expected);
}

// ---- Refusals and stops in the header ----

TEST(GifHeader, RefusalsAndStopsDrawNothing) {
  struct Case {
    const char* name;
    TinyGif gif;
    DecodeOutcome outcome;
  };
  auto with = [](auto change) {
    TinyGif gif;
    gif.data = CodePacker().Put(4, 3).Put(1, 3).Put(5, 3).bytes();
    change(gif);
    return gif;
  };
  const std::vector<Case> cases = {
      {"later version", with([](TinyGif& g) { g.signature = "GIF89a"; }), DecodeOutcome::NotAGif},
      {"lower case", with([](TinyGif& g) { g.signature = "gif87a"; }), DecodeOutcome::NotAGif},
      {"other text", with([](TinyGif& g) { g.signature = "PNG87a"; }), DecodeOutcome::NotAGif},
      {"interlaced", with([](TinyGif& g) { g.interlaced = true; }), DecodeOutcome::Interlaced},
      {"5 bits per pixel", with([](TinyGif& g) { g.bits_per_pixel = 5; }),
       DecodeOutcome::TooManyBits},
      {"8 bits per pixel", with([](TinyGif& g) { g.bits_per_pixel = 8; }),
       DecodeOutcome::TooManyBits},
      {"min code size 1", with([](TinyGif& g) { g.min_code_size = 1; }),
       DecodeOutcome::BadMinCodeSize},
      {"min code size 9", with([](TinyGif& g) { g.min_code_size = 9; }),
       DecodeOutcome::BadMinCodeSize},
      {"min code size 255", with([](TinyGif& g) { g.min_code_size = 255; }),
       DecodeOutcome::BadMinCodeSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.gif.Build());
    EXPECT_EQ(d.outcome, c.outcome);
    EXPECT_TRUE(d.sink.events.empty());
  }
  EXPECT_TRUE(EndsProgram(DecodeOutcome::NotAGif));
  EXPECT_TRUE(EndsProgram(DecodeOutcome::Interlaced));
  EXPECT_FALSE(EndsProgram(DecodeOutcome::TooManyBits));
  EXPECT_FALSE(EndsProgram(DecodeOutcome::DataEnded));
}

TEST(GifHeader, EveryTruncationStopsCleanlyAndShowsAPrefix) {
  TinyGif gif;
  gif.width = 3;
  gif.height = 2;
  gif.data =
      CodePacker().Put(4, 3).Put(1, 3).Put(2, 3).Put(3, 3).Put(6, 4).Put(2, 4).Put(5, 4).bytes();
  const Bytes full = gif.Build();
  const Decoded whole = Decode(full);
  ASSERT_EQ(whole.outcome, DecodeOutcome::Finished);
  const Bytes all_pixels = whole.sink.FirstPixels(3, 6);
  ASSERT_EQ(all_pixels, (Bytes{1, 2, 3, 1, 2, 2}));
  const std::size_t image_data_at = 6 + 7 + 12 + 10 +
                                    1;  // header, table, descriptor, min code size
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    const Decoded d =
        Decode(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    if (length < 6) {
      EXPECT_EQ(d.outcome, DecodeOutcome::NotAGif);
    } else if (length < image_data_at) {
      EXPECT_EQ(d.outcome, DecodeOutcome::HeaderEnded);
      EXPECT_TRUE(d.sink.events.empty());
    } else {
      EXPECT_TRUE(d.outcome == DecodeOutcome::DataEnded || d.outcome == DecodeOutcome::Finished);
      for (int i = 0; i < 6; ++i) {
        const uint8_t p = d.sink.At(i % 3, i / 3);
        if (p != testing::kUnplotted) {
          EXPECT_EQ(p, all_pixels[static_cast<std::size_t>(i)]) << i;
        }
      }
    }
  }
}

TEST(GifHeader, PaletteWithAndWithoutAGlobalTable) {
  TinyGif gif;
  gif.data = CodePacker().Put(4, 3).Put(1, 3).Put(5, 3).bytes();
  ui::PaletteType palette = ui::DefaultPalette();
  MemorySink sink;
  ASSERT_EQ(DecodeGif(gif.Build(), palette, sink), DecodeOutcome::Finished);
  // Colours (0,0,255), (64,32,191), (128,64,127), (192,96,63).
  EXPECT_EQ(palette.size, 4);
  EXPECT_EQ(palette.colors[0], 9);
  EXPECT_EQ(palette.colors[1], 33);
  EXPECT_EQ(palette.colors[2], 28);
  EXPECT_EQ(palette.colors[3], 52);
  EXPECT_EQ(palette.colors[4], ui::DefaultPalette().colors[4]);

  gif.global_table = false;
  gif.bits_per_pixel = 1;
  ui::PaletteType kept = palette;
  MemorySink sink2;
  ASSERT_EQ(DecodeGif(gif.Build(), kept, sink2), DecodeOutcome::Finished);
  EXPECT_EQ(kept.size, 2);
  EXPECT_EQ(kept.colors, palette.colors);
}

// ---- Where the pixels go ----

TEST(PictureRows, DrawnFromTheTopLeftAndOnPastTheImageHeight) {
  TinyGif gif;
  gif.left = 3;
  gif.top = 2;
  gif.width = 2;
  gif.height = 1;
  // Five pixels for a 2x1 image: rows go on until the end code.
  gif.data = CodePacker().Put(4, 3).Put(1, 3).Put(2, 3).Put(3, 3).Put(6, 4).Put(5, 4).bytes();
  const Decoded d = Decode(gif.Build());
  EXPECT_EQ(d.outcome, DecodeOutcome::Finished);
  EXPECT_EQ(d.sink.At(0, 0), 1);
  EXPECT_EQ(d.sink.At(1, 0), 2);
  EXPECT_EQ(d.sink.At(0, 1), 3);
  EXPECT_EQ(d.sink.At(1, 1), 1);
  EXPECT_EQ(d.sink.At(0, 2), 2);
  EXPECT_EQ(d.sink.At(1, 2), testing::kUnplotted);
  EXPECT_EQ(d.sink.At(3, 2), testing::kUnplotted);
}

TEST(PictureRows, BackgroundIndexGetsABarBeforeThePixels) {
  TinyGif gif;
  gif.width = 5;
  gif.height = 3;
  gif.background = 2;
  gif.data = CodePacker().Put(4, 3).Put(1, 3).Put(5, 3).bytes();
  const Decoded d = Decode(gif.Build());
  EXPECT_EQ(d.outcome, DecodeOutcome::Finished);
  EXPECT_EQ(d.sink.events, (std::vector<std::string>{"palette", "bar 2 5 3", "rows"}));
}

TEST(PictureRows, KeyboardIsCheckedEveryTenRowsAndOnlyEscStops) {
  const int width = 4;
  const int height = 35;
  const Bytes stream = GiflibEncode(width, height, 2, NoiseIndices(width * height, 2, 5));
  struct Case {
    const char* name;
    std::vector<int> keys;
    DecodeOutcome outcome;
    int rows;
  };
  for (const Case& c :
       {Case{"no key", {}, DecodeOutcome::Finished, 35},
        Case{"Esc", {27}, DecodeOutcome::Escaped, 10},
        Case{"a key, then Esc at the next check", {'x', 27}, DecodeOutcome::Escaped, 20},
        Case{"an extended key is two reads", {0, 72}, DecodeOutcome::Finished, 35}}) {
    SCOPED_TRACE(c.name);
    Decoded d;
    d.sink.keys.assign(c.keys.begin(), c.keys.end());
    d.outcome = DecodeGif(stream, d.palette, d.sink);
    EXPECT_EQ(d.outcome, c.outcome);
    EXPECT_EQ(d.sink.rows_drawn, c.rows);
    EXPECT_TRUE(d.sink.keys.empty());
  }
  Decoded d = Decode(stream);
  EXPECT_EQ(d.sink.checks_at_row, (std::vector<int>{10, 20, 30}));
}

// ---- Streams beyond the decoder's limits ----

// A run of one colour makes LZW strings one pixel longer with every code; past 1,025 pixels a
// string no longer fits OutputStack.
TEST(DecoderLimits, LongerChainThanTheStackStops) {
  const int width = 640;
  const int height = 900;
  const Bytes stream =
      GiflibEncode(width, height, 1, Bytes(static_cast<std::size_t>(width * height), 1));
  ASSERT_FALSE(stream.empty());
  const Decoded d = Decode(stream);
  EXPECT_EQ(d.outcome, DecodeOutcome::ChainTooLong);
  EXPECT_GT(d.sink.rows_drawn, 100);
  for (int y = 0; y < d.sink.rows_drawn - 1 && y < MemorySink::kRows; ++y) {
    for (int x = 0; x < width; ++x) ASSERT_EQ(d.sink.At(x, y), 1) << x << "," << y;
  }
}

TEST(DecoderLimits, SelfReferringEntryStopsAtTheStack) {
  // After the clear, 6 is NextCode and becomes the previous code; the entry made from it then
  // points at itself.
  TinyGif gif;
  gif.data = CodePacker().Put(4, 3).Put(6, 3).Put(6, 3).Put(6, 3).Put(5, 3).bytes();
  EXPECT_EQ(Decode(gif.Build()).outcome, DecodeOutcome::ChainTooLong);
}

// More image data than DataBuffer and the taken-over part of OverflowBuffer hold: the picture
// shows what fitted, exactly as giflib decodes it, and stops where the data ends.
TEST(DecoderLimits, DataBeyondBothBuffersIsDropped) {
  const int width = 625;
  const int height = 480;
  const Bytes indices = NoiseIndices(static_cast<std::size_t>(width * height), 4, 11);
  const Bytes stream = GiflibEncode(width, height, 4, indices);
  ASSERT_GT(stream.size(), kDataBufferBytes + kOverflowTakeOverBytes + 1000);
  const Decoded d = Decode(stream);
  EXPECT_EQ(d.outcome, DecodeOutcome::DataEnded);
  // Well past what DataBuffer alone could give, and every drawn pixel right.
  EXPECT_GT(d.sink.rows_drawn, 300);
  EXPECT_LT(d.sink.rows_drawn, height);
  for (int y = 0; y < d.sink.rows_drawn; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t p = d.sink.At(x, y);
      if (y < d.sink.rows_drawn - 1) {
        ASSERT_NE(p, testing::kUnplotted) << x << "," << y;
      }
      if (p != testing::kUnplotted) {
        ASSERT_EQ(p, indices[static_cast<std::size_t>(y * width + x)]) << x << "," << y;
      }
    }
  }
}

TEST(DecoderLimits, RowsWiderThanTheScreenAreCut) {
  const int width = 700;
  const Bytes indices = NoiseIndices(static_cast<std::size_t>(width * 3), 3, 13);
  const Decoded d = Decode(GiflibEncode(width, 3, 3, indices));
  EXPECT_EQ(d.outcome, DecodeOutcome::Finished);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < kRowColumns; ++x) {
      ASSERT_EQ(d.sink.At(x, y), indices[static_cast<std::size_t>(y * width + x)]) << x << "," << y;
    }
  }
  EXPECT_EQ(d.sink.rows_drawn, 3);
}

}  // namespace
}  // namespace picture
