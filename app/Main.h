#pragma once

// The application root. This header is shared by two sources:
//   app/MainProviders.cpp  builds the style and translation providers (InitThemeProvider,
//                          LoadButton, InitTranslateProvider) and tells them the language
//                          (LanguageChanged);
//   app/Main.cpp           the rest of the root (construction, story, progress).

#include <memory>
#include <string>
#include <vector>

#include "app/ChapterData.h"
#include "app/IMain.h"
#include "app/PlayerPrefsHelper.h"
#include "app/Progress.h"
#include "app/StoryData.h"
#include "commons/ui/ButtonStyle.h"
#include "commons/ui/IStyleProvider.h"
#include "commons/ui/TranslateUIProvider.h"
#include "engine/GameManager.h"
#include "services/AdMobHelper.h"

// The chapter the game screen opens on by itself: the one last played (the preferences' record),
// else the tutorial's.
std::shared_ptr<ChapterData> LastPlayedChapter(const StoryData& story);

// Made by the first Instance() and kept for the whole run; needs a runtime and the resource and
// preference stores. The construction builds, in order: frame rate, ads, preference defaults,
// engine, style provider, translation provider, story, progress. When any step throws there is no
// root and the next Instance() tries again.
class Main : public IMain {
 public:
  // The ad configuration the root reads.
  static constexpr const char* kAdsFile = "admob";

  static Main& Instance();
  // Tests only: drops the root so that the next Instance() builds a new one.
  static void ResetForTests();

  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;
  ~Main() override;

  std::unique_ptr<ProjectTesselle::GameManager> Core;
  std::unique_ptr<PlayerPrefsHelper> Save;
  std::unique_ptr<AdMobHelper> Ads;
  StoryData Levels;
  // The one owner of the player's progress over Levels.
  std::unique_ptr<::Progress> Progress;

  // --- progress (Progress answers) ---
  // Sum over every chapter of the tile index of its saved best tile.
  int CountCoins() const override;
  int CountCards() const override;
  // Twelve cards per chapter of every act but the tutorial act (id 0).
  int CountCardsTotal() const override;
  // The first chapter of the first act; ResourceError when the story has none.
  std::shared_ptr<ChapterData> TutorialLevel() const;
  // The first chapter of the second act; ResourceError when the story has none.
  std::shared_ptr<ChapterData> FirstLevel() const override;
  std::shared_ptr<ChapterData> LastPlayedLevel() const override;
  // The story's own records, act after act.
  std::vector<std::shared_ptr<ChapterData>> GetAllChapters() const;
  // Whether `chapter` is one of those records (not a copy, not the built-in Globals::DefaultLevel()).
  bool IsStoryChapter(const ChapterData* chapter) const;
  // The chapter after actualLevel; after the last one, or for one not in the story, FirstLevel().
  std::shared_ptr<ChapterData> NextLevel(const ChapterData& actualLevel) const override;
  bool MustStartTutorial() const;

  // The style provider shared by every screen and dialog for the whole run.
  std::unique_ptr<Commons::UI::IStyleProvider> Theme;
  // The translation provider, likewise shared.
  std::unique_ptr<Commons::UI::TranslateUIProvider> Lang;

  // A provider with the built-in theme and typography, the button sprites under "Sprites/", every
  // theme of the themes file, and "default" pointed at Globals::THEME (when that name is known).
  // Static: it reads only the resource store and Globals, so it can be built before the root is.
  static std::unique_ptr<Commons::UI::IStyleProvider> InitThemeProvider();
  // A new button style with the sprite at "Sprites/" + file (none when the picture is missing).
  static std::shared_ptr<Commons::UI::ButtonStyle> LoadButton(std::string file);
  // A provider in the stored language ("app.settings_lang"), or the device's when none is stored,
  // with English as the fallback; initialised.
  static std::unique_ptr<Commons::UI::TranslateUIProvider> InitTranslateProvider();
  // Tells the style provider (capitals) and the ad helper (house ad texts) the language that Lang
  // shows; called whenever Lang->PreferredLanguage changes.
  void LanguageChanged();

 private:
  Main();
  static std::unique_ptr<Main> singleton;
};
