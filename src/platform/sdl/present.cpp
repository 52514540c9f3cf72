// Presenting the frame, scaled into the window by the mode in force. "integer" copies with
// nearest pixels at a whole factor; "fit" first copies with nearest pixels at the smallest whole
// factor that covers the fit rectangle (the prescale), then scales that smoothly down to it,
// which keeps the pixels sharp at any size.
//
// With a renderer (a desktop with a graphics driver) the frame goes through the palette into a
// texture and the renderer scales it. Without one the frame scaler draws into the window's
// surface, and only the changed rectangle is drawn and sent: a blink costs the same at every
// window size.
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/frame_changes.h"
#include "platform/scaling.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

constexpr uint64_t kPresentIntervalMs = 16;

SDL_Rect ToSdl(const ScreenRect& r) { return SDL_Rect{r.x_px, r.y_px, r.width_px, r.height_px}; }

}  // namespace

bool SdlBackend::PresentPending() const { return window_ && frame_ && (frame_->dirty || redraw_); }

uint64_t SdlBackend::MsUntilPresentDue() {
  const uint64_t since = NowMs() - last_present_ms_;
  return since >= kPresentIntervalMs ? 0 : kPresentIntervalMs - since;
}

void SdlBackend::PresentIfDue() {
  if (!PresentPending() || MsUntilPresentDue() != 0) return;
  // Drawing the same pixels again is no change to show, and only the part that changed is
  // sent to the texture. The check counts as a display frame, so it runs at most once per
  // frame time.
  ScreenRect changed{0, 0, kFrameWidth, kFrameHeight};
  if (!redraw_ && !ChangedArea(*frame_, shown_, changed)) {
    frame_->dirty = false;
    last_present_ms_ = NowMs();
    return;
  }
  Present(redraw_ ? ScreenRect{0, 0, kFrameWidth, kFrameHeight} : changed);
}

ScaleMode SdlBackend::ScaleModeInForce() const {
  if (scale_mode_ != ScaleMode::Default) return scale_mode_;
  int width = 0;
  int height = 0;
  OutputSize(width, height);
  return DefaultScaleMode(width, height);
}

void SdlBackend::SwitchScaleMode() {
  scale_mode_ = ScaleModeInForce() == ScaleMode::Fit ? ScaleMode::Integer : ScaleMode::Fit;
  redraw_ = true;
}

void SdlBackend::OutputSize(int& width_px, int& height_px) const {
  width_px = kFrameWidth;
  height_px = kFrameHeight;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_.get(), &width_px, &height_px);
  } else if (window_) {
    SDL_GetWindowSizeInPixels(window_.get(), &width_px, &height_px);
  }
}

ScreenRect SdlBackend::CurrentFrameRect() const {
  int width = 0;
  int height = 0;
  OutputSize(width, height);
  return FrameRect(ScaleModeInForce(), width, height);
}

// The part `area` of the frame through the palette into the texture; the rest of the texture
// keeps what it holds.
void SdlBackend::UploadFrame(const ScreenRect& area) {
  std::array<uint32_t, 16> argb{};
  for (std::size_t i = 0; i < argb.size(); ++i)
    argb[i] = 0xFF000000u | EgaToRgb(frame_->palette[i]);
  const SDL_Rect locked = ToSdl(area);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), &locked, &pixels, &pitch) != 0) return;
  for (int y = 0; y < area.height_px; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    const uint8_t* src = frame_->pixels.data() +
                         static_cast<std::size_t>(area.y_px + y) * kFrameWidth + area.x_px;
    for (int x = 0; x < area.width_px; ++x) row[x] = argb[src[x] & 0x0Fu];
  }
  SDL_UnlockTexture(texture_.get());
}

// The prescaled frame for "fit", made anew when the factor changes; null when the renderer
// cannot draw into textures (then the frame goes to the window with nearest pixels).
SDL_Texture* SdlBackend::Prescaled(const int wanted) {
  if (prescaled_ && prescale_factor_ == wanted) return prescaled_.get();
  int factor = wanted;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.max_texture_width > 0) {
    // A renderer with small textures gets the largest prescale it can hold.
    factor = std::max(1, std::min({factor, info.max_texture_width / kFrameWidth,
                                   info.max_texture_height / kFrameHeight}));
  }
  prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, kFrameWidth * factor,
                                     kFrameHeight * factor));
  prescale_factor_ = wanted;
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear);
  return prescaled_.get();
}

void SdlBackend::Present(const ScreenRect& changed) {
  if (!window_ || !frame_ || DisplayLost()) return;
  if (!(renderer_ ? PresentWithRenderer(changed) : PresentOnSurface(changed))) {
    last_present_ms_ = NowMs();  // tried again a frame later
    return;
  }
  shown_.pixels = frame_->pixels;
  shown_.palette = frame_->palette;
  frame_->dirty = false;
  redraw_ = false;
  last_present_ms_ = NowMs();
}

bool SdlBackend::PresentWithRenderer(const ScreenRect& changed) {
  UploadFrame(changed);
  const ScreenRect rect = CurrentFrameRect();
  const SDL_Rect target = ToSdl(rect);
  const int factor = PrescaleFactor(rect);
  const bool whole = rect.width_px == kFrameWidth * factor &&
                     rect.height_px == kFrameHeight * factor;
  SDL_Texture* source = texture_.get();
  if (!whole) {
    // A render target keeps its pixels: only the changed part is prescaled again.
    const bool fresh = !prescaled_ || prescale_factor_ != factor;
    SDL_Texture* prescaled = Prescaled(factor);
    if (prescaled != nullptr && SDL_SetRenderTarget(renderer_.get(), prescaled) == 0) {
      int width = 0;
      int height = 0;
      SDL_QueryTexture(prescaled, nullptr, nullptr, &width, &height);
      const int held = std::max(1, width / kFrameWidth);
      const ScreenRect part = fresh ? ScreenRect{0, 0, kFrameWidth, kFrameHeight} : changed;
      const SDL_Rect from = ToSdl(part);
      const SDL_Rect to{part.x_px * held, part.y_px * held, part.width_px * held,
                        part.height_px * held};
      SDL_RenderCopy(renderer_.get(), texture_.get(), &from, &to);
      SDL_SetRenderTarget(renderer_.get(), nullptr);
      source = prescaled;
    }
  }
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), source, nullptr, &target);
  SDL_RenderPresent(renderer_.get());
  return true;
}

namespace {

// The scaler mixes pixels a byte at a time: it needs 32-bit pixels of 8-bit channels.
bool ScalerCanDrawInto(const SDL_PixelFormat& format) {
  const auto byte_mask = [](uint32_t mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
  };
  return format.BytesPerPixel == 4 && byte_mask(format.Rmask) && byte_mask(format.Gmask) &&
         byte_mask(format.Bmask);
}

}  // namespace

bool SdlBackend::PresentOnSurface(const ScreenRect& changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return false;
  const bool direct = ScalerCanDrawInto(*surface->format);
  if (!direct && (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h)) {
    shadow_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888));
    if (!shadow_) return false;
    redraw_ = true;
  }
  SDL_Surface* target = direct ? surface : shadow_.get();
  const ScreenRect rect = FrameRect(ScaleModeInForce(), surface->w, surface->h);
  // A new surface (a new size), a new rect or a window to be shown again: everything anew.
  const bool whole = redraw_ || rect != scaler_.Rect() || surface->w != surface_w_ ||
                     surface->h != surface_h_;
  scaler_.SetRect(rect);
  surface_w_ = surface->w;
  surface_h_ = surface->h;
  std::array<uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const uint32_t rgb = EgaToRgb(frame_->palette[i]);
    colours[i] = SDL_MapRGB(target->format, static_cast<uint8_t>(rgb >> 16),
                            static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const ScreenRect area = whole ? ScreenRect{0, 0, kFrameWidth, kFrameHeight} : changed;
  const ScreenRect drawn = scaler_.Draw(frame_->pixels.data(), colours, area,
                                        static_cast<uint8_t*>(target->pixels), target->pitch);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect sent = ToSdl(drawn);
  if (!direct) {
    SDL_Rect from = whole ? SDL_Rect{0, 0, surface->w, surface->h} : sent;
    SDL_BlitSurface(shadow_.get(), &from, surface, &from);
  }
  if (whole) return SDL_UpdateWindowSurface(window_.get()) == 0;
  return drawn.width_px == 0 || SDL_UpdateWindowSurfaceRects(window_.get(), &sent, 1) == 0;
}

}  // namespace platform
