// The GIF87a decoder behind the title picture: the subset of GIF87a that the stored picture
// uses, read from a byte span and drawn through a sink, so that the screen, the tests and the
// fuzzer share one decoder.
//
// Glossary
//   stream       the whole GIF87a file as bytes, read in place.
//   pixel value  a colour index: a code not above PixelMask, ANDed with PixelMask.
//   row          the pixels of one image line, drawn from x 0 whatever the image's left and
//                top say; rows go on past the image height until the end code.
//   stop         an end of decoding before the end code. The refusals (not a GIF87a stream,
//                interlaced) end the program; a stream outside the decoder's limits just ends
//                the picture where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/graphics.h"

namespace picture {

// Sizes of the decoder's buffers and tables.
inline constexpr std::size_t kDataBufferBytes = 64000;
// How much of OverflowBuffer is taken over into DataBuffer; more gathered data is dropped.
inline constexpr std::size_t kOverflowTakeOverBytes = 63000;
inline constexpr std::size_t kCodeTableEntries = 4096;
inline constexpr std::size_t kOutputStackEntries = 1025;
inline constexpr int kMaxBitsPerPixel = 4;
inline constexpr int kMinMinCodeSize = 2;
inline constexpr int kMaxMinCodeSize = 8;
inline constexpr int kMaxCodeSize = 12;
// Columns that a row can show; the rest of a wider row is dropped.
inline constexpr int kRowColumns = ui::kScreenWidth;
// Bytes before every row that a sink may write during PutRow (say, a block header, so that the
// row is drawn from where it lies); the decoder puts them back afterwards.
inline constexpr int kRowHeadroomBytes = 8;

enum class DecodeOutcome {
  Finished,        // the end code was read
  NotAGif,         // the signature is not "GIF87a"
  Interlaced,      // the image descriptor's interlace bit is set
  OutOfMemory,     // DataBuffer or OverflowBuffer could not be obtained
  Escaped,         // Esc was read at a keyboard check
  HeaderEnded,     // the stream ended before the image data began; nothing was drawn
  TooManyBits,     // more than 4 bits per pixel; nothing was drawn
  BadMinCodeSize,  // MinCodeSize outside 2..8; nothing was drawn
  DataEnded,       // a code lay past the gathered image data (also a stream that ends early)
  CodeNotInTable,  // a code above NextCode
  ChainTooLong,    // a code's string needed more than 1,025 stacked values
};

// True for the outcomes that end the program rather than just the picture.
bool EndsProgram(DecodeOutcome outcome);

// Where a decode draws. The screen's sink calls the graphics layer and polls the keyboard;
// tests and the fuzzer keep the pixels in memory.
class PictureSink {
 public:
  virtual ~PictureSink() = default;
  // The picture's palette, set once before the first pixel (SetAllPalette).
  virtual void SetAllPalette(const ui::PaletteType& palette) = 0;
  // Bar(0, 0, x2, y2) in `colour`, before the first pixel; only for a background index not 0.
  virtual void FillBackground(int colour, int x2, int y2) = 0;
  // Pixels x 0 .. count-1 of row y (count <= kRowColumns). y may lie below the screen. The
  // kRowHeadroomBytes bytes before `values` are the sink's to write until it returns.
  virtual void PutRow(int y, uint8_t* values, int count) = 0;
  // The keyboard check after every tenth row: reads at most one waiting key and is true when
  // that key was Esc.
  virtual bool EscRead() = 0;
};

// The two EGA bits of one 8-bit colour component: its level c div 64 (0..3); bit 1 is the
// two-thirds bit, bit 0 the one-third bit.
uint8_t EgaLevelBits(uint8_t component);
// The six-bit EGA value of an RGB colour: 32*R6 + 16*G6 + 8*B6 + 4*R7 + 2*G7 + B7.
uint8_t EgaValue(uint8_t red, uint8_t green, uint8_t blue);

// Decodes `stream` into `sink`. `picture_palette` is rewritten from the global colour table
// (its size becomes the colour count); without a table its entries stay as they were. Reads
// nothing outside `stream` and writes nothing outside its own buffers, whatever the bytes.
DecodeOutcome DecodeGif(std::span<const uint8_t> stream, ui::PaletteType& picture_palette,
                        PictureSink& sink);

}  // namespace picture
