#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

// Current stores for one test: resources from a fixture folder of tests/fixtures/app, preferences
// in a fresh temporary folder. Restores the globals the app code writes.
class AppTestEnvironment {
 public:
  explicit AppTestEnvironment(const std::string& fixture = "good")
      : resources_(std::filesystem::path(TESSELLE_FIXTURES) / "app" / fixture),
        prefs_(std::make_unique<Platform::PreferenceStore>(prefsFolder_.Path())) {
    globals_.Set(&Platform::ResourceStore::SetCurrent, &resources_)
        .Set(&Platform::PreferenceStore::SetCurrent, prefs_.get())
        .Keep(Globals::THEME)
        .Keep(Globals::LEVEL);
  }
  AppTestEnvironment(const AppTestEnvironment&) = delete;
  AppTestEnvironment& operator=(const AppTestEnvironment&) = delete;

  Platform::PreferenceStore& Prefs() { return *prefs_; }

  // Saves, then opens the folder again as the next start of the game would.
  void Restart() {
    prefs_->Save();
    auto next = std::make_unique<Platform::PreferenceStore>(prefsFolder_.Path());
    Platform::PreferenceStore::SetCurrent(next.get());
    prefs_ = std::move(next);
  }

 private:
  TestSupport::TempFolder prefsFolder_;
  Platform::ResourceStore resources_;
  std::unique_ptr<Platform::PreferenceStore> prefs_;
  TestSupport::ScopedGlobals globals_;
};
