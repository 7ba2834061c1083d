#pragma once

#include <vector>

#include "platform/core/Sprite.h"

namespace Platform {

// Splits a sliced picture into the patches to draw: corners keep their size, edges stretch along
// one axis and the middle along both. Destination coordinates are pixels with y growing downwards
// (renderer space); source coordinates are sprite pixels.
class NineSlice {
 public:
  struct SourceRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const SourceRect&) const = default;
  };
  struct DestRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const DestRect&) const = default;
  };
  struct Patch {
    SourceRect source;
    DestRect dest;
  };

  // `borderScale` turns sprite pixels of the borders into destination pixels. When the
  // destination is too small for two borders, both shrink in proportion so they meet. Patches of
  // zero size are left out.
  static std::vector<Patch> Layout(int spriteWidth, int spriteHeight, const SliceBorder& border, DestRect dest,
                                   float borderScale);
};

}  // namespace Platform
