// The least a window of the game's size costs here: a program that only clears and presents,
// 60 times a second, through SDL's default renderer (what an SDL game gets without thinking
// about it: on a machine without a GPU, Mesa's software OpenGL) or through the window's own
// pixels (the path the game takes there). Measured from outside by window_race.sh.
// Usage: present_floor renderer|surface WIDTHxHEIGHT SECONDS
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc != 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: present_floor renderer|surface WIDTHxHEIGHT SECONDS\n");
    return 2;
  }
  const bool surface = std::string(argv[1]) == "surface";
  const auto length = std::chrono::duration<double>(std::stod(argv[3]));
  if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer =
      window && !surface
          ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
          : nullptr;
  if (!window || (!surface && !renderer)) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const auto start = Clock::now();
  auto next = start;
  for (int frame = 0; Clock::now() - start < length; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const Uint8 shade = static_cast<Uint8>(frame % 64);
    if (surface) {
      SDL_Surface* pixels = SDL_GetWindowSurface(window);
      SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 40, 44, shade));
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_SetRenderDrawColor(renderer, 40, 44, shade, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    next += period;
    std::this_thread::sleep_until(next);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
