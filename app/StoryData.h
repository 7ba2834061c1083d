#pragma once

#include <vector>

#include "app/ActData.h"

// The story file "levels": the acts in story order.
class StoryData {
 public:
  std::vector<ActData> acts;

  StoryData() = default;

  template <class V>
  void Fields(V& v) {
    v("acts", acts);
  }
};
