#pragma once

#include <functional>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace Platform {

// Turns SDL events into the frame's input. Keys: releases of the arrows, Escape (and Android's
// back key), Tab (BackTab with Shift), Enter (Return, the keypad's Enter, the space bar). Pointer: the primary mouse
// button and the mouse position (synthetic mouse events made from touches are ignored). Touches: by finger id.
// Positions are mapped into drawable pixels with y up.
class EventTranslator {
 public:
  struct Geometry {
    int windowWidth = 540, windowHeight = 960;  // window units (mouse coordinates)
    int pixelWidth = 540, pixelHeight = 960;    // drawable pixels
  };
  // What happened besides input.
  struct Outcome {
    bool quit = false;
    bool resized = false;
  };

  explicit EventTranslator(Input& input) : input_(input) {}

  void SetGeometry(Geometry geometry) { geometry_ = geometry; }
  const Geometry& GetGeometry() const { return geometry_; }

  Outcome Handle(const SDL_Event& event);

  Vec2 MouseToPixels(float x, float y) const;
  Vec2 TouchToPixels(float x, float y) const;

 private:
  Input& input_;
  Geometry geometry_;
};

}  // namespace Platform
