// Gathering the image data and decoding its LZW codes into rows of pixels.
#include "picture/gif_decoder.h"

#include <algorithm>
#include <cstring>

#include "picture/gif_state.h"

namespace picture {
namespace {

constexpr int kRowsPerKeyCheck = 10;
// ReadCode reads three bytes from this code size on, two below it.
constexpr int kThreeByteCodeSize = 8;

// Stores one gathered byte. False when both buffers are full: the rest is dropped.
bool StoreImageByte(GifState& state, uint8_t value) {
  if (!state.to_overflow) {
    state.data_buffer[state.data_bytes++] = value;
    if (state.data_bytes == kDataBufferBytes) {
      state.overflow_buffer = AllocDataBuffer();
      if (!state.overflow_buffer) return Stop(state, DecodeOutcome::OutOfMemory);
      state.to_overflow = true;
    }
    return true;
  }
  // Only the first 63,000 bytes of OverflowBuffer are ever taken over.
  if (state.overflow_bytes == kOverflowTakeOverBytes) return false;
  state.overflow_buffer[state.overflow_bytes++] = value;
  return true;
}

// The data sub-blocks up to the zero-length block. A stream that ends early keeps what it
// gathered; decoding then ends where the data does. False only when memory runs out.
bool GatherImageData(GifState& state) {
  for (;;) {
    const uint8_t count = ReadPictureByte(state);
    if (state.stream_ended || count == 0) return true;
    for (uint8_t i = 0; i < count; ++i) {
      const uint8_t value = ReadPictureByte(state);
      if (state.stream_ended) return true;
      if (!StoreImageByte(state, value)) return state.outcome != DecodeOutcome::OutOfMemory;
    }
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
  uint32_t value = data[k] | (static_cast<uint32_t>(data[k + 1]) << 8);
  if (state.code_size >= kThreeByteCodeSize) value |= static_cast<uint32_t>(data[k + 2]) << 16;
  code = static_cast<uint16_t>((value >> s) & state.code_mask);
  if (state.overflow_buffer && k >= kOverflowTakeOverBytes) {
    TakeOverOverflow(state, k);
    state.bit_pos = s;
  }
  state.bit_pos += static_cast<uint32_t>(state.code_size);
  return true;
}

void FlushRow(GifState& state, uint32_t count) {
  const int shown = static_cast<int>(std::min<uint32_t>(count, kRowColumns));
  state.sink.PutRow(state.y, state.row.data(), shown);
}

// One pixel at (X, Y); after a finished row, the keyboard check on every tenth. False when
// Esc was read there.
inline bool PlotNextPixel(GifState& state, uint8_t value) {
  if (state.x < kRowColumns) state.row[state.x] = value;
  if (++state.x != state.row_width) return true;
  FlushRow(state, state.x);
  state.x = 0;
  ++state.y;
  if (state.y % kRowsPerKeyCheck == 0 && state.sink.EscRead()) {
    return Stop(state, DecodeOutcome::Escaped);
  }
  return true;
}

inline bool Push(GifState& state, uint8_t value) {
  if (state.stack_top == kOutputStackEntries) return Stop(state, DecodeOutcome::ChainTooLong);
  state.output_stack[state.stack_top++] = value;
  return true;
}

// Pushes the string of `current` from its last pixel back to its first and gives its first
// pixel in `first`. The walk keeps its state in locals: a byte written to the stack could
// otherwise be any of the state's fields to the compiler, which would reload them all.
inline bool PushString(GifState& state, uint16_t current, uint8_t& first) {
  std::size_t top = state.stack_top;
  const uint16_t mask = state.pixel_mask;
  uint8_t* const stack = state.output_stack.data();
  const uint8_t* const suffix = state.suffix_table.data();
  const uint16_t* const prefix = state.prefix_table.data();
  while (current > mask) {
    if (top == kOutputStackEntries) {
      state.stack_top = top;
      return Stop(state, DecodeOutcome::ChainTooLong);
    }
    stack[top++] = suffix[current];
    current = prefix[current];
  }
  state.stack_top = top;
  first = static_cast<uint8_t>(current & mask);
  return Push(state, first);
}

// Pops and plots every stacked value, the last pushed first. A string that ends inside the
// row's shown columns goes there in one copy; the rest goes pixel by pixel, so that the end of
// a row and its keyboard check come exactly where they fall.
inline bool PlotStack(GifState& state) {
  while (state.stack_top > 0) {
    const std::size_t count = state.stack_top;
    const uint32_t x = state.x;
    if (count < state.row_width - x && x + count <= kRowColumns) {
      const uint8_t* const stack = state.output_stack.data();
      uint8_t* const out = state.row.data() + x;
      for (std::size_t i = 0; i < count; ++i) out[i] = stack[count - 1 - i];
      state.x = x + static_cast<uint32_t>(count);
      state.stack_top = 0;
      return true;
    }
    if (!PlotNextPixel(state, state.output_stack[--state.stack_top])) return false;
  }
  return true;
}

// Adds the entry previous code + last pixel while the table has room: a full table is kept as
// it is until the next ClearCode, and codes go on being read at 12 bits.
inline void AddCodeEntry(GifState& state, uint16_t previous, uint8_t last_pixel) {
  if (state.next_code >= kCodeTableEntries) return;
  state.prefix_table[state.next_code] = previous;
  state.suffix_table[state.next_code] = last_pixel;
  ++state.next_code;
  if (state.next_code >= state.code_limit && state.code_size < kMaxCodeSize) {
    ++state.code_size;
    state.code_limit = static_cast<uint16_t>(state.code_limit * 2);
    state.code_mask = static_cast<uint16_t>(state.code_limit - 1);
  }
}

bool DecodeImage(GifState& state) {
  uint16_t current = 0;
  uint16_t previous = 0;
  uint8_t last_pixel = 0;
  state.stack_top = 0;
  ResetCodeTable(state);
  for (;;) {
    uint16_t code = 0;
    if (!ReadCode(state, code)) return false;
    if (code == state.end_code) return true;
    if (code == state.clear_code) {
      ResetCodeTable(state);
      if (!ReadCode(state, code)) return false;
      if (code > state.next_code) return Stop(state, DecodeOutcome::CodeNotInTable);
      current = previous = code;
      last_pixel = static_cast<uint8_t>(code & state.pixel_mask);
      if (!PlotNextPixel(state, last_pixel)) return false;
      if (code == state.end_code) return true;
      continue;
    }
    const uint16_t incoming = code;
    current = code;
    if (code > state.next_code) return Stop(state, DecodeOutcome::CodeNotInTable);
    if (code == state.next_code) {
      // Not in the table yet: the previous string plus its own first pixel.
      current = previous;
      if (!Push(state, last_pixel)) return false;
    }
    if (!PushString(state, current, last_pixel) || !PlotStack(state)) return false;
    AddCodeEntry(state, previous, last_pixel);
    previous = incoming;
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
  if (state.outcome != DecodeOutcome::Escaped && state.x > 0) FlushRow(state, state.x);
  return finished;
}

}  // namespace

DecodeOutcome DecodeGif(std::span<const uint8_t> stream, ui::PaletteType& picture_palette,
                        PictureSink& sink) {
  // The tables alone are some 14 KB: they live on the heap for one showing.
  auto state = std::make_unique<GifState>(stream, picture_palette, sink);
  RunSteps(*state);
  return state->outcome;
}

}  // namespace picture
