// The title picture's scene, drawn on the current framebuffer in the picture's colour indices.
#pragma once

namespace title {

// The picture's size; the generator encodes this much of the framebuffer.
inline constexpr int kPictureWidth = 625;
inline constexpr int kPictureHeight = 480;

// The small craft that the title screen cuts out and flies across the picture.
inline constexpr int kFlyByX1 = 557;
inline constexpr int kFlyByY1 = 299;
inline constexpr int kFlyByX2 = 586;
inline constexpr int kFlyByY2 = 317;

// Draws the whole scene over a cleared (black) framebuffer.
void DrawTitleScene();

}  // namespace title
