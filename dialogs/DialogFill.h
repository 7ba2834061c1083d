#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Platform {
class SceneObject;
}

// What a dialog fills in at run time from what just happened: texts in the player's language and
// pictures.
class DialogFill {
 public:
  DialogFill() = delete;

  // The translation of key with every "{name}" replaced by its value; "" when no language has the key.
  static std::string Filled(std::string_view key, const std::map<std::string, std::string>& values = {});
  // The translated name of a chapter.
  static std::string ChapterName(int chapterId);
  // Sets the text label of the object named `name` under `dialog` (its inactive parts too).
  static void SetText(Platform::SceneObject& dialog, std::string_view name, std::string text);
  // Sets the image of the object named `name` under `dialog` to the sprite at `path`, now or once
  // it arrives (LatePicture).
  static void SetPicture(Platform::SceneObject& dialog, std::string_view name, const std::string& path);
};
