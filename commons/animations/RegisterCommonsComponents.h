#pragma once

namespace Commons {

// Makes the detectors and animators of this library nameable in scene and template files.
// Safe to call more than once.
void RegisterCommonsComponents();

}  // namespace Commons
