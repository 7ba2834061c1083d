/*
 * Remembers where the button went down and turns the offset at release into one direction.
 */
#include "commons/inputs/MouseSwipeDetector.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace Commons::Inputs {

void MouseSwipeDetector::OnFrame() {
  const Platform::Input& input = Platform::Runtime::Current().GetInput();
  if (input.PointerPressed()) initialPos = input.PointerPosition();
  if (!input.PointerReleased()) return;

  const Platform::Vec2 d = input.PointerPosition() - initialPos;
  // A click without movement has no direction; the tie rule below would report it as Up.
  if (d.x == 0 && d.y == 0) return;
  if (std::fabs(d.x) > std::fabs(d.y)) {
    Fire(d.x < 0 ? Left : Right);
  } else {
    Fire(d.y < 0 ? Down : Up);
  }
}

}  // namespace Commons::Inputs
