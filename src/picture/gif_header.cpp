// Reading the stream: the signature, the logical screen with its colour table, the image
// descriptor and the LZW minimum code size.
#include <algorithm>
#include <array>
#include <new>

#include "picture/gif_state.h"

namespace picture {
namespace {

// Reads the front of the stream strictly in order through one shared cursor, `read_pos`, and turns
// it into the header fields and starting LZW values in GifState. ReadGifHeader must run before
// InitLzwCodes, since each step takes whatever byte the one before left next. Reads past the end
// give 0 and set `stream_ended`, so a step can read a group of fields and test the flag once
// before relying on them. A failing step records its outcome through Stop, and its false keeps the
// later steps from running.
constexpr std::array<uint8_t, 6> kSignature = {'G', 'I', 'F', '8', '7', 'a'};
constexpr uint8_t kGlobalTableBit = 0x80;
constexpr uint8_t kInterlaceBit = 0x40;
constexpr uint8_t kTableSizeBits = 0x07;

bool ReadSignature(GifState& state) {
  bool same = true;
  // The read stands left of &&, so all six bytes are consumed even after a mismatch.
  for (uint8_t expected : kSignature) same = (ReadPictureByte(state) == expected) && same;
  return same && !state.stream_ended;
}

bool ReadLogicalScreen(GifState& state) {
  ReadPictureWord(state);  // screen width and height: not used
  ReadPictureWord(state);
  const uint8_t packed = ReadPictureByte(state);
  state.background = ReadPictureByte(state);
  ReadPictureByte(state);  // aspect
  if (state.stream_ended) return Stop(state, DecodeOutcome::HeaderEnded);
  state.global_table = (packed & kGlobalTableBit) != 0;
  // For example, a packed byte of 0xB3 has the table bit set and low bits 3: 4 bits per pixel, 16
  // colours, mask 15.
  state.bits_per_pixel = (packed & kTableSizeBits) + 1;
  // Keeps the colour count at 16 or less, and with it the palette index in ReadColourTable at
  // 0..15.
  if (state.bits_per_pixel > kMaxBitsPerPixel) return Stop(state, DecodeOutcome::TooManyBits);
  state.colour_count = 1 << state.bits_per_pixel;
  state.pixel_mask = static_cast<uint16_t>(state.colour_count - 1);
  return true;
}

// The palette is rewritten only once the whole table has been read.
bool ReadColourTable(GifState& state) {
  ui::PaletteType palette = state.picture_palette;
  // Set even without a global table.
  palette.size = static_cast<uint8_t>(std::min(state.colour_count, 16));
  if (state.global_table) {
    for (int i = 0; i < state.colour_count; ++i) {
      const uint8_t red = ReadPictureByte(state);
      const uint8_t green = ReadPictureByte(state);
      const uint8_t blue = ReadPictureByte(state);
      // EgaValue is at most 63, so the cast to a signed byte loses nothing.
      palette.colors[static_cast<std::size_t>(i)] = static_cast<int8_t>(EgaValue(red, green, blue));
    }
    if (state.stream_ended) return Stop(state, DecodeOutcome::HeaderEnded);
  }
  state.picture_palette = palette;
  return true;
}

bool ReadImageDescriptor(GifState& state) {
  ReadPictureByte(state);  // the image separator, taken as it comes
  ReadPictureWord(state);  // left and top: pixels start at (0, 0) regardless
  ReadPictureWord(state);
  state.image_width = ReadPictureWord(state);
  state.image_height = ReadPictureWord(state);
  const uint8_t packed = ReadPictureByte(state);
  if (state.stream_ended) return Stop(state, DecodeOutcome::HeaderEnded);
  state.interlaced = (packed & kInterlaceBit) != 0;
  if (state.interlaced) return Stop(state, DecodeOutcome::Interlaced);
  return true;
}

}  // namespace

// HandleOutcome in title_picture.cpp lists the same four outcomes in its own switch; change both
// together.
bool EndsProgram(DecodeOutcome outcome) {
  return outcome == DecodeOutcome::NotAGif || outcome == DecodeOutcome::Interlaced ||
         outcome == DecodeOutcome::OutOfMemory || outcome == DecodeOutcome::Escaped;
}

uint8_t EgaLevelBits(uint8_t component) { return static_cast<uint8_t>(component >> 6); }

// Example: red 170, green 85, blue 255 have levels 2, 1, 3, giving 16 + 8 + 4 + 1 = 29.
uint8_t EgaValue(uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t r = EgaLevelBits(red);
  const uint8_t g = EgaLevelBits(green);
  const uint8_t b = EgaLevelBits(blue);
  // The one-third bits go to 3, 4, 5 and the two-thirds bits to 0, 1, 2.
  return static_cast<uint8_t>(((r & 1) << 5) | ((g & 1) << 4) | ((b & 1) << 3) | ((r >> 1) << 2) |
                              ((g >> 1) << 1) | (b >> 1));
}

uint8_t ReadPictureByte(GifState& state) {
  if (state.read_pos >= state.stream.size()) {
    state.stream_ended = true;
    return 0;
  }
  return state.stream[state.read_pos++];
}

uint16_t ReadPictureWord(GifState& state) {
  // Two statements, because the operands of | have no fixed order of evaluation. Bytes 0x40, 0x01
  // give 320.
  const uint8_t low = ReadPictureByte(state);
  const uint8_t high = ReadPictureByte(state);
  return static_cast<uint16_t>(low | (high << 8));
}

DataBlock AllocDataBuffer() {
  // With nothrow, a failed allocation gives null instead of an exception; the trailing () does the
  // zeroing.
  return DataBlock(new (std::nothrow) uint8_t[kDataBufferBytes + kDataBlockSpareBytes]());
}

bool ReadGifHeader(GifState& state) {
  // A stream too short for the signature is therefore NotAGif, not HeaderEnded.
  if (!ReadSignature(state)) return Stop(state, DecodeOutcome::NotAGif);
  return ReadLogicalScreen(state) && ReadColourTable(state) && ReadImageDescriptor(state);
}

bool InitLzwCodes(GifState& state) {
  const uint8_t min_code_size = ReadPictureByte(state);
  if (state.stream_ended) return Stop(state, DecodeOutcome::HeaderEnded);
  if (min_code_size < kMinMinCodeSize || min_code_size > kMaxMinCodeSize) {
    return Stop(state, DecodeOutcome::BadMinCodeSize);
  }
  state.min_code_size = min_code_size;
  state.clear_code = static_cast<uint16_t>(1u << min_code_size);
  state.end_code = static_cast<uint16_t>(state.clear_code + 1);
  state.first_free_code = static_cast<uint16_t>(state.clear_code + 2);
  // Must come last, as it derives from the fields above. A minimum size of 4 gives clear 16, end
  // 17, first free 18, then code size 5, limit 32, mask 31.
  ResetCodeTable(state);
  return true;
}

// Old prefix and suffix entries stay in their tables; only the code width and `next_code` go back.
void ResetCodeTable(GifState& state) {
  state.code_size = state.min_code_size + 1;
  state.code_limit = static_cast<uint16_t>(1u << state.code_size);
  state.code_mask = static_cast<uint16_t>(state.code_limit - 1);
  state.next_code = state.first_free_code;
}

}  // namespace picture
