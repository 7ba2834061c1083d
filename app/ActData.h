#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ChapterData.h"

// One act of the story and its chapters in play order. Copying an act shares its chapter records.
class ActData {
 public:
  int id = 0;
  std::string name;
  std::vector<std::shared_ptr<ChapterData>> chapters;

  ActData() = default;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("chapters", chapters);
  }
};
