#include "dialogs/StorageWatch.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "app/PlayerPrefsHelper.h"
#include "commons/SceneObjectExtensions.h"
#include "dialogs/CardDialog.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneFile.h"

void StorageWatch::OnStart() {
  Platform::Handle<StorageWatch> self(this);
  Platform::PreferenceStore::Current().SetTakenUpListener([self](const std::set<std::string>& keys) {
    if (self) self->TakeUp(keys);
  });
}

void StorageWatch::OnFrame() {
  const bool failing = Platform::PreferenceStore::Current().StorageFailing();
  if (failing != shown_) ShowNotice(failing);
}

void StorageWatch::ShowNotice(bool show) {
  shown_ = show;
  if (show && !notice_) {
    Platform::SceneObject& bar = Commons::SceneObjectExtensions::FindChild(Object(), "TopBar");
    notice_ = &Platform::SceneObject::Instantiate(Platform::SceneFile::LoadTemplate(kTemplate), bar);
  }
  if (!notice_) return;
  // Translated at each showing: the language may have changed since the last.
  if (show) Main::Instance().Lang->Apply(*notice_, true, 10);
  notice_->SetActive(show);
}

void StorageWatch::TakeUp(const std::set<std::string>& keys) {
  Platform::PreferenceStore& prefs = Platform::PreferenceStore::Current();
  Main& main = Main::Instance();
  bool restyle = false;
  if (keys.count(PlayerPrefsHelper::LANG)) {
    const std::string code = prefs.GetString(PlayerPrefsHelper::LANG);
    const std::string previous = main.Lang->PreferredLanguage;
    main.Lang->PreferredLanguage = code;
    main.Lang->Initialize();
    if (!main.Lang->HasTexts(code)) {
      // A language this build has no texts for: stay with the one in force.
      main.Lang->PreferredLanguage = previous;
      main.Lang->Initialize();
    } else {
      main.LanguageChanged();
      main.Lang->Apply(Object(), true, 10);
      restyle = true;  // the new texts come in mixed case; styling writes capitals again
    }
  }
  if (keys.count(PlayerPrefsHelper::THEME)) {
    const std::string name = prefs.GetString(PlayerPrefsHelper::THEME);
    if (auto theme = main.Theme->GetTheme(name)) {
      main.Theme->ConfigTheme("default", theme);
      Globals::THEME = name;
      restyle = true;
    }
  }
  if (restyle) main.Theme->Apply(Object(), true, 10, "default", "default");
  if (keys.count(PlayerPrefsHelper::SOUND) && SoundAudioSource)
    SoundAudioSource->SetMute(!PlayerPrefsHelper::GetBool(PlayerPrefsHelper::SOUND));

  Platform::Runtime& runtime = Platform::Runtime::Current();
  bool progress = false;
  for (const std::string& key : keys) progress = progress || key.rfind(PlayerPrefsHelper::LEVEL, 0) == 0;
  if (progress && runtime.ActiveScene().Name() == Globals::SCENE_MAP) runtime.LoadScene(Globals::SCENE_MAP);
  // On the game screen the best tile shows in the card collection: an open one shows the new one.
  if (progress && runtime.ActiveScene().Name() == Globals::SCENE_GAME)
    for (std::size_t i = 0; i < runtime.ActiveScene().RootCount(); ++i)
      for (CardDialog* cards : runtime.ActiveScene().Root(i).GetComponentsInChildren<CardDialog>(false))
        cards->Refresh();
}
