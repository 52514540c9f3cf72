// The SDL window: made at the size the settings ask for or the desktop allows, never smaller
// than the frame; its title and icon, full screen, the pointer's visibility and warps.
// Presenting the frame is present.cpp's.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/scaling.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/internal.h"

namespace platform {
namespace {

// The window's class, as the desktop file's StartupWMClass names it, so that docks and task
// bars match the window to its menu entry whatever the program file is called.
constexpr const char* kWindowClass = "talmo";

// The room the desktop leaves a window: its usable area (without panels and docks) less the
// window manager's frame around `window` (known once the window exists; 0 without one).
// Zeros when the desktop does not say.
void RoomForWindow(SDL_Window* window, int& room_w, int& room_h, SDL_Rect& usable) {
  room_w = 0;
  room_h = 0;
  const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  room_w = usable.w - left - right;
  room_h = usable.h - top - bottom;
}

// The window's size in its own coordinates (the pointer's) and in output pixels (the
// renderer's): they differ on a screen that scales windows.
struct WindowSizes {
  int window_w = 0;
  int window_h = 0;
  int output_w = 0;
  int output_h = 0;
};

WindowSizes SizesOf(SDL_Window* window, SDL_Renderer* renderer) {
  WindowSizes sizes;
  SDL_GetWindowSize(window, &sizes.window_w, &sizes.window_h);
  if (renderer == nullptr ||
      SDL_GetRendererOutputSize(renderer, &sizes.output_w, &sizes.output_h) != 0) {
    sizes.output_w = sizes.window_w;
    sizes.output_h = sizes.window_h;
  }
  return sizes;
}

// `value` along an axis that is `from` long in one measure and `to` in the other.
int Rescale(int value, int from, int to) {
  return from > 0 ? static_cast<int>(static_cast<int64_t>(value) * to / from) : value;
}

// True for an OpenGL renderer whose GL is Mesa's rasteriser on the processor (a desktop
// without a graphics driver, a virtual or remote one): for one 2D copy it costs several times
// what SDL's own software renderer does, and wakes a thread per core at every presentation.
bool OpenGlDrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr;
}

// A renderer is worth its cost only where a graphics driver draws for it: without one, SDL's
// renderers either use Mesa's rasteriser on the processor (tens of megabytes and a thread per
// core for one 2D copy) or draw into the window's surface, which the frame scaler does itself
// with less work. A renderer asked for by name (SDL_RENDER_DRIVER) is always used.
bool RendererAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked != nullptr && asked[0] != '\0';
}

bool GraphicsDriverPresent() {
#ifdef __linux__
  // A driver that can draw shows as a render node (or NVIDIA's own control device).
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return std::filesystem::exists("/dev/nvidiactl", error);
#else
  return true;
#endif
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

void SdlBackend::SetScreenSettings(const ScreenSettings& settings) { settings_ = settings; }

bool SdlBackend::MakeWindow(std::string& error) {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  int room_w = 0;
  int room_h = 0;
  SDL_Rect usable{};
  RoomForWindow(nullptr, room_w, room_h, usable);
  WindowSize size =
      ChooseWindowSize(settings_.scale, settings_.width_px, settings_.height_px, room_w, room_h);
  const int width = size.width_px;
  const int height = size.height_px;
  scale_mode_ = settings_.scale;
  fullscreen_ = settings_.fullscreen;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, flags));
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kFrameWidth, kFrameHeight);
  FitWindowFrame(size);
  const bool asked = RendererAskedFor();
  if (asked || GraphicsDriverPresent()) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (renderer_ && !asked && OpenGlDrawsInSoftware(renderer_.get())) renderer_.reset();
  }
  if (renderer_) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight));
    if (!texture_) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  } else {
    // The window's own surface (X11's shared memory image): without this SDL would first try
    // an OpenGL context to see whether it could draw the surface through it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
      error = SDL_GetError();
      return false;
    }
  }
  // After the renderer, which may have made the window anew for its own needs.
  SetIcon();
  return true;
}

// The window manager's frame (a title bar above all) is known only once the window is there:
// the window is made smaller where the frame would push it past the usable area.
void SdlBackend::FitWindowFrame(WindowSize first) {
  int room_w = 0;
  int room_h = 0;
  SDL_Rect usable{};
  RoomForWindow(window_.get(), room_w, room_h, usable);
  WindowSize size =
      ChooseWindowSize(settings_.scale, settings_.width_px, settings_.height_px, room_w, room_h);
  size.reduced = size.reduced || first.reduced;
  if (size.width_px != first.width_px || size.height_px != first.height_px) {
    SDL_SetWindowSize(window_.get(), size.width_px, size.height_px);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (size.reduced) {
    screen_note_ = "--window " + std::to_string(settings_.width_px) + "x" +
                   std::to_string(settings_.height_px) +
                   " does not fit the screen: the window is " + std::to_string(size.width_px) +
                   "x" + std::to_string(size.height_px);
  }
}

std::string SdlBackend::TakeScreenNote() {
  std::string note;
  note.swap(screen_note_);
  return note;
}

void SdlBackend::SetTitle(const std::string& title) {
  title_ = title;
  if (window_ && !DisplayLost()) SDL_SetWindowTitle(window_.get(), title_.c_str());
}

void SdlBackend::SetIcon() {
  const int size = settings_.icon_size_px;
  if (settings_.icon_rgba == nullptr || size <= 0) return;
  // SDL only reads the pixels; the surface borrows them for the call.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(settings_.icon_rgba), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

// A window manager keeps the minimum size; without one a window can still be made smaller
// from outside, and is then grown back so that the frame is never cut.
void SdlBackend::KeepMinimumSize(int width_px, int height_px) {
  if (!window_ || DisplayLost() || fullscreen_ ||
      (width_px >= kFrameWidth && height_px >= kFrameHeight)) {
    return;
  }
  SDL_SetWindowSize(window_.get(), std::max(width_px, kFrameWidth),
                    std::max(height_px, kFrameHeight));
}

void SdlBackend::CloseScreen() {
  if (DisplayLost()) {
    // The display and everything SDL made on it are gone with the connection.
    static_cast<void>(prescaled_.release());
    static_cast<void>(texture_.release());
    static_cast<void>(renderer_.release());
    static_cast<void>(window_.release());
  }
  if (window_) SDL_StopTextInput();
  shadow_.reset();
  prescaled_.reset();
  texture_.reset();
  renderer_.reset();
  window_.reset();
  frame_ = nullptr;
  fullscreen_ = false;
  surface_w_ = 0;
  surface_h_ = 0;
}

void SdlBackend::ToggleFullscreen() {
  if (!window_ || DisplayLost()) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A change of window mode may bring the desktop's cursor back.
  ApplyPointerVisibility();
  redraw_ = true;
}

void SdlBackend::WindowToFrame(int window_x, int window_y, int& frame_x, int& frame_y) const {
  const WindowSizes sizes = SizesOf(window_.get(), renderer_.get());
  OutputToFrame(CurrentFrameRect(), Rescale(window_x, sizes.window_w, sizes.output_w),
                Rescale(window_y, sizes.window_h, sizes.output_h), frame_x, frame_y);
}

void SdlBackend::FrameToWindow(int frame_x, int frame_y, int& window_x, int& window_y) const {
  int x = 0;
  int y = 0;
  FrameToOutput(CurrentFrameRect(), frame_x, frame_y, x, y);
  const WindowSizes sizes = SizesOf(window_.get(), renderer_.get());
  window_x = Rescale(x, sizes.output_w, sizes.window_w);
  window_y = Rescale(y, sizes.output_h, sizes.window_h);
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
  FrameToWindow(pointer_.x_px, pointer_.y_px, window_x, window_y);
  SDL_WarpMouseInWindow(window_.get(), window_x, window_y);
}

}  // namespace platform
