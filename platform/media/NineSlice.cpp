#include "platform/media/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// The three spans of one axis: source (sprite pixels) and destination (pixels).
struct Axis {
  int src[4];
  float dst[4];
};

Axis Split(int spriteSize, int lowBorder, int highBorder, float start, float length, float scale) {
  lowBorder = std::clamp(lowBorder, 0, spriteSize);
  highBorder = std::clamp(highBorder, 0, spriteSize - lowBorder);
  float low = static_cast<float>(lowBorder) * scale;
  float high = static_cast<float>(highBorder) * scale;
  if (low + high > length && low + high > 0) {
    float shrink = length / (low + high);
    low *= shrink;
    high *= shrink;
  }
  Axis a{};
  a.src[0] = 0;
  a.src[1] = lowBorder;
  a.src[2] = spriteSize - highBorder;
  a.src[3] = spriteSize;
  // Edges on whole pixels: neighbouring patches then share an edge, where fractional edges are
  // rounded apart by the fill and leave one-pixel seams (the shadow behind shows through them).
  a.dst[0] = std::round(start);
  a.dst[1] = std::round(start + low);
  a.dst[2] = std::round(start + length - high);
  a.dst[3] = std::round(start + length);
  return a;
}
}  // namespace

std::vector<NineSlice::Patch> NineSlice::Layout(int spriteWidth, int spriteHeight, const SliceBorder& border,
                                                DestRect dest, float borderScale) {
  // Destination y grows downwards, so the sprite's top border comes first on that axis.
  Axis h = Split(spriteWidth, border.left, border.right, dest.x, dest.w, borderScale);
  Axis v = Split(spriteHeight, border.top, border.bottom, dest.y, dest.h, borderScale);
  std::vector<Patch> patches;
  patches.reserve(9);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Patch p;
      p.source = {h.src[col], v.src[row], h.src[col + 1] - h.src[col], v.src[row + 1] - v.src[row]};
      p.dest = {h.dst[col], v.dst[row], h.dst[col + 1] - h.dst[col], v.dst[row + 1] - v.dst[row]};
      if (p.source.w <= 0 || p.source.h <= 0 || p.dest.w <= 0 || p.dest.h <= 0) continue;
      patches.push_back(p);
    }
  }
  return patches;
}

}  // namespace Platform
