// The reference for what the real window holds: the least an SDL program needs to show a
// 640x480 frame. It opens the window, fills its surface once and waits for events until the
// window is closed. tools/window_cpu.sh measures talmo beside it.
//
//   bare_window [TITLE [WIDTHxHEIGHT]]
#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* title = argc > 1 ? argv[1] : "bare window";
  int width = 640;
  int height = 480;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
  // The window's surface as it is, without SDL's look for an OpenGL to draw it through.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  bool open = true;
  bool draw = true;
  while (open) {
    if (draw) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface != nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
        SDL_UpdateWindowSurface(window);
      }
      draw = false;
    }
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT) draw = true;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
