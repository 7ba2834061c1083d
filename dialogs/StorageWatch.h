#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/media/SoundSource.h"

// What the storage of the preferences tells a screen, on the screen's canvas. While progress cannot
// be kept (the last save failed, or a browser gave no storage) a notice under the top bar says so;
// it goes once a save succeeds. When this store takes up what another tab or instance of the game
// saved, the screen follows: the language, the theme and the sound switch at once, and the map is
// opened again for its coins and chapters, and an open card collection shows the new best tile.
class StorageWatch : public Platform::ComponentOf<StorageWatch> {
 public:
  static constexpr std::string_view kTypeName = "StorageWatch";
  static constexpr std::string_view kTemplate = "Prefabs/StorageNotice";

  // The screen's sound source, which follows the stored sound switch.
  Platform::Handle<Platform::SoundSource> SoundAudioSource;

  void OnStart() override;
  void OnFrame() override;
  // Applies the stored values of `keys`, changed by another instance, to this screen.
  void TakeUp(const std::set<std::string>& keys);

  Platform::SceneObject* Notice() const { return notice_.Get(); }

 private:
  void ShowNotice(bool show);

  Platform::Handle<Platform::SceneObject> notice_;
  bool shown_ = false;
};
