#pragma once

namespace Platform {
class SceneObject;
}

// What every dialog does each time it is shown: styles its active part and translates all of it,
// with the application root's shared providers.
class DialogLook {
 public:
  DialogLook() = delete;
  static void Refresh(Platform::SceneObject& dialog);
};
