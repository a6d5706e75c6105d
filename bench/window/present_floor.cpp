// The least a window of the game's size costs here: a program that only clears and presents,
// 60 times a second, through SDL's default renderer (what an SDL game gets without thinking
// about it: on a machine without a GPU, Mesa's software OpenGL) or through the window's own
// pixels (the path the game takes there: X11's shared memory). It keeps frames on the same
// pacing as the game (its pacer, its frames held to their time, its request for short slices),
// and can write the time between the frames it showed, as the game's --frame-log does.
// Measured from outside by window_race.sh.
// Usage: present_floor renderer|surface WIDTHxHEIGHT SECONDS [FRAME_LOG]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/loop/frame_pacer.h"
#include "platform/loop/latency_hint.h"

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if ((argc != 4 && argc != 5) || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: present_floor renderer|surface WIDTHxHEIGHT SECONDS [FRAME_LOG]\n");
    return 2;
  }
  const bool surface = std::string(argv[1]) == "surface";
  const auto length = std::chrono::duration<double>(std::stod(argv[3]));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(argc == 5 ? std::fopen(argv[4], "w") : nullptr,
                                                      &std::fclose);
  if (argc == 5 && !log) {
    std::fprintf(stderr, "present_floor: cannot write %s\n", argv[4]);
    return 1;
  }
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
  SDL_RendererInfo info{};
  const bool vsync =
      renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_DisplayMode mode{};
  platform::FramePacer pacer(SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0, 0, vsync);
  platform::AskForShortSlices();
  const auto start = Clock::now();
  std::optional<Clock::time_point> last, ready;
  for (int frame = 0; Clock::now() - start < length; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const Uint8 shade = static_cast<Uint8>(frame % 64);
    SDL_Surface* pixels = surface ? SDL_GetWindowSurface(window) : nullptr;
    if (surface) {
      SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 40, 44, shade));
    } else {
      SDL_SetRenderDrawColor(renderer, 40, 44, shade, 255);
      SDL_RenderClear(renderer);
    }
    // Shown at its time on the rhythm, as the game's window shows its frames.
    ready = Clock::now();
    if (const auto at = pacer.show_at(); at && *at > *ready) std::this_thread::sleep_until(*at);
    if (surface)
      SDL_UpdateWindowSurface(window);
    else
      SDL_RenderPresent(renderer);
    const Clock::time_point shown = Clock::now();
    if (log && last)
      std::fprintf(log.get(), "%.3f\n", std::chrono::duration<double, std::milli>(shown - *last).count());
    last = shown;
    std::this_thread::sleep_until(pacer.Next(shown, ready));
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
