#pragma once

#include "platform/media/Window.h"

// An off-screen window of the screen's size in pixels (540 by 960 unless a test asks for another).
inline Platform::WindowOptions HeadlessWindow(int width = 540, int height = 960) {
  Platform::WindowOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  return o;
}
