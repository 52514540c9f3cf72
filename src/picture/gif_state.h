// The decoder's state for one showing, shared by its two source files. Internal to picture/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "picture/gif_decoder.h"

namespace picture {

// A 64,000-byte buffer from the heap, zeroed, with spare bytes behind it so that a code read
// at the last gathered byte (one 32-bit load) stays inside the allocation.
using DataBlock = std::unique_ptr<uint8_t[]>;
inline constexpr std::size_t kDataBlockSpareBytes = 4;

// Copies of strings run in 16-byte steps and may write this far past their end.
inline constexpr std::size_t kCopySlackBytes = 16;
// The output, in order, where rows are handed on from and every code's string is found again.
// Large enough for the widest row (65,536 pixels) and many strings behind it.
inline constexpr std::size_t kHistoryBytes = 256 * 1024;
inline constexpr std::size_t kHistoryAllocBytes = kHistoryBytes + kOutputStackEntries +
                                                  kCopySlackBytes;

struct GifState {
  explicit GifState(std::span<const uint8_t> bytes, ui::PaletteType& palette, PictureSink& out)
      : stream(bytes), picture_palette(palette), sink(out) {}

  std::span<const uint8_t> stream;
  ui::PaletteType& picture_palette;
  PictureSink& sink;
  DecodeOutcome outcome = DecodeOutcome::Finished;

  // Reading the stream.
  std::size_t read_pos = 0;
  bool stream_ended = false;  // a read went past the last byte; such reads give 0

  // Header values.
  uint16_t image_width = 0;
  uint16_t image_height = 0;
  uint8_t background = 0;
  int bits_per_pixel = 1;
  int colour_count = 2;
  uint16_t pixel_mask = 1;
  bool global_table = false;
  bool interlaced = false;

  // Gathered image data.
  DataBlock data_buffer;
  DataBlock overflow_buffer;       // only while gathered data overflows DataBuffer
  std::size_t data_bytes = 0;      // gathered bytes now in DataBuffer
  std::size_t overflow_bytes = 0;  // gathered bytes in OverflowBuffer
  bool to_overflow = false;        // bytes now go to OverflowBuffer
  uint32_t bit_pos = 0;            // bits already consumed from DataBuffer

  // LZW state.
  int min_code_size = 2;
  uint16_t clear_code = 4;
  uint16_t end_code = 5;
  uint16_t first_free_code = 6;
  int code_size = 3;
  uint16_t next_code = 6;
  uint16_t code_limit = 8;
  uint16_t code_mask = 7;
  std::array<uint16_t, kCodeTableEntries> prefix_table{};
  std::array<uint8_t, kCodeTableEntries> suffix_table{};
  std::array<uint8_t, kOutputStackEntries> output_stack{};

  // Each code's string as a place in `history` (start and length), kept while `copying`: from
  // a ClearCode followed by a pixel value until the next ClearCode or until `history` is full.
  // Otherwise strings are walked through PrefixTable and SuffixTable, which are always kept.
  bool copying = false;
  std::array<uint32_t, kCodeTableEntries> string_start{};
  std::array<uint16_t, kCodeTableEntries> string_length{};
  // Left uncleared, a quarter of a megabyte: SeedStrings writes its start, and no byte past
  // that is read before it is written, but those that a copy carries along past its string's
  // end, which land past `history_end` and are written over before they are read.
  std::array<uint8_t, kHistoryAllocBytes> history;
  uint32_t history_end = 0;  // where the next code's string goes
  uint32_t previous_at = 0;  // where the previous code's string went
  uint32_t previous_length = 0;

  // Output position: row Y begins at `row_start` in `history`. A width of 0 counts as 65,536,
  // as a 16-bit X wraps there.
  uint32_t row_start = 0;
  int y = 0;
  uint32_t row_width = 1;
};

// Sets `outcome` and gives false, for `return Stop(state, ...)` at a stop.
inline bool Stop(GifState& state, DecodeOutcome outcome) {
  state.outcome = outcome;
  return false;
}

// The byte at the read position, which then moves on by 1; 0 (and stream_ended) past the end.
uint8_t ReadPictureByte(GifState& state);
// Two bytes, low byte first.
uint16_t ReadPictureWord(GifState& state);
// 64,000 zeroed bytes (and the spare ones), or null when the heap cannot give them.
DataBlock AllocDataBuffer();
// The signature, logical screen, colour table and image descriptor. False at a stop.
bool ReadGifHeader(GifState& state);
// MinCodeSize and the codes that follow from it. False at a stop.
bool InitLzwCodes(GifState& state);
void ResetCodeTable(GifState& state);

}  // namespace picture
