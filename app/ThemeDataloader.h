#pragma once

#include <string>

#include "app/ThemeDatas.h"

// Reads the themes file anew on every call.
class ThemeDataloader {
 public:
  std::string JSONPath;

  ThemeDataloader();

  // The themes from ResourceStore::Current(); ResourceError when missing or malformed.
  ThemeDatas Load() const;
};
