#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "platform/core/Button.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

// The screens' scenes on the shipped resources, driven headless on a fixed clock: preferences in
// a fresh folder (help pages off unless a test asks for them), a new application root, every
// screen's components registered, and the log's lines kept (errors apart). The stores, the log sink and Globals are put
// back at the end.
class ShippedScene {
 public:
  ShippedScene() : store(Platform::ResourceStore::DefaultRoot()), prefs(prefsFolder.Path()) {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, &prefs)
        .Set(&Platform::Log::SetSink,
             [this](Platform::Log::Level level, std::string_view line) {
               (level == Platform::Log::Level::Error ? errors : lines).emplace_back(line);
             })
        .Keep(Globals::THEME)
        .Keep(Globals::LEVEL);
    RegisterGameScreen();
    RegisterDialogs();
    RegisterMenuScreen();
    Main::ResetForTests();
    prefs.SetString("pref.help_at_startup", "False");
  }
  ~ShippedScene() { Main::ResetForTests(); }
  ShippedScene(const ShippedScene&) = delete;
  ShippedScene& operator=(const ShippedScene&) = delete;

  Platform::SceneObject& Find(const std::string& path) { return driver.Find(path); }
  // Whether the scene holds an active object at that path.
  bool Shown(const std::string& path) { return runtime.ActiveScene().Find(path) != nullptr; }
  bool Interactable(const std::string& path) { return Find(path).GetComponent<Platform::Button>()->interactable; }

  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  TestSupport::TempFolder prefsFolder;
  std::vector<std::string> errors;
  std::vector<std::string> lines;
  Platform::ResourceStore store;
  Platform::PreferenceStore prefs;
  TestSupport::ScopedGlobals globals;
};
