// The title picture stored in the program (a GIF87a stream) and its decoder.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picture {

// Draws the title picture from the screen's top left corner and leaves its palette in force.
// Ends the program (after TextMode, with its console line) when the stream is refused.
void ShowTitlePicture();
// Puts back the palette that was in force when the last ShowTitlePicture began.
void RestorePalette();

// The stored picture's bytes.
std::span<const uint8_t> TitlePictureBytes();
// Replaces the bytes that ShowTitlePicture decodes (talmo-headless --picture).
void OverrideTitlePicture(std::vector<uint8_t> bytes);

}  // namespace picture
