// The real run (App, headless, on the shipped resources) with fresh preferences that skip the
// opening help, and the errors it logs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/media/App.h"
#include "platform/media/AppOptions.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

// Each test starts from a reset Main and its own preferences folder. The constructor writes the
// preferences there, Options points an App at the same folder, and errors gathers what is logged
// at Error level.
class HeadlessAppFixture : public ::testing::Test {
 protected:
  HeadlessAppFixture() {
    RegisterGameScreen();
    RegisterMenuScreen();
    RegisterDialogs();
    Main::ResetForTests();
    Platform::PreferenceStore prefs(prefsFolder.Path());
    prefs.SetString("pref.help_at_startup", "False");
    // Saved before the local store goes away, since the App gets only the folder's path and not
    // this object.
    prefs.Save();
    globals.Set(&Platform::Log::SetSink, [this](Platform::Log::Level level, std::string_view line) {
      // The line is only a view, so the list keeps its own string; other levels are dropped.
      if (level == Platform::Log::Level::Error) errors.emplace_back(line);
    });
  }
  // Runs before the members are destroyed, so Main is reset while the folder and the errors list
  // still exist.
  ~HeadlessAppFixture() override { Main::ResetForTests(); }

  Platform::AppOptions Options(const char* scene) const {
    Platform::AppOptions options;
    options.scene = scene;
    options.headless = true;
    options.prefs = prefsFolder.Path();
    return options;
  }
  static std::vector<std::uint8_t> Pixels(const Platform::App& app) {
    return Platform::Screenshot::Capture(app.GetWindow().Renderer()).Bytes();
  }

  TestSupport::TempFolder prefsFolder;
  TestSupport::ScopedGlobals globals;
  std::vector<std::string> errors;
};
