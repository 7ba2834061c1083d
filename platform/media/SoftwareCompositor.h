#pragma once

#include <SDL.h>

#include "platform/media/DrawCommand.h"

namespace Platform {

// What the software renderer's window surface is drawn with by hand, where that gives SDL's own
// pixels faster (BlendFill, BlendCopy): blended fills, and unmodulated copies of the RGBA pictures
// scaled on the workers. Other renderers and targets draw everything through SDL.
class SoftwareCompositor {
 public:
  explicit SoftwareCompositor(SDL_Renderer* renderer);

  // Whether the target keeps its pixels from one frame to the next (the software renderer's
  // surface does; a GPU's back buffer does not, and is drawn whole).
  bool KeepsPixels() const { return software_; }
  // Draws the step inside `clip` by hand; false where SDL must draw it.
  bool Draw(const DrawCommand& step, const SDL_Rect& clip, int width, int height);

 private:
  // The window surface, with what the renderer has queued drawn first; nullptr where there is none
  // of the size and format drawn here.
  SDL_Surface* Target(int width, int height);

  SDL_Renderer* renderer_;
  bool software_ = false;
};

}  // namespace Platform
