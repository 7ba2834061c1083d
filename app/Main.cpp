/*
 * Builds the application root in one fixed order and then answers questions about the player by
 * passing them to Progress, which works on the story held in Levels. The story is loaded once,
 * while coins and cards are counted afresh on each call from the saved best tiles.
 */
#include "app/Main.h"

#include <string>

#include "app/CardDataLoader.h"
#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Runtime.h"

std::unique_ptr<Main> Main::singleton;

Main& Main::Instance() {
  // The pointer is set only once the constructor has finished: a throw leaves no root behind.
  if (!singleton) singleton.reset(new Main());
  return *singleton;
}

void Main::ResetForTests() { singleton.reset(); }

Main::Main() {
  Platform::Device& device = Platform::Runtime::Current().GetDevice();
  device.SetTargetFrameRate(Globals::QUALITY_FRAMERATE);
  device.SetVSync(Globals::QUALITY_VSYNC);

  Ads = std::make_unique<AdMobHelper>();
  Ads->Initialize(kAdsFile);

  // Must come before the two providers: it fills the stored language that InitTranslateProvider()
  // reads and sets the Globals::THEME that InitThemeProvider() looks up.
  Save = std::make_unique<PlayerPrefsHelper>();
  Save->LoadThenInitializeIfNeeded(device.Language());

  Core = std::make_unique<ProjectTesselle::GameManager>();
  Theme = InitThemeProvider();
  Lang = InitTranslateProvider();
  // Uses Theme, Lang and Ads, so all three must exist by now.
  LanguageChanged();
  Levels = LevelDataLoader().Load();
  // Progress keeps a reference to Levels, not a copy, so Levels must outlive it and stay at the
  // same address.
  Progress = std::make_unique<::Progress>(Levels);
}

Main::~Main() = default;

int Main::CountCoins() const { return Progress->Coins(); }

int Main::CountCards() const {
  int unlocked = 0;
  for (const CardView& view : CardDataLoader::LoadAll())
    if (!view.locked) ++unlocked;
  return unlocked;
}

int Main::CountCardsTotal() const {
  int chapters = 0;
  for (const ActData& act : Levels.acts)
    if (act.id != 0) chapters += static_cast<int>(act.chapters.size());
  return Globals::CARDS_BY_LEVEL * chapters;
}

std::shared_ptr<ChapterData> Main::TutorialLevel() const { return Progress->TutorialChapter(); }

std::shared_ptr<ChapterData> Main::FirstLevel() const { return Progress->FirstChapter(); }

// Needs no root: a temporary Progress does the lookup, and the returned pointer shares ownership
// of the record.
std::shared_ptr<ChapterData> LastPlayedChapter(const StoryData& story) { return ::Progress(story).LastPlayed(); }

std::shared_ptr<ChapterData> Main::LastPlayedLevel() const { return Progress->LastPlayed(); }

std::vector<std::shared_ptr<ChapterData>> Main::GetAllChapters() const { return Progress->Chapters(); }

bool Main::IsStoryChapter(const ChapterData* chapter) const { return Progress->IsStoryChapter(chapter); }

std::shared_ptr<ChapterData> Main::NextLevel(const ChapterData& actualLevel) const {
  return Progress->NextChapter(actualLevel);
}

// Coins of the whole story count here, not just those earned in the tutorial chapter.
bool Main::MustStartTutorial() const { return CountCoins() < Core->ToTileIndex(TutorialLevel()->objective); }
