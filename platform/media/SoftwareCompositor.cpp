/*
 * Draws a recorded step straight into the window's surface when SDL's software renderer is in use,
 * and answers false for a step that SDL has to draw. Draw chooses between a blended fill and a
 * one-to-one copy of a texture, and both take their surface from Target, which flushes the
 * renderer first so that the order of drawing is kept.
 */
#include "platform/media/SoftwareCompositor.h"

#include <cstdint>

#include "platform/media/BlendCopy.h"
#include "platform/media/BlendFill.h"

namespace Platform {

SoftwareCompositor::SoftwareCompositor(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SoftwareCompositor::Draw(const DrawCommand& step, const SDL_Rect& clip, int width, int height) {
  if (!software_) return false;
  if (!step.texture) {
    // An opaque fill is SDL's own fast path already.
    SDL_Surface* target = step.blend ? Target(width, height) : nullptr;
    if (!target) return false;
    BlendFill::Fill(*target, clip, {step.r, step.g, step.b, step.a});
    return true;
  }
  // The copy applies no colour or alpha modulation, so only a pure white, fully opaque step
  // qualifies.
  if (step.r != 255 || step.g != 255 || step.b != 255 || step.a != 255) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  // The copy does not scale either: a 200x100 texture with a 100x100 destination goes to SDL.
  if (SDL_QueryTexture(step.texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ABGR8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || w != step.dest.w || h != step.dest.h)
    return false;
  SDL_Surface* target = Target(width, height);
  void* pixels = nullptr;
  int pitch = 0;
  // The software renderer's streaming texture is its pixels in memory: locked, they are read.
  if (!target || SDL_LockTexture(step.texture, nullptr, &pixels, &pitch) != 0) return false;
  BlendCopy::Copy(*target, {static_cast<const std::uint8_t*>(pixels), pitch, w, h}, {step.dest.x, step.dest.y}, clip,
                  step.blend);
  SDL_UnlockTexture(step.texture);
  return true;
}

SDL_Surface* SoftwareCompositor::Target(int width, int height) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window) return nullptr;
  SDL_RenderFlush(renderer_);  // what is queued is drawn before the caller draws by hand
  // Asked for on each call, because SDL invalidates a window's surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  return surface && surface->w == width && surface->h == height && BlendFill::Handles(*surface->format) ? surface
                                                                                                        : nullptr;
}

}  // namespace Platform
