/*
 * Builds the game's long-lived services once and answers questions about the player's progress.
 * The answers combine the story, loaded at construction, with the preference store, which is read
 * again at each question so that a new save counts at once. Chapter lookups walk the acts in order
 * and return shared pointers to the story's own records, so a change made through a result reaches
 * Levels. The order of the constructor matters, because later steps read what earlier ones stored.
 */
#include "app/Main.h"

#include <string>

#include "app/CardDataLoader.h"
#include "app/Globals.h"
#include "app/LevelDataLoader.h"
#include "platform/core/Errors.h"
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

  Save = std::make_unique<PlayerPrefsHelper>();
  // Must run before the two providers are built: it sets Globals::THEME, which InitThemeProvider
  // reads, and stores the language that InitTranslateProvider looks up.
  Save->LoadThenInitializeIfNeeded(device.Language());

  Core = std::make_unique<ProjectTesselle::GameManager>();
  Theme = InitThemeProvider();
  Lang = InitTranslateProvider();
  // Goes through Theme, Lang and Ads, so all three must exist by now.
  LanguageChanged();
  Levels = LevelDataLoader().Load();
}

Main::~Main() = default;

int Main::CountCoins() const {
  const Platform::PreferenceStore& prefs = Platform::PreferenceStore::Current();
  int coins = 0;
  // ToTileIndex gives 0 for a damaged save (negative, above 2048, not a tile).
  for (const auto& chapter : GetAllChapters())
    coins += Core->ToTileIndex(prefs.GetInt(PlayerPrefsHelper::LEVEL + std::to_string(chapter->id)));
  return coins;
}

int Main::CountCards() const {
  int unlocked = 0;
  for (const CardView& view : CardDataLoader::LoadAll())
    if (!view.locked) ++unlocked;
  return unlocked;
}

int Main::CountCardsTotal() const {
  int chapters = 0;
  // The act's id decides, not its position. Acts with ids 0, 1 and 2 holding 1, 5 and 4 chapters
  // give 12 * 9 = 108.
  for (const ActData& act : Levels.acts)
    if (act.id != 0) chapters += static_cast<int>(act.chapters.size());
  return Globals::CARDS_BY_LEVEL * chapters;
}

namespace {

std::shared_ptr<ChapterData> FirstChapterOfAct(const StoryData& story, std::size_t act, const char* role) {
  // The size is tested first so that acts[act] is never read out of range. act counts from 0 but
  // the message counts from 1, so index 1 is reported as act 2.
  if (story.acts.size() <= act || story.acts[act].chapters.empty())
    throw Platform::ResourceError(std::string("levels: no ") + role + " (act " + std::to_string(act + 1) +
                                  " of the story has no chapter)");
  return story.acts[act].chapters.front();
}

}  // namespace

std::shared_ptr<ChapterData> Main::TutorialLevel() const { return FirstChapterOfAct(Levels, 0, "tutorial chapter"); }

std::shared_ptr<ChapterData> Main::FirstLevel() const { return FirstChapterOfAct(Levels, 1, "first chapter"); }

std::shared_ptr<ChapterData> LastPlayedChapter(const StoryData& story) {
  const int id = Platform::PreferenceStore::Current().GetInt(PlayerPrefsHelper::LAST_PLAYED);
  for (const ActData& act : story.acts)
    for (const auto& chapter : act.chapters)
      if (chapter && chapter->id == id) return chapter;
  return FirstChapterOfAct(story, 0, "tutorial chapter");
}

std::shared_ptr<ChapterData> Main::LastPlayedLevel() const { return LastPlayedChapter(Levels); }

std::vector<std::shared_ptr<ChapterData>> Main::GetAllChapters() const {
  std::vector<std::shared_ptr<ChapterData>> all;
  for (const ActData& act : Levels.acts)
    for (const auto& chapter : act.chapters) all.push_back(chapter);
  return all;
}

bool Main::IsStoryChapter(const ChapterData* chapter) const {
  for (const ActData& act : Levels.acts)
    for (const auto& record : act.chapters)
      if (record.get() == chapter) return true;
  return false;
}

std::shared_ptr<ChapterData> Main::NextLevel(const ChapterData& actualLevel) const {
  // The list is flat, so the last chapter of one act leads to the first of the next. Writing i + 1
  // < size also copes with an empty list, where an unsigned size - 1 would wrap to a huge number.
  const auto all = GetAllChapters();
  // The last chapter is not looked at: after it the story wraps to the first chapter.
  for (std::size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i]->id == actualLevel.id) return all[i + 1];
  // This is the second act's first chapter, so wrapping round skips the first act.
  return FirstLevel();
}

// The lower bound is excluded and the upper one included. A chapter requiring 5 is reported for 4
// to 5 but not for 5 to 9, so consecutive ranges report it once.
std::vector<std::shared_ptr<ChapterData>> Main::ChaptersOpenedBetween(int coinsBefore, int coinsAfter) const {
  std::vector<std::shared_ptr<ChapterData>> opened;
  for (const auto& chapter : GetAllChapters())
    if (chapter->require > coinsBefore && chapter->require <= coinsAfter) opened.push_back(chapter);
  return opened;
}

bool Main::MustStartTutorial() const { return CountCoins() < Core->ToTileIndex(TutorialLevel()->objective); }
