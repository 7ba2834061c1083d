#pragma once

namespace Commons {

// Makes the components of this library (detectors, animators, the focus pulse) nameable in scene
// and template files.
// Safe to call more than once.
void RegisterCommonsComponents();

}  // namespace Commons
