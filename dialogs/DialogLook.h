#pragma once

namespace Platform {
class SceneObject;
}

// What every dialog does each time it is shown: translates all of it and styles its active part,
// with the application root's shared providers, and keeps its panel clear of the banner strip.
class DialogLook {
 public:
  DialogLook() = delete;
  static void Refresh(Platform::SceneObject& dialog);
};
