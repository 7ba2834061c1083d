/*
 * Turns SDL events into calls on the input object and reports quit and resize to the caller
 * through an Outcome. Poll in App.cpp sets the geometry and then passes each queued event to
 * Handle, so positions are scaled by the sizes last set. Mouse and touch positions both end up in
 * drawable pixels with y growing upward, while SDL's grows downward.
 */
#include "platform/media/EventTranslator.h"

#include <SDL.h>

#include <cstdint>

namespace Platform {

namespace {
// On false `key` is left unset, so the caller may read it only after true.
bool KeyFor(SDL_Keycode code, Uint16 mod, Key& key) {
  switch (code) {
    case SDLK_TAB:
      // Shift is read from the event itself, here a release: Shift+Tab gives BackTab only if Shift
      // is still down when Tab comes up.
      key = (mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      key = Key::Enter;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Escape;
      return true;
    default:
      return false;
  }
}
// SDL stamps each event in milliseconds when it is queued, not when a late frame reads it.
double EventSeconds(std::uint32_t milliseconds) { return static_cast<double>(milliseconds) / 1000.0; }
}  // namespace

Vec2 EventTranslator::MouseToPixels(float x, float y) const {
  const Geometry& g = geometry_;
  // Window units differ from pixels on high-density screens. With a 400x300 window over 800x600
  // pixels the factors are 2, and the mouse at (100, 50) gives (200, 600 - 100 = 500). A zero
  // window size gives factor 1 instead of a division by zero.
  float sx = g.windowWidth > 0 ? static_cast<float>(g.pixelWidth) / static_cast<float>(g.windowWidth) : 1.0f;
  float sy = g.windowHeight > 0 ? static_cast<float>(g.pixelHeight) / static_cast<float>(g.windowHeight) : 1.0f;
  return {x * sx, static_cast<float>(g.pixelHeight) - y * sy};
}

Vec2 EventTranslator::TouchToPixels(float x, float y) const {
  const Geometry& g = geometry_;
  // SDL gives finger positions as fractions of the window, so only the pixel size matters: (0.25,
  // 0.25) on 800x600 gives (200, 450).
  return {x * static_cast<float>(g.pixelWidth), static_cast<float>(g.pixelHeight) * (1.0f - y)};
}

EventTranslator::Outcome EventTranslator::Handle(const SDL_Event& event) {
  Outcome out;
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_KEYUP: {
      Key key;
      if (event.key.repeat == 0 && KeyFor(event.key.keysym.sym, event.key.keysym.mod, key)) input_.ReleaseKey(key);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; without this test a finger would count as both
      // touch and mouse.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input_.PressPointer(MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        input_.ReleasePointer(MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.MovePointer(MouseToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      input_.TouchDown(static_cast<long long>(event.tfinger.fingerId), TouchToPixels(event.tfinger.x, event.tfinger.y),
                       EventSeconds(event.tfinger.timestamp));
      break;
    case SDL_FINGERMOTION:
      input_.TouchMove(static_cast<long long>(event.tfinger.fingerId), TouchToPixels(event.tfinger.x, event.tfinger.y),
                       EventSeconds(event.tfinger.timestamp));
      break;
    case SDL_FINGERUP:
      input_.TouchUp(static_cast<long long>(event.tfinger.fingerId));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        out.resized = true;
      break;
    default:
      break;
  }
  return out;
}

}  // namespace Platform
