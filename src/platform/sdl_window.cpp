// The SDL window: the 640x480 frame scaled by a whole factor, letterboxed, presented through
// the palette when something was drawn and a display frame has passed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/sdl_backend.h"
#include "platform/sdl_internal.h"

namespace platform {
namespace {

constexpr uint64_t kPresentIntervalMs = 16;

// The largest whole scale at which the frame fits the desktop's usable area; at least 1.
int DesktopScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kFrameWidth, usable.h / kFrameHeight));
}

// SDL falls back to drivers that show nothing when there is no display; a window nobody can
// see would wait for a click for ever. They are used only when asked for by name.
bool InvisibleDriverByDefault() {
  const char* current = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (current == nullptr || (asked != nullptr && asked[0] != '\0')) return false;
  return std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0;
}

}  // namespace

}  // namespace platform

// The session bus connection that SDL opens keeps a buffer that libdbus frees only in
// dbus_shutdown, which SDL does not call; the leak check of a sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace platform {

std::unique_ptr<Backend> MakeSdlBackend() {
  InstallSessionEnds();
  return std::make_unique<SdlBackend>();
}

// SDL's video subsystem stays up until the process ends: shutting it down unloads the display
// libraries, which then leave their own allocations behind where no leak check can name them.
SdlBackend::~SdlBackend() { CloseScreen(); }

bool SdlBackend::OpenScreen(Frame* frame, std::string& error) {
  if (window_) {
    frame_ = frame;
    return true;
  }
  if (!video_ready_ && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  video_ready_ = true;
  if (InvisibleDriverByDefault()) {
    error = std::string("no display (only SDL's ") + SDL_GetCurrentVideoDriver() +
            " video driver is available)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ready_ = false;
    return false;
  }
  if (!MakeWindow(error)) {
    CloseScreen();
    return false;
  }
  frame_ = frame;
  redraw_ = true;
  ApplyPointerVisibility();
  SDL_StartTextInput();
  Present();
  return true;
}

bool SdlBackend::MakeWindow(std::string& error) {
  const int scale = DesktopScale();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window_.reset(SDL_CreateWindow("TALMERON", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kFrameWidth * scale, kFrameHeight * scale, SDL_WINDOW_RESIZABLE));
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_.get(), kFrameWidth, kFrameHeight);
  SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight));
  if (!texture_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void SdlBackend::CloseScreen() {
  if (DisplayLost()) {
    // The display and everything SDL made on it are gone with the connection.
    static_cast<void>(texture_.release());
    static_cast<void>(renderer_.release());
    static_cast<void>(window_.release());
  }
  if (window_) SDL_StopTextInput();
  texture_.reset();
  renderer_.reset();
  window_.reset();
  frame_ = nullptr;
  fullscreen_ = false;
}

bool SdlBackend::PresentPending() const {
  return window_ && frame_ && (frame_->dirty || redraw_);
}

uint64_t SdlBackend::MsUntilPresentDue() {
  const uint64_t since = NowMs() - last_present_ms_;
  return since >= kPresentIntervalMs ? 0 : kPresentIntervalMs - since;
}

void SdlBackend::PresentIfDue() {
  if (!PresentPending() || MsUntilPresentDue() != 0) return;
  // Drawing the same pixels again (a cursor that blinks by passes) is no change to show.
  // The check counts as a display frame, so it runs at most once per frame time.
  if (!redraw_ && frame_->pixels == shown_.pixels && frame_->palette == shown_.palette) {
    frame_->dirty = false;
    last_present_ms_ = NowMs();
    return;
  }
  Present();
}

void SdlBackend::Present() {
  if (!window_ || !frame_ || DisplayLost()) return;
  std::array<uint32_t, 16> argb{};
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | EgaToRgb(frame_->palette[i]);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < kFrameHeight; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * pitch);
      const uint8_t* src = frame_->pixels.data() + static_cast<std::size_t>(y) * kFrameWidth;
      for (int x = 0; x < kFrameWidth; ++x) row[x] = argb[src[x] & 0x0Fu];
    }
    SDL_UnlockTexture(texture_.get());
  }
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
  shown_.pixels = frame_->pixels;
  shown_.palette = frame_->palette;
  frame_->dirty = false;
  redraw_ = false;
  last_present_ms_ = NowMs();
}

void SdlBackend::ToggleFullscreen() {
  if (!window_ || DisplayLost()) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A change of window mode may bring the desktop's cursor back.
  ApplyPointerVisibility();
  redraw_ = true;
}

void SdlBackend::SetPointerVisible(bool visible) {
  pointer_visible_ = visible;
  ApplyPointerVisibility();
}

void SdlBackend::ApplyPointerVisibility() {
  if (video_ready_ && !DisplayLost()) SDL_ShowCursor(pointer_visible_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::SetPointerPos(int x_px, int y_px) {
  pointer_.x_px = std::clamp(x_px, 0, kFrameWidth - 1);
  pointer_.y_px = std::clamp(y_px, 0, kFrameHeight - 1);
  if (!window_ || DisplayLost()) return;
  // The middle of the frame pixel, so that the warp's own motion event maps back onto it.
  int window_x = 0;
  int window_y = 0;
  SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(pointer_.x_px) + 0.5f,
                            static_cast<float>(pointer_.y_px) + 0.5f, &window_x, &window_y);
  SDL_WarpMouseInWindow(window_.get(), window_x, window_y);
}

}  // namespace platform
