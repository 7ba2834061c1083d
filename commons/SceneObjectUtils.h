#pragma once

#include "platform/core/SceneObject.h"

namespace Commons {

// Fitting sprites and the main camera to the screen.
class SceneObjectUtils {
 public:
  SceneObjectUtils() = delete;

  // Stretches the sprite of `go` over the whole view plus 5 % (aspect not kept, depth scale 0).
  // Nothing happens without an object, a SpriteDisplay or a sprite; NotFoundError without camera.
  static void ResizeSpriteToScreen(Platform::SceneObject* go);
  // Scales the sprite to the view height and puts its right edge on the view's right edge.
  static void ResizeSpriteToScreenRight(Platform::SceneObject* go);
  // Camera size `LandscapeSize` on a screen wider than high, `PortraitSize` otherwise.
  static void ResizeViewToScreen(int LandscapeSize, int PortraitSize);
  // Width strictly greater than height; a square screen is portrait.
  static bool IsScreenLandscape();
};

}  // namespace Commons
