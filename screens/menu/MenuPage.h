#pragma once

#include <memory>

#include "app/ChapterData.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// One page of the chapter map: what the opening read about its chapter, and the page itself once
// it has been built (the map builds a page when it is first shown).
class MenuPage {
 public:
  // The story's own record.
  std::shared_ptr<ChapterData> chapter;
  int actId = 0;
  // Out of reach of the coins counted at the opening.
  bool locked = false;
  // The best tile reached in the chapter, as saved at the opening.
  int best = 0;
  Platform::Handle<Platform::SceneObject> page;
};
