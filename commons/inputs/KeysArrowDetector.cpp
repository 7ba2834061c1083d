/*
 * Polls the arrow keys each frame and calls the matching handler directly, without Fire, so one
 * unset handler keeps all four keys silent.
 */
#include "commons/inputs/KeysArrowDetector.h"

#include "platform/core/Runtime.h"

namespace Commons::Inputs {

void KeysArrowDetector::OnFrame() {
  if (!HasAllHandlers()) return;
  const Platform::Input& input = Platform::Runtime::Current().GetInput();
  if (input.KeyReleased(Platform::Key::Up)) {
    Up();
  } else if (input.KeyReleased(Platform::Key::Down)) {
    Down();
  } else if (input.KeyReleased(Platform::Key::Right)) {
    Right();
  } else if (input.KeyReleased(Platform::Key::Left)) {
    Left();
  }
}

}  // namespace Commons::Inputs
