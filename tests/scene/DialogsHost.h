#pragma once

// A stand-in screen for the dialog tests: the host scene of the fixtures with a "UICanvas" and the
// screen's buttons, the real templates and the application root, opened the way both screens open
// (sound source and settings button; the card dialog copy and its "CardsButton").
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CardView.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/CardDialog.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/SettingsButton.h"
#include "dialogs/SettingsPanel.h"
#include "platform/core/Button.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/SoundSource.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

class DialogsHost {
 public:
  DialogsHost()
      : store(Platform::ResourceStore::DefaultRoot()),
        prefs(std::make_unique<Platform::PreferenceStore>(prefsFolder.Path())) {
    globals.Set(&Platform::ResourceStore::SetCurrent, &store)
        .Set(&Platform::PreferenceStore::SetCurrent, prefs.get())
        .Keep(Globals::THEME)
        .Keep(Globals::LEVEL);
    Platform::RegisterMediaComponents();
    RegisterDialogs();
  }
  ~DialogsHost() {
    Main::ResetForTests();
    Platform::SceneFile::ClearTemplates();
  }
  DialogsHost(const DialogsHost&) = delete;
  DialogsHost& operator=(const DialogsHost&) = delete;

  // A new host scene replacing the last one, as a screen opening; runs its first frame unless told
  // not to (so a test can change the root's providers before the settings copy sets itself up).
  void OpenScreen(bool runFirstFrame = true) {
    Main& main = Main::Instance();
    (void)main;
    Platform::SceneFile::ClearTemplates();
    std::ifstream in(std::filesystem::path(TESSELLE_FIXTURES) / "scene" / "DialogHost.json");
    std::stringstream text;
    text << in.rdbuf();
    auto scene = std::make_unique<Platform::Scene>("DialogHost");
    const nlohmann::json file = nlohmann::json::parse(text.str());
    for (const auto& node : file.at("objects"))
      scene->AddRoot(Platform::SceneFile::BuildObject(node, "DialogHost.json"));
    runtime.SetScene(std::move(scene));
    screen = &driver.Find("Screen");
    canvas = &driver.Find("UICanvas");

    source = &screen->AddComponent<Platform::SoundSource>();
    button = &Commons::SceneObjectExtensions::FindChild(*screen, "SettingsButton").AddComponent<SettingsButton>();
    button->TranslateTarget = canvas;
    button->SoundAudioSource = source;

    const Platform::SceneObject& prefab = Platform::SceneFile::LoadTemplate("Prefabs/CardDialog");
    cardCopy = &Platform::SceneObject::Instantiate(prefab, *canvas);
    cardCopy->SetActive(false);
    cards = &cardCopy->AddComponent<CardDialog>();
    Commons::SceneObjectExtensions::OnClick(Commons::SceneObjectExtensions::FindChild(*screen, "CardsButton"), [this] {
      auto card = std::make_shared<CardView>();
      card->locked = true;
      card->id = Globals::LEVEL->id;
      card->path = Globals::LEVEL->path;
      card->objective = 0;
      OpenCards(card);
    });
    if (runFirstFrame) driver.StepFrame();
  }

  void OpenCards(std::shared_ptr<CardView> card) {
    cards->Card = std::move(card);
    cardCopy->SetActive(true);
  }

  // The settings copy's object of that name (inactive ones too); the copy is made if no dialog of
  // it has been shown yet.
  Platform::SceneObject& Settings(std::string_view name) const {
    return Commons::SceneObjectExtensions::FindChild(button->Panel().Object(), name, true);
  }
  // Clicks the first object under `parent` whose name begins with `name`, as the player would.
  void Click(Platform::SceneObject& parent, std::string_view name) {
    driver.Click(Commons::SceneObjectExtensions::FindChild(parent, name).Path());
  }
  static std::string Text(Platform::SceneObject& parent, std::string_view name) {
    auto* label = Commons::SceneObjectExtensions::FindChild(parent, name, true).GetComponent<Platform::TextLabel>();
    if (label == nullptr) throw std::runtime_error(std::string(name) + " has no label");
    return label->Text();
  }
  Platform::PreferenceStore& Prefs() { return *prefs; }

  Platform::Runtime runtime;
  Platform::HeadlessDriver driver{runtime};
  Platform::ResourceStore store;
  TestSupport::TempFolder prefsFolder;
  std::unique_ptr<Platform::PreferenceStore> prefs;
  TestSupport::ScopedGlobals globals;

  Platform::SceneObject* screen = nullptr;
  Platform::SceneObject* canvas = nullptr;
  Platform::SoundSource* source = nullptr;
  SettingsButton* button = nullptr;
  Platform::SceneObject* cardCopy = nullptr;
  CardDialog* cards = nullptr;
};
