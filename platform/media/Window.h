#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/media/SdlHandles.h"

namespace Platform {

struct WindowOptions {
  std::string title = "Tesselle";
  int width = 540;  // window units; the drawable may have more pixels on high-DPI screens
  int height = 960;
  // Off-screen video driver and software renderer: no display needed.
  bool headless = false;
  // Software renderer even with a display (benchmarks compare like with like).
  bool software = false;
  bool vsync = false;  // ignored off-screen
};

// SDL's video (and events), with the game's settings: the off-screen driver when headless, touches
// that are not also clicks, smooth scaling. Started on its own first thing in a run (App's start-up).
// A Window starts it too; SDL counts the starts, and the last one to go stops it. No display:
// ResourceError.
class VideoSubsystem {
 public:
  explicit VideoSubsystem(const WindowOptions& options);
  ~VideoSubsystem();
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// The SDL window and its renderer. Initialises only video (audio is AudioDevice's). Everything is
// drawn in renderer pixels; pointer positions are mapped into the same pixels with y up.
// A browser may take the GPU away (a lost WebGL context): Close drops the renderer and the window
// while it is gone, and Open makes them again once it is back.
class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Destroys the renderer and the window; textures made with the renderer must be gone before.
  void Close();
  // Opens the window and its renderer as the constructor did (after Close). Failures throw.
  void Open();
  bool IsOpen() const { return renderer_ != nullptr; }

  SDL_Window* Handle() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }
  bool IsHeadless() const { return headless_; }
  bool IsSoftware() const { return software_; }
  const std::string& RendererName() const { return rendererName_; }

  // Drawable size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // A point in window units (SDL mouse coordinates, y down) to pixels with y up.
  Vec2 WindowToPixels(float x, float y) const;
  // A normalised touch position (0..1, y down) to pixels with y up.
  Vec2 NormalizedToPixels(float x, float y) const;

  // Off-screen windows never wait for vsync: headless runs must not sleep.
  void SetVSync(bool on);
  bool VSync() const { return vsync_; }
  void Present();

 private:
  VideoSubsystem video_;
  WindowOptions options_;
  WindowPtr window_;
  RendererPtr renderer_;  // after the window: it goes first
  bool headless_ = false;
  bool software_ = false;
  bool vsync_ = false;
  std::string rendererName_;
};

}  // namespace Platform
