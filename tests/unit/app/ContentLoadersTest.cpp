/*
 * Checks that the story, card and theme loaders turn the JSON of the current resource store into
 * records, and what happens when that JSON is missing or wrong. Each loader looks up the store
 * when it is called, so a test installs its store first, through AppTestEnvironment or
 * ScopedGlobals, and then loads. A bad story, card or theme file must throw a ResourceError with a
 * precise message, whereas a bad chapter colour file must only log a line and still give a usable
 * colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "app/CardDataLoader.h"
#include "app/LevelData.h"
#include "app/LevelDataLoader.h"
#include "app/ThemeDataloader.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

namespace {

TEST(ContentLoaders, LoadersNameTheirFiles) {
  EXPECT_EQ(LevelDataLoader().JSONPath, "levels");
  EXPECT_EQ(ThemeDataloader().JSONPath, "themes");
  EXPECT_EQ(CardDataLoader().JSONPath, "cards");
}

TEST(ContentLoaders, LoadsTheStory) {
  AppTestEnvironment env;
  StoryData story = LevelDataLoader().Load();
  // The sizes are asserted rather than expected, because the indexing below would read past the
  // end of a shorter list.
  ASSERT_EQ(story.acts.size(), 2u);
  EXPECT_EQ(story.acts[0].id, 0);
  EXPECT_EQ(story.acts[0].name, "Prologue");
  ASSERT_EQ(story.acts[0].chapters.size(), 1u);
  ASSERT_EQ(story.acts[1].chapters.size(), 3u);

  const ChapterData& tutorial = *story.acts[0].chapters[0];
  EXPECT_EQ(tutorial.objective, 16);
  EXPECT_EQ(tutorial.path, "Levels/f00");

  const ChapterData& second = *story.acts[1].chapters[1];
  EXPECT_EQ(second.id, 102);
  EXPECT_EQ(second.require, 5);
  EXPECT_EQ(second.objective, 512);
  EXPECT_FALSE(second.unlimited);  // missing: default

  const ChapterData& endless = *story.acts[1].chapters[2];
  EXPECT_TRUE(endless.unlimited);
  EXPECT_EQ(endless.require, 9);  // "Require" is another member
}

TEST(ContentLoaders, LoadsCardsThemesAndChapterColour) {
  AppTestEnvironment env;
  CardsData cards = CardDataLoader().Load();
  ASSERT_EQ(cards.cards.size(), 3u);
  EXPECT_EQ(cards.cards[1].id, 101);
  EXPECT_EQ(cards.cards[1].path, "Cards/c40");

  ThemeDatas themes = ThemeDataloader().Load();
  ASSERT_EQ(themes.themes.size(), 2u);
  const ThemeData& paper = themes.themes[1];
  EXPECT_EQ(paper.name, "Paper");
  EXPECT_EQ(paper.Text, "202020");  // not the lower-case "text" member
  EXPECT_EQ(paper.Background, "F4F0E8");
  EXPECT_EQ(paper.Warning, "C03030");
  EXPECT_EQ(paper.Primary, "406080");
  EXPECT_EQ(paper.Accent, "D08020");

  // The chapter path's case differs from the folder's on disk.
  LevelData data = Platform::RecordMapper::LoadResource<LevelData>(std::string("Levels/f40") + "/data");
  EXPECT_EQ(data.color, "1E2A3C");
}

TEST(ContentLoaders, ReadsTheFileAnewOnEveryCall) {
  TestSupport::TempFolder folder;
  folder.Write("themes.json", R"({"themes": [{"name": "A"}]})");
  AppTestEnvironment env;
  Platform::ResourceStore store(folder.Path());
  // Declared after env and store, so it is destroyed first and hands env's resource store back
  // while both still exist.
  TestSupport::ScopedGlobals globals;
  globals.Set(&Platform::ResourceStore::SetCurrent, &store);
  ThemeDataloader loader;
  EXPECT_EQ(loader.Load().themes.at(0).name, "A");
  folder.Write("themes.json", R"({"themes": [{"name": "B"}, {"name": "C"}]})");
  // The same loader object reads again, so content cached in the loader or in the store would
  // still give one theme here.
  EXPECT_EQ(loader.Load().themes.size(), 2u);
}

TEST(ContentLoaders, BadFilesFailNamingResourceAndMember) {
  const std::function<void()> loadStory = [] { LevelDataLoader().Load(); };
  const std::function<void()> loadCards = [] { CardDataLoader().Load(); };
  const std::function<void()> loadThemes = [] { ThemeDataloader().Load(); };
  const std::function<void()> loadAllCards = [] { CardDataLoader::LoadAll(); };
  const struct {
    const char* fixture;
    // Refers to one of the named functions above, which must live as long as the table does.
    const std::function<void()>& load;
    const char* message;  // exact, or the start when it ends in "..."
  } cases[] = {
      {"wrong-type", loadStory, "levels: acts[1].chapters[0].require: expected integer, got string"},
      {"wrong-type", loadCards, "cards: cards[1].path: expected string, got array"},
      {"wrong-type", loadThemes, "themes: themes[0].Text: expected string, got integer"},
      {"null-member", loadStory, "levels: acts[0].chapters[0].unlimited: expected boolean, got null"},
      {"null-member", loadCards, "cards: cards: expected array, got null"},
      {"null-member", loadAllCards, "cards: cards: expected array, got null"},
      {"null-member", loadThemes, "themes: themes[0]: expected object, got null"},
      {"bad-json", loadStory, "levels: malformed JSON..."},
      {"bad-json", loadCards, "cards: malformed JSON..."},
      {"bad-json", loadThemes, "themes: malformed JSON..."},
      {"missing", loadStory, "levels: resource not found"},
      {"missing", loadCards, "cards: resource not found"},
      {"missing", loadThemes, "themes: resource not found"},
      {"missing", loadAllCards, "cards: resource not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " / " + c.message);
    // A new environment for each row makes that fixture the current store, and puts the former one
    // back before the next row starts.
    AppTestEnvironment env(c.fixture);
    try {
      c.load();
      // This records a failure without throwing, so the loop goes on with the next row.
      ADD_FAILURE() << "no error";
    } catch (const Platform::ResourceError& e) {
      std::string expected = c.message;
      std::string got = e.what();
      // Compares by prefix: "levels: malformed JSON..." loses its three dots, and the message is
      // cut to the same 22 characters. Taking the smaller size keeps a shorter message from being
      // padded with null characters.
      if (expected.ends_with("...")) {
        expected.resize(expected.size() - 3);
        got.resize(std::min(got.size(), expected.size()));
      }
      EXPECT_EQ(got, expected) << e.what();
    }
  }
}

}  // namespace

namespace {

// LoadChapter reports through the log instead of throwing, so each damaged row is judged by the
// colour it returns and by the one line it logs.
TEST(ContentLoaders, ADamagedChapterColourFileGivesAPlainBackgroundNamingTheFile) {
  const struct {
    const char* content;  // none: the file is missing
    const char* logged;   // the start of the one line
  } cases[] = {
      {R"({"color": "1E2A3C"})", nullptr},
      {nullptr, "Levels/x/data: resource not found"},
      {"{", "Levels/x/data: malformed JSON"},
      {R"({"color": 7})", "Levels/x/data: color: expected string"},
      {R"({"color": "1E2A3"})", "Levels/x/data: color: Length must be equal to 6"},
      {R"({"color": "zz-unknown"})", "Levels/x/data: color: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "missing");
    TestSupport::TempFolder folder;
    // The file carries the .json extension while the resource name in the expected lines does not.
    // With no content nothing is written, which makes the missing-file row.
    if (c.content) folder.Write("Levels/x/data.json", c.content);
    Platform::ResourceStore store(folder.Path());
    std::vector<std::string> lines;
    LevelData data;
    {
      // The inner block puts the sink and the store back before the checks run. The sink writes
      // into lines by reference, so lines and store are declared outside and outlive it.
      TestSupport::ScopedGlobals scoped;
      scoped.Set(&Platform::ResourceStore::SetCurrent, &store)
          .Set(&Platform::Log::SetSink, [&](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
      data = LevelDataLoader::LoadChapter("Levels/x");
    }
    // The row without an expected line is the good file: its colour comes through unchanged and
    // the log stays silent.
    if (!c.logged) {
      EXPECT_EQ(data.color, "1E2A3C");
      EXPECT_TRUE(lines.empty());
      continue;
    }
    EXPECT_EQ(data.color.size(), 6u) << "a colour every screen can use";
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the expected text.
    EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
  }
}

}  // namespace
