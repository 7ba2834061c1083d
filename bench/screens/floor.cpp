// The floor of the screen benchmarks: a bare SDL2 program on the game's driver and settings
// (off-screen video, software renderer, 540x960, no vsync) that clears and draws one rectangle per
// frame. Run by bench_screens with the same frame counts as the game.
//   bench_floor SINCE SETTLE MEASURED      (SINCE: the driver's wall time at the start, in ms)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BenchClock.h"
#include "BenchReport.h"

namespace {
void Frame(SDL_Renderer* renderer, int frame) {
  SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 200, 120, 60, 255);
  const SDL_Rect box{100 + frame % 40, 300, 340, 340};
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_floor SINCE SETTLE MEASURED\n");
    return 2;
  }
  const double start = std::atof(argv[1]);
  const int settle = std::atoi(argv[2]);
  const int measured = std::max(1, std::atoi(argv[3]));
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
    return 1;
  }
  Bench::Report report;
  Frame(renderer, 0);
  report.firstMs = Bench::WallMs() - start;
  for (int i = 1; i < settle; ++i) Frame(renderer, i);
  const double cpu = Bench::CpuMs();
  for (int i = 0; i < measured; ++i) {
    const double t = Bench::WallMs();
    Frame(renderer, i);
    report.worstMs = std::max(report.worstMs, Bench::WallMs() - t);
  }
  report.frameMs = (Bench::CpuMs() - cpu) / measured;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  Bench::Print(report);
  return 0;
}
