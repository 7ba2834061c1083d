#pragma once

#include <array>
#include <vector>

namespace Commons::Animations {

// One step of an animation table: index 0 the value to apply, index 1 the seconds to wait after.
using Step = std::array<float, 2>;
using StepTable = std::vector<Step>;

}  // namespace Commons::Animations
