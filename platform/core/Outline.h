#pragma once

#include "platform/core/Component.h"
#include "platform/core/Shadow.h"

namespace Platform {

// A shadow drawn at the four diagonal offsets, so the graphic gets a rim. It is a kind of shadow:
// code that removes every shadow of an object removes outlines too.
class Outline : public ComponentOf<Outline, Shadow> {
 public:
  static constexpr std::string_view kTypeName = "Outline";
};

}  // namespace Platform
