// The saved board of a chapter: any text either continues a game that keeps the rules or is
// dropped for a new one; the parser refuses with FormatError only, the engine with
// std::invalid_argument only, and a game continued is stored again as a text that reads back the same.
#include <memory>
#include <stdexcept>

#include "FuzzSupport.h"
#include "app/Progress.h"
#include "app/SavedBoard.h"
#include "app/StoryData.h"
#include "engine/GameManager.h"

namespace {

const StoryData& Story() {
  static const StoryData story = [] {
    auto chapter = std::make_shared<ChapterData>();
    chapter->id = 7;
    chapter->objective = 2048;
    chapter->path = "Levels/fuzz";
    StoryData made;
    made.acts.emplace_back();
    made.acts.back().chapters.push_back(chapter);
    return made;
  }();
  return story;
}

ProjectTesselle::GameStartInput Size() {
  ProjectTesselle::GameStartInput size;
  size.Width = 4;
  size.Height = 4;
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fuzz::Setting setting;
  const std::string text(Fuzz::Bytes(data, size));

  Fuzz::Documented([&] {
    const SavedBoard saved = SavedBoard::Parse(text);
    ProjectTesselle::GameManager engine;
    try {
      engine.Restore(saved.Game, Size());
    } catch (const std::invalid_argument&) {
    }
  });

  Platform::PreferenceStore& prefs = Platform::PreferenceStore::Current();
  const std::string key = Progress::BoardKey(7);
  try {
    prefs.SetString(key, text);
  } catch (const Platform::ArgumentError&) {
    return 0;  // not UTF-8: no store holds it
  }
  Progress progress(Story());
  progress.Open(Story().acts[0].chapters[0]);
  ProjectTesselle::GameManager engine;
  bool continued = false;
  const ProjectTesselle::Game game = progress.StartGame(engine, Size(), &continued);
  if (!continued) {
    if (!text.empty() && !prefs.GetString(key).empty()) std::abort();  // a refused save is dropped
    return 0;
  }
  progress.KeepGame(engine, game);
  const std::string stored = prefs.GetString(key);
  const SavedBoard again = SavedBoard::Parse(stored);
  if (again.Format() != stored) std::abort();
  ProjectTesselle::GameManager other;
  if (!ProjectTesselle::GameManager::Board_Equals(*other.Restore(again.Game, Size()).Board, *game.Board)) std::abort();
  return 0;
}
