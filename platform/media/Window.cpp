#include "platform/media/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
std::string SdlError() { return SDL_GetError(); }

bool DrawsNowhere(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

VideoSubsystem::VideoSubsystem(const WindowOptions& options) {
  if (options.headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Off-screen pixels stay in memory: no GL context to emulate the window surface with.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // A touch must not also arrive as a mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Sprites are scaled to the screen: smooth them where the renderer can.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw ResourceError("no display available (" + SdlError() + "); run with --headless to draw off-screen");
  }
}

VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

// Off-screen frames have no display to wait for: they are never synchronised.
Window::Window(const WindowOptions& options)
    : video_(options), options_(options), headless_(options.headless), vsync_(options.vsync && !options.headless) {
  // Without a display SDL settles for a driver that draws nowhere: a window nobody sees, running
  // until killed. Unless asked for (SDL_VIDEODRIVER), that is no way to play.
  if (!headless_ && std::getenv("SDL_VIDEODRIVER") == nullptr && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    throw ResourceError("no display found to open the game window on; run with --headless to draw off-screen");
  }
  Open();
}

Window::~Window() { Close(); }

void Window::Open() {
  if (renderer_) return;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless_) flags = SDL_WINDOW_HIDDEN;
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                 options_.height, flags));
  if (!window_) {
    std::string error = SdlError();
    throw ResourceError("cannot open the game window (" + error + "); run with --headless to draw off-screen");
  }
  Uint32 vsyncFlag = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!headless_ && !options_.software)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    std::string error = SdlError();
    window_.reset();
    throw ResourceError("cannot create a renderer (" + error + ")");
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    rendererName_ = info.name ? info.name : "";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  Log::Debug("window " + std::to_string(PixelWidth()) + "x" + std::to_string(PixelHeight()) + " pixels, renderer " +
             rendererName_);
}

void Window::Close() {
  renderer_.reset();
  window_.reset();
}

int Window::PixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return w;
}

int Window::PixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return h;
}

Vec2 Window::WindowToPixels(float x, float y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

Vec2 Window::NormalizedToPixels(float x, float y) const {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
  return {x * static_cast<float>(pw), static_cast<float>(ph) - y * static_cast<float>(ph)};
}

void Window::SetVSync(bool on) {
  // SDL would pace an off-screen renderer to a made-up display rate.
  if (headless_ || on == vsync_) return;
  vsync_ = on;
  if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) Log::Debug("vsync not changed: " + SdlError());
}

void Window::Present() { SDL_RenderPresent(renderer_.get()); }

}  // namespace Platform
