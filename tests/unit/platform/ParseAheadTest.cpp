/*
 * Checks that loading through a current ParseAhead gives the same trees, absences and errors as
 * reading each file when it is asked for. The tests reduce a load to a string, so results with and
 * without reading ahead can be compared directly. To tell a prepared tree from a fresh read, they
 * rewrite a file after the ParseAhead was made and look at which content comes back. The fixtures
 * add a log capture and a temporary folder with its own resource store.
 */
#include "platform/core/ParseAhead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Recorder.h"
#include "RuntimeFixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/RecordMapper.h"
#include "platform/core/SceneFile.h"
#include "support/TempFolder.h"

using Platform::ParseAhead;

namespace {

// What a load gave: the tree's text, or the error's message.
std::string Outcome(const std::string& path) {
  try {
    const std::optional<nlohmann::json> tree = ParseAhead::Load(path);
    return tree ? tree->dump() : "(none)";
  } catch (const Platform::ResourceError& e) {
    return std::string("error: ") + e.what();
  }
}

// Collects log lines so that tests can check how many were written, what they say and on which
// thread.
class ParseAheadTest : public RuntimeFixture {
 protected:
  // Every line logged, and whether it came from this thread.
  ParseAheadTest() {
    globals.Set(&Platform::Log::SetSink, [this](Platform::Log::Level, std::string_view line) {
      lines.emplace_back(line);
      // Stays false once a line has come from another thread, whatever follows.
      onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
  }
  std::vector<std::string> lines;
  bool onMainThread = true;
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ParseAheadTest, ReadAheadGivesWhatReadingInLineGives) {
  // A good scene, a damaged one, a missing one, and a refused path.
  const std::vector<std::string> paths = {"Scenes/Demo", "Scenes/Truncated", "Scenes/Missing", "Scenes/../x"};
  // Taken before this test sets a ParseAhead, so these results are the yardstick for the second
  // round.
  std::vector<std::string> inLine;
  for (const std::string& path : paths) inLine.push_back(Outcome(path));
  EXPECT_EQ(inLine[2], "(none)");
  // Searching backwards from position 0 can match only there, which makes this a test for a
  // prefix.
  EXPECT_EQ(inLine[3].rfind("error: resource path", 0), 0u) << inLine[3];

  ParseAhead ahead(store.Root(), paths);
  globals.Set(&ParseAhead::SetCurrent, &ahead);
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(Outcome(paths[i]), inLine[i]) << paths[i];
  EXPECT_TRUE(lines.empty()) << "the worker logs nothing: " << lines.front();
}

// The worker reads in the order asked: once the second file is handed over, the first was read.
struct Case {
  const char* name;
  bool threads;
  const char* expected;  // what the first file gives when it changed after the second was loaded
};

// Files of a folder of their own.
class ParseAheadFileTest : public ParseAheadTest {
 protected:
  ParseAheadFileTest() : folderStore(folder.Path()) {
    folderGlobals.Set(&Platform::ResourceStore::SetCurrent, &folderStore);
  }
  // Declared before the store, because members are built in this order and the store's constructor
  // needs the folder's path.
  TestSupport::TempFolder folder;
  Platform::ResourceStore folderStore;
  TestSupport::ScopedGlobals folderGlobals;
};

TEST_F(ParseAheadFileTest, ASceneThatCannotBeBuiltIsLoggedOnceOnTheMainThread) {
  folder.Write("Scenes/Good.json", R"({ "objects": [ { "name": "Board", "children": [ { "name": "Tile" } ] } ] })");
  folder.Write("Scenes/Broken.json", R"({ "objects": [ { "name": "Half")");
  ParseAhead ahead(folder.Path(), {"Scenes/Broken", "Scenes/Good"});
  folderGlobals.Set(&ParseAhead::SetCurrent, &ahead);
  runtime->LoadScene("Good");
  EXPECT_NE(Scene().Find("Board/Tile"), nullptr);

  // The broken scene is asked for from inside a running frame, so its failure surfaces while
  // frames are being run and not in this call.
  Scene().AddRoot("Switcher").AddComponent<Recorder>().onFrame = [this](Recorder& self) {
    if (self.Count("frame") == 1) runtime->LoadScene("Broken");
  };
  Frames(2);
  // One line in total: loading Good logged nothing and the failure of Broken was not repeated.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Loading scene Broken: Scenes/Broken: malformed JSON", 0), 0u) << lines[0];
  EXPECT_TRUE(onMainThread);
  // A failed load leaves the scene that was running in place.
  EXPECT_EQ(Scene().Name(), "Good");
}

class ParseAheadThreadsTest : public ParseAheadFileTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ParseAheadThreadsTest, AFileIsTakenOnceThenReadAgain) {
  folder.Write("first.json", "[1]");
  folder.Write("second.json", "[2]");
  ParseAhead ahead(folder.Path(), {"first", "second"}, GetParam().threads);
  folderGlobals.Set(&ParseAhead::SetCurrent, &ahead);
  // Asking for the second file first is what fixes the timing. With threads, the first file has
  // been read as [1] by the time this returns, so the rewrite below comes too late for it. Without
  // threads, nothing reads it until it is asked for, and it gives [11].
  EXPECT_EQ(Outcome("second"), "[2]");
  folder.Write("first.json", "[11]");
  EXPECT_EQ(Outcome("first"), GetParam().expected);
  EXPECT_EQ(Outcome("first"), "[11]") << "taken once: the next load reads the file";
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Threads, ParseAheadThreadsTest,
                         ::testing::Values(Case{"ahead", true, "[1]"}, Case{"noThreads", false, "[11]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParseAheadFileTest, AnotherFolderOrSpellingIsReadInLine) {
  folder.Write("first.json", "[1]");
  ParseAhead ahead(folder.Path(), {"first"});
  folderGlobals.Set(&ParseAhead::SetCurrent, &ahead);
  TestSupport::TempFolder other;
  other.Write("first.json", "[2]");
  Platform::ResourceStore otherStore(other.Path());
  // Same resource name but another root: the tree prepared from the first folder must not be
  // handed out.
  Platform::ResourceStore::SetCurrent(&otherStore);
  EXPECT_EQ(Outcome("first"), "[2]");
  Platform::ResourceStore::SetCurrent(&folderStore);
  folder.Write("first.json", "[3]");
  // The spelling differs from the "first" that was asked for ahead, so the load must show the new
  // content and not the prepared [1].
  EXPECT_EQ(Outcome("First"), "[3]");
}

}  // namespace
