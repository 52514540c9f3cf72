// Gathering the image data and decoding its LZW codes into rows of pixels.
//
// Every code's string is a copy of earlier output: an entry is the previous code's string plus
// the first pixel of the string after it, and that is just what the output holds where the
// previous string went. So while the strings are known to be in the output, a code is decoded
// by one copy from there, and rows are handed on from the output itself. The table walk stays
// for the streams where output and strings part (see StartEpoch) and when the output is full.
#include "picture/gif_decoder.h"

#include <algorithm>
#include <cstring>

#include "picture/gif_state.h"

namespace picture {
namespace {

constexpr int kRowsPerKeyCheck = 10;

// Stores gathered bytes. False when memory runs out or both buffers are full: the rest is
// dropped.
bool StoreImageBytes(GifState& state, const uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    if (!state.to_overflow) {
      const std::size_t taken = std::min(count, kDataBufferBytes - state.data_bytes);
      std::memcpy(state.data_buffer.get() + state.data_bytes, bytes, taken);
      state.data_bytes += taken;
      bytes += taken;
      count -= taken;
      if (state.data_bytes == kDataBufferBytes) {
        state.overflow_buffer = AllocDataBuffer();
        if (!state.overflow_buffer) return Stop(state, DecodeOutcome::OutOfMemory);
        state.to_overflow = true;
      }
      continue;
    }
    // Only the first 63,000 bytes of OverflowBuffer are ever taken over.
    const std::size_t taken = std::min(count, kOverflowTakeOverBytes - state.overflow_bytes);
    if (taken == 0) return false;
    std::memcpy(state.overflow_buffer.get() + state.overflow_bytes, bytes, taken);
    state.overflow_bytes += taken;
    bytes += taken;
    count -= taken;
  }
  return true;
}

// The data sub-blocks up to the zero-length block. A stream that ends early keeps what it
// gathered; decoding then ends where the data does. False only when memory runs out.
bool GatherImageData(GifState& state) {
  for (;;) {
    const uint8_t count = ReadPictureByte(state);
    if (state.stream_ended || count == 0) return true;
    const std::size_t present = std::min<std::size_t>(count, state.stream.size() - state.read_pos);
    const uint8_t* bytes = state.stream.data() + state.read_pos;
    state.read_pos += present;
    if (!StoreImageBytes(state, bytes, present)) return state.outcome != DecodeOutcome::OutOfMemory;
    if (present < count) return true;
  }
}

void ApplyPicturePalette(GifState& state) {
  state.sink.SetAllPalette(state.picture_palette);
  if (state.background != 0) {
    state.sink.FillBackground(state.background, state.image_width, state.image_height);
  }
}

// Moves the rest of DataBuffer from byte k to its start and the overflow behind it.
void TakeOverOverflow(GifState& state, std::size_t k) {
  uint8_t* data = state.data_buffer.get();
  const std::size_t kept = kDataBufferBytes - k;
  std::memmove(data, data + k, kept);
  std::memcpy(data + kept, state.overflow_buffer.get(), state.overflow_bytes);
  state.data_bytes = kept + state.overflow_bytes;
  state.overflow_buffer.reset();
  state.overflow_bytes = 0;
  state.to_overflow = false;
}

// The next code into `code`. False when its bits lie past the gathered data.
inline bool ReadCode(GifState& state, uint16_t& code) {
  if (state.bit_pos + static_cast<uint32_t>(state.code_size) > state.data_bytes * 8) {
    return Stop(state, DecodeOutcome::DataEnded);
  }
  const std::size_t k = state.bit_pos / 8;
  const uint32_t s = state.bit_pos % 8;
  const uint8_t* data = state.data_buffer.get();
  // Below 8 bits a code lies in two bytes; the third one's bits are masked off then.
  const uint32_t value = data[k] | (static_cast<uint32_t>(data[k + 1]) << 8) |
                         (static_cast<uint32_t>(data[k + 2]) << 16);
  code = static_cast<uint16_t>((value >> s) & state.code_mask);
  if (state.overflow_buffer && k >= kOverflowTakeOverBytes) {
    TakeOverOverflow(state, k);
    state.bit_pos = s;
  }
  state.bit_pos += static_cast<uint32_t>(state.code_size);
  return true;
}

// Copies 16 bytes from `from` to `to`.
inline void Copy16(uint8_t* to, const uint8_t* from) {
  uint64_t low = 0;
  uint64_t high = 0;
  std::memcpy(&low, from, sizeof low);
  std::memcpy(&high, from + 8, sizeof high);
  std::memcpy(to, &low, sizeof low);
  std::memcpy(to + 8, &high, sizeof high);
}

// Copies `length` bytes forwards, 16 at a time, and may write up to 15 bytes past the end. Right
// whenever the source ends at or before the destination begins. The first 16 go before any
// test of the length: most strings are shorter.
inline void CopyForward(uint8_t* to, const uint8_t* from, uint32_t length) {
  Copy16(to, from);
  if (length <= 16) [[likely]]
    return;
  for (uint32_t i = 16; i < length; i += 16) Copy16(to + i, from + i);
}

// The start of `history`: two zeros, the string that a walk gives a code between PixelMask and
// FirstFreeCode (its table entry is never written), then each pixel value as its own string.
constexpr uint32_t kZeroPairAt = 0;
constexpr uint32_t kPixelValuesAt = 2;
constexpr uint32_t kHistorySeedBytes = kPixelValuesAt + (1u << kMaxBitsPerPixel);
// The string length of ClearCode and the end code: longer than any string.
constexpr uint16_t kNotCopied = 0xFFFF;

// The strings of the codes below FirstFreeCode and up to PixelMask, which no entry changes.
void SeedStrings(GifState& state) {
  static_assert(kHistorySeedBytes >= kRowHeadroomBytes, "the first row needs its headroom");
  std::memset(state.history.data(), 0, kHistorySeedBytes);
  for (uint32_t v = 0; v <= state.pixel_mask; ++v) {
    state.history[kPixelValuesAt + v] = static_cast<uint8_t>(v);
  }
  const uint32_t seeded = std::max<uint32_t>(state.first_free_code, state.pixel_mask + 1u);
  for (uint32_t code = 0; code < seeded; ++code) {
    const bool pixel = code <= state.pixel_mask;
    state.string_start[code] = pixel ? kPixelValuesAt + code : kZeroPairAt;
    state.string_length[code] = pixel ? 1 : 2;
  }
  // DecodeImage reads these two before it looks up a string; DecodeCopiedCodes finds them too
  // long to copy.
  state.string_length[state.clear_code] = kNotCopied;
  state.string_length[state.end_code] = kNotCopied;
  state.history_end = state.row_start = kHistorySeedBytes;
}

// Moves the row being built to the start of the history (behind its seed).
void MoveRowToStart(GifState& state) {
  const uint32_t built = state.history_end - state.row_start;
  std::memmove(state.history.data() + kHistorySeedBytes, state.history.data() + state.row_start,
               built);
  state.row_start = kHistorySeedBytes;
  state.history_end = kHistorySeedBytes + built;
}

// The SuffixTable values that DecodeCopiedCodes leaves out, of the entries below `end` made
// since the last ClearCode: each is the last pixel of the entry's string, still in the history.
void RestoreSuffixes(GifState& state, uint32_t end) {
  if (!state.copying) return;
  const uint32_t first_string = std::max<uint32_t>(state.first_free_code, state.pixel_mask + 1u);
  end = std::min<uint32_t>(end, state.next_code);
  for (uint32_t entry = first_string; entry < end; ++entry) {
    state.suffix_table[entry] =
        state.history[state.string_start[entry] + state.string_length[entry] - 1];
  }
}

// Ends the copying until the next ClearCode; the walks from now on need every suffix.
void EndCopying(GifState& state) {
  RestoreSuffixes(state, state.next_code);
  state.copying = false;
}

// Makes room for the longest string. When the history is full, the strings output so far are
// given up for the row being built, so copying ends until the next ClearCode.
inline void MakeRoom(GifState& state) {
  if (state.history_end + kOutputStackEntries <= kHistoryBytes) return;
  EndCopying(state);
  MoveRowToStart(state);
}

// After a ClearCode no earlier string is needed again, and its first code is output as one
// pixel. Strings are copied from then on only when that pixel is also what a walk of the code
// gives, i.e. the code is a pixel value.
void StartEpoch(GifState& state, uint16_t code, uint8_t pixel) {
  MoveRowToStart(state);
  state.copying = code <= state.pixel_mask;
  state.history[state.history_end] = pixel;
}

// The string of `code` (NextCode included: the previous string plus its own first pixel),
// copied from where it was output before to the end of the history. Gives its length and its
// first pixel; false when it is longer than OutputStack.
inline bool CopyString(GifState& state, uint16_t code, uint32_t& length, uint8_t& first) {
  uint8_t* const history = state.history.data();
  uint8_t* const out = history + state.history_end;
  if (code == state.next_code) {
    const uint32_t from = state.previous_at;
    length = state.previous_length + 1;
    if (length > kOutputStackEntries) return Stop(state, DecodeOutcome::ChainTooLong);
    first = history[from];
    CopyForward(out, history + from, length - 1);
    out[length - 1] = first;
    return true;
  }
  const uint32_t from = state.string_start[code];
  length = state.string_length[code];
  if (length > kOutputStackEntries) return Stop(state, DecodeOutcome::ChainTooLong);
  first = history[from];
  CopyForward(out, history + from, length);
  return true;
}

// The string of `code` walked back through the table from its last pixel to its first, for
// when the history does not hold it; put at the end of the history like CopyString's.
bool WalkString(GifState& state, uint16_t code, uint16_t previous, uint32_t& length,
                uint8_t& first) {
  std::size_t top = 0;
  uint8_t* const stack = state.output_stack.data();
  uint16_t current = code;
  if (code == state.next_code) {
    current = previous;
    stack[top++] = first;  // still the previous string's first pixel
  }
  while (current > state.pixel_mask) {
    if (top == kOutputStackEntries) return Stop(state, DecodeOutcome::ChainTooLong);
    stack[top++] = state.suffix_table[current];
    current = state.prefix_table[current];
  }
  if (top == kOutputStackEntries) return Stop(state, DecodeOutcome::ChainTooLong);
  first = static_cast<uint8_t>(current & state.pixel_mask);
  stack[top++] = first;
  uint8_t* const out = state.history.data() + state.history_end;
  for (std::size_t i = 0; i < top; ++i) out[i] = stack[top - 1 - i];
  length = static_cast<uint32_t>(top);
  return true;
}

// Row y from `row` in the history, `shown` pixels of it; the headroom before it is kept.
void PutRow(GifState& state, int y, uint32_t row, int shown) {
  uint8_t* const values = state.history.data() + row;
  uint8_t kept[kRowHeadroomBytes];
  std::memcpy(kept, values - kRowHeadroomBytes, sizeof kept);
  state.sink.PutRow(y, values, shown);
  std::memcpy(values - kRowHeadroomBytes, kept, sizeof kept);
}

// The row from `row_start`, `count` pixels of it, as far as the screen shows.
void FlushRow(GifState& state, uint32_t count) {
  PutRow(state, state.y, state.row_start, static_cast<int>(std::min<uint32_t>(count, kRowColumns)));
}

// Hands on the rows that the history completes up to `history_end`, the first of them ending at
// `row_end`, and after every tenth checks the keyboard, exactly where the row ends fall. Gives
// the next row's end; 0 when Esc was read. Out of line: rows are rare beside codes.
[[gnu::noinline]] uint32_t FlushRows(GifState& state, uint32_t history_end, uint32_t row_end) {
  const uint32_t row_width = state.row_width;
  const int shown = static_cast<int>(std::min<uint32_t>(row_width, kRowColumns));
  do {
    PutRow(state, state.y, row_end - row_width, shown);
    row_end += row_width;
    ++state.y;
    if (state.y % kRowsPerKeyCheck == 0 && state.sink.EscRead()) return 0;
  } while (history_end >= row_end);
  return row_end;
}

// The `length` pixels at the end of the history join the output, and the rows they finish are
// handed on. False when Esc was read there.
inline bool EmitString(GifState& state, uint32_t length) {
  state.previous_at = state.history_end;
  state.previous_length = length;
  state.history_end += length;
  const uint32_t row_end = state.row_start + state.row_width;
  if (state.history_end < row_end) return true;
  const uint32_t next_row_end = FlushRows(state, state.history_end, row_end);
  if (next_row_end == 0) return Stop(state, DecodeOutcome::Escaped);
  state.row_start = next_row_end - state.row_width;
  return true;
}

// Adds the entry previous code + first pixel while the table has room: a full table is kept as
// it is until the next ClearCode, and codes go on being read at 12 bits. While copying, the new
// entry's string lies where the previous code's string went, one pixel longer (into the string
// just output).
inline void AddCodeEntry(GifState& state, uint16_t previous, uint8_t first, uint32_t previous_at,
                         uint32_t previous_length) {
  if (state.next_code >= kCodeTableEntries) return;
  const uint16_t entry = state.next_code;
  state.prefix_table[entry] = previous;
  state.suffix_table[entry] = first;
  if (state.copying && entry > state.pixel_mask) {
    state.string_start[entry] = previous_at;
    state.string_length[entry] = static_cast<uint16_t>(previous_length + 1);
  }
  ++state.next_code;
  if (state.next_code >= state.code_limit && state.code_size < kMaxCodeSize) {
    ++state.code_size;
    state.code_limit = static_cast<uint16_t>(state.code_limit * 2);
    state.code_mask = static_cast<uint16_t>(state.code_limit - 1);
  }
}

// How many codes in a row DecodeCopiedCodes may read before it looks again: all of them lie
// wholly in the gathered data, before a take-over of the overflow, and all their strings fit
// in the history. 0 when the next code may not.
uint32_t CopiedCodesInSight(const GifState& state, uint32_t bit_pos, uint32_t history_end) {
  constexpr uint32_t kHistoryStop = kHistoryBytes - kOutputStackEntries;
  const uint32_t data_bits = static_cast<uint32_t>(state.data_bytes * 8);
  uint32_t bit_end = data_bits;
  if (state.overflow_buffer) {
    bit_end = std::min<uint32_t>(bit_end, kOverflowTakeOverBytes * 8 + kMaxCodeSize - 1);
  }
  if (bit_pos + kMaxCodeSize > bit_end || history_end > kHistoryStop) return 0;
  constexpr uint32_t kLongestString = kOutputStackEntries + 1;
  return std::min((bit_end - bit_pos) / kMaxCodeSize,
                  (kHistoryStop - history_end) / kLongestString + 1);
}

// The codes that need nothing but a copy, decoded in a row with the decoder's state in locals:
// the output's stores could change any field of GifState as far as the compiler knows, so
// fields would be read again after every copy. Ends before the first code that needs more (a
// ClearCode, the end code, a code not in the table, a string too long, the end of the data or
// of the history in sight, a take-over of the overflow) and leaves it to DecodeImage, which
// reads it again; so are the codes while NextCode is still a pixel value. Kept out of line so
// that its locals keep their registers. False when Esc was read at a row's end.
[[gnu::noinline]] bool DecodeCopiedCodes(GifState& state, uint16_t& previous_code,
                                         uint8_t& first_pixel) {
  if (!state.copying || state.next_code <= state.pixel_mask) return true;
  const uint8_t* const data = state.data_buffer.get();
  uint8_t* const history = state.history.data();

  uint32_t bit_pos = state.bit_pos;
  uint32_t code_size = static_cast<uint32_t>(state.code_size);
  uint32_t code_mask = state.code_mask;
  uint32_t next_code = state.next_code;
  uint32_t history_end = state.history_end;
  uint32_t previous_at = state.previous_at;
  uint32_t previous_length = state.previous_length;
  uint32_t row_end = state.row_start + state.row_width;
  uint32_t previous = previous_code;
  uint8_t first = first_pixel;
  bool escaped = false;

  for (uint32_t codes = CopiedCodesInSight(state, bit_pos, history_end); codes > 0;) {
    uint32_t value = 0;
    std::memcpy(&value, data + bit_pos / 8, sizeof value);
    const uint32_t code = (value >> (bit_pos % 8)) & code_mask;
    if (code > next_code) break;
    uint8_t* const out = history + history_end;
    uint32_t length = 0;
    if (code == next_code) {
      if (previous_length >= kOutputStackEntries) break;
      length = previous_length + 1;
      CopyForward(out, history + previous_at, previous_length);
      out[previous_length] = first;
    } else {
      length = state.string_length[code];
      if (length > kOutputStackEntries) break;  // also ClearCode and the end code
      const uint32_t from = state.string_start[code];
      first = history[from];
      CopyForward(out, history + from, length);
    }
    bit_pos += code_size;

    if (next_code < kCodeTableEntries) {
      // The SuffixTable entry is left to EndCopying.
      state.prefix_table[next_code] = static_cast<uint16_t>(previous);
      state.string_start[next_code] = previous_at;
      state.string_length[next_code] = static_cast<uint16_t>(previous_length + 1);
      ++next_code;
      if (next_code > code_mask && code_size < static_cast<uint32_t>(kMaxCodeSize)) {
        ++code_size;
        code_mask = code_mask * 2 + 1;
      }
    }
    previous = code;
    previous_at = history_end;
    previous_length = length;
    history_end += length;
    if (history_end >= row_end) {
      row_end = FlushRows(state, history_end, row_end);
      if (row_end == 0) {
        escaped = true;
        break;
      }
    }
    if (--codes == 0) codes = CopiedCodesInSight(state, bit_pos, history_end);
  }

  state.bit_pos = bit_pos;
  state.code_size = static_cast<int>(code_size);
  state.code_mask = static_cast<uint16_t>(code_mask);
  state.code_limit = static_cast<uint16_t>(code_mask + 1);
  state.next_code = static_cast<uint16_t>(next_code);
  state.history_end = history_end;
  state.previous_at = previous_at;
  state.previous_length = previous_length;
  if (!escaped) state.row_start = row_end - state.row_width;
  previous_code = static_cast<uint16_t>(previous);
  first_pixel = first;
  return !escaped || Stop(state, DecodeOutcome::Escaped);
}

bool DecodeImage(GifState& state) {
  uint16_t previous = 0;
  uint8_t first = 0;  // the first pixel of the string last output
  ResetCodeTable(state);
  SeedStrings(state);
  for (;;) {
    if (!DecodeCopiedCodes(state, previous, first)) return false;
    uint16_t code = 0;
    if (!ReadCode(state, code)) return false;
    if (code == state.end_code) return true;
    if (code == state.clear_code) {
      // The one entry from before that a walk can reach: the code after the clear may be
      // FirstFreeCode, and a NextCode after that walks it as it was.
      RestoreSuffixes(state, state.first_free_code + 1u);
      ResetCodeTable(state);
      if (!ReadCode(state, code)) return false;
      if (code > state.next_code) return Stop(state, DecodeOutcome::CodeNotInTable);
      previous = code;
      first = static_cast<uint8_t>(code & state.pixel_mask);
      StartEpoch(state, code, first);
      if (!EmitString(state, 1)) return false;
      if (code == state.end_code) return true;
      continue;
    }
    if (code > state.next_code) return Stop(state, DecodeOutcome::CodeNotInTable);
    // A pixel value that is also NextCode is output as the previous string plus its first
    // pixel, yet walks as itself: its output is no longer its string.
    if (code == state.next_code && code <= state.pixel_mask) EndCopying(state);
    MakeRoom(state);
    const uint32_t previous_at = state.previous_at;
    const uint32_t previous_length = state.previous_length;
    uint32_t length = 0;
    const bool found = state.copying ? CopyString(state, code, length, first)
                                     : WalkString(state, code, previous, length, first);
    if (!found || !EmitString(state, length)) return false;
    AddCodeEntry(state, previous, first, previous_at, previous_length);
    previous = code;
  }
}

bool RunSteps(GifState& state) {
  state.data_buffer = AllocDataBuffer();
  if (!state.data_buffer) return Stop(state, DecodeOutcome::OutOfMemory);
  if (!ReadGifHeader(state) || !InitLzwCodes(state) || !GatherImageData(state)) return false;
  state.row_width = state.image_width == 0 ? 0x10000u : state.image_width;
  ApplyPicturePalette(state);
  const bool finished = DecodeImage(state);
  // A row cut short by the end still shows as far as it got.
  const uint32_t built = state.history_end - state.row_start;
  if (state.outcome != DecodeOutcome::Escaped && built > 0) FlushRow(state, built);
  return finished;
}

}  // namespace

DecodeOutcome DecodeGif(std::span<const uint8_t> stream, ui::PaletteType& picture_palette,
                        PictureSink& sink) {
  // The tables and the output are some 300 KB: they live on the heap for one showing.
  auto state = std::make_unique<GifState>(stream, picture_palette, sink);
  RunSteps(*state);
  return state->outcome;
}

}  // namespace picture
