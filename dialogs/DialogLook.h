#pragma once

namespace Platform {
class SceneObject;
}

// What every dialog does each time it is shown: translates all of it and styles its active part,
// with the application root's shared providers, keeps its panel clear of the banner strip, and
// takes the keyboard focus.
class DialogLook {
 public:
  DialogLook() = delete;
  static void Refresh(Platform::SceneObject& dialog);
};
