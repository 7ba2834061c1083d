// The real executable on damaged content and damaged preferences: for every shipped content file
// a set of damaged versions, and pictures, fonts and sounds replaced by garbage. Each runs headless
// on the map and on the game screen: it must end normally (no crash, no hang, no sanitizer report),
// every error it logs must name the damaged file, and where the damage leaves the screen standing
// the settings must still open and switch the sound through real taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/PreferenceStore.h"
#include "support/GameProcess.h"
#include "support/LinkedResources.h"
#include "support/TempFolder.h"

using TestSupport::GameProcess;
using TestSupport::TempFolder;
namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const fs::path kResources = TESSELLE_DEFAULT_RESOURCES;

// A damaged version of a text: none removes the file.
using Damage = std::function<std::optional<std::string>(const std::string&)>;

// Applies `leaf` to every value that is not an object or an array.
void EachLeaf(json& node, const std::function<void(json&)>& leaf) {
  if (node.is_object() || node.is_array()) {
    for (auto& child : node) EachLeaf(child, leaf);
  } else {
    leaf(node);
  }
}

Damage Leaves(std::function<void(json&)> leaf) {
  return [leaf](const std::string& text) -> std::optional<std::string> {
    json tree = json::parse(text);
    EachLeaf(tree, leaf);
    return tree.dump();
  };
}

const std::vector<std::pair<std::string, Damage>>& TextDamages() {
  static const std::vector<std::pair<std::string, Damage>> damages = {
      {"missing", [](const std::string&) { return std::nullopt; }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"invalid", [](const std::string& t) { return "{,\"" + t; }},
      {"wrong types", Leaves([](json& v) {
         if (v.is_string())
           v = 7;
         else if (v.is_number())
           v = "7";
         else
           v = json::array();
       })},
      {"huge numbers", Leaves([](json& v) {
         if (v.is_number_integer())
           v = 4294967296LL;
         else if (v.is_number())
           v = 1e300;
       })},
      {"negative numbers", Leaves([](json& v) {
         if (v.is_number_integer())
           v = -v.get<long long>() - 1;
         else if (v.is_number())
           v = -v.get<double>() - 1;
       })},
      {"unknown names", Leaves([](json& v) {
         if (v.is_string()) v = "zz-unknown";
       })},
  };
  return damages;
}

struct Case {
  std::string file;  // relative to the resources, with its extension
  std::string damage;
  Damage make;
};

// What a run on a damaged copy showed.
struct Seen {
  GameProcess::Outcome outcome;
  std::vector<std::string> errors;
  bool soundSwitched = false;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The resource path as the game names it: without the extension.
std::string ResourceName(const std::string& file) { return Lower(fs::path(file).replace_extension().string()); }

Seen Play(const fs::path& resources, const std::string& scene, const std::string& prefsText, const fs::path& scratch) {
  const fs::path prefs = scratch / ("prefs-" + scene);
  WriteFile(prefs / "prefs.json", prefsText);
  WriteFile(scratch / "taps", "12 tap-on SettingsButton\n20 tap-on SettingsDialog/SoundButton\n");
  Seen seen;
  seen.outcome = GameProcess::Run({"--resources", resources.string(), "--prefs", prefs.string(), "--scene", scene,
                                   "--frames", "30", "--input", (scratch / "taps").string()},
                                  60s);
  std::istringstream lines(seen.outcome.log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("[tesselle error]") != std::string::npos || line.find("runtime error") != std::string::npos ||
        line.find("Sanitizer") != std::string::npos)
      seen.errors.push_back(line);
  seen.soundSwitched = Platform::PreferenceStore(prefs).GetString("app.settings_sound") == "False";
  return seen;
}

constexpr const char* kNoHelp = R"({"strings": {"pref.help_at_startup": "False"}})";

std::vector<Case> ContentCases() {
  std::vector<Case> cases;
  for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = fs::relative(entry.path(), kResources).string();
    if (file == "Scenes/Gallery.json") continue;  // a developer's screen
    for (const auto& [name, make] : TextDamages()) cases.push_back({file, name, make});
  }
  const auto garbage = [](const std::string&) -> std::optional<std::string> { return std::string(300, '\x5a'); };
  for (const char* file : {"Levels/tutorial/0002.png", "Levels/tutorial/wallpaper.png", "Levels/f40/0000-preview.png",
                           "Sprites/square-rounded-32.png", "Sprites/icon-settings.png", "Sprites/circle-128.png",
                           "Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf", "Sounds/intro.wav", "Sounds/merge.wav"})
    cases.push_back({file, "garbage", garbage});
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.file < b.file; });
  return cases;
}

// Files without which a screen cannot stand: its own scene, the settings it opens, the story and
// the configuration the root is built from. Damaged, they must still end in a clear line; the
// scene that the run starts on may end it with that line.
bool Essential(const std::string& file, const std::string& scene) {
  return file == "Scenes/" + scene + ".json" || file == "Prefabs/SettingsPrefab.json" || file == "levels.json" ||
         file == "admob.json";
}

TEST(DamagedContent, EveryDamagedFileIsNamedAndTheRestOfTheGameKeepsWorking) {
  const std::vector<Case> cases = ContentCases();
  const fs::path work = kResources.parent_path() / ("damaged-content-" + std::to_string(::getpid()));
  std::vector<std::future<std::vector<std::string>>> running;
  std::atomic<int> passed{0};
  // One case: damage a linked copy, play both screens, return the faults seen.
  const auto check = [&](std::size_t index) {
    const Case& c = cases[index];
    std::vector<std::string> faults;
    const fs::path scratch = work / std::to_string(index);
    TestSupport::LinkedResources copy(kResources, scratch / "resources");
    const fs::path target = copy.Root() / c.file;
    const std::optional<std::string> damaged = c.make(TempFolder::Read(kResources / c.file));
    fs::remove(target);  // a link: the original stays as it is
    if (damaged) WriteFile(target, *damaged);
    for (const std::string scene : {"Menu", "Game"}) {
      const Seen seen = Play(copy.Root(), scene, kNoHelp, scratch);
      const std::string where = c.file + " " + c.damage + " on " + scene + ": ";
      const bool named = Lower(seen.outcome.log).find(ResourceName(c.file)) != std::string::npos;
      if (seen.outcome.timedOut)
        faults.push_back(where + "hung");
      else if (seen.outcome.signal != 0)
        faults.push_back(where + "killed by signal " + std::to_string(seen.outcome.signal));
      else if (seen.outcome.exitCode != 0 && !(Essential(c.file, scene) && named))
        faults.push_back(where + "exit code " + std::to_string(seen.outcome.exitCode) + ": " + seen.outcome.log);
      if (seen.outcome.log.find("Sanitizer") != std::string::npos ||
          seen.outcome.log.find("runtime error") != std::string::npos)
        faults.push_back(where + "a sanitizer report");
      for (const std::string& line : seen.errors) {
        const std::string lower = Lower(line);
        const bool itsOwn = lower.find(ResourceName(c.file)) != std::string::npos ||
                            (c.damage == "unknown names" && lower.find("zz-unknown") != std::string::npos);
        if (!itsOwn) faults.push_back(where + "a line not naming it: " + line);
      }
      if (!seen.soundSwitched && !Essential(c.file, scene))
        faults.push_back(where + "the settings did not switch the sound");
    }
    if (faults.empty()) ++passed;
    return faults;
  };
  std::vector<std::string> faults;
  constexpr std::size_t kParallel = 3;
  for (std::size_t next = 0; next < cases.size() || !running.empty();) {
    while (running.size() < kParallel && next < cases.size())
      running.push_back(std::async(std::launch::async, check, next++));
    for (std::string& fault : running.front().get()) faults.push_back(std::move(fault));
    running.erase(running.begin());
  }
  fs::remove_all(work);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  std::printf("%d of %zu damaged files pass on both screens\n", passed.load(), cases.size());
}

TEST(DamagedContent, DamagedPreferencesKeepEveryScreenWorking) {
  const struct {
    const char* name;
    const char* text;
    const char* named = "prefs.json";  // what every error line must name
  } prefs[] = {
      {"garbage", "\x01\x02 not json at all"},
      {"wrong types",
       R"({"strings": {"app.settings_lang": 5, "pref.help_at_startup": "False"}, "ints": {"save.level_101": "8"}})"},
      {"huge values", R"({"strings": {"pref.help_at_startup": "False"}, "ints": {"save.level_101": 4294967296}})"},
      {"overflow", R"({"strings": {"pref.help_at_startup": "False"}, "ints": {"save.last_played": 1e400}})"},
      {"best tile of 3",
       R"({"strings": {"pref.help_at_startup": "False"}, "ints": {"save.level_101": 3, "save.level_0": 3}})"},
      {"negative chapter", R"({"strings": {"pref.help_at_startup": "False"}, "ints": {"save.last_played": -5}})"},
      {"unknown chapter",
       R"({"strings": {"pref.help_at_startup": "False"}, "ints": {"save.last_played": 999, "save.level_999": 64}})"},
      {"path in the language",
       R"({"strings": {"pref.help_at_startup": "False", "app.settings_lang": "../../etc/passwd"}})",
       "\"../../etc/passwd\" is not a language code"},
      {"unknown theme", R"({"strings": {"pref.help_at_startup": "False", "app.settings_theme2": "Nope"}})"},
      {"damaged board in progress",
       R"({"strings": {"pref.help_at_startup": "False", "save.board_101": "1;4x4;zz"}, "ints": {"save.last_played": 101}})",
       "chapter 101"},
      {"board in progress against the rules",
       R"({"strings": {"pref.help_at_startup": "False", "save.board_101": "1;4x4;0000000000000001;0;0;1000000000000001,1100000000000001"}, "ints": {"save.last_played": 101}})",
       "chapter 101"},
  };
  TempFolder scratch;
  int passed = 0;
  for (const auto& c : prefs) {
    bool good = true;
    for (const std::string scene : {"Menu", "Game"}) {
      SCOPED_TRACE(std::string(c.name) + " on " + scene);
      const Seen seen = Play(kResources, scene, c.text, scratch.Path());
      good = good && !seen.outcome.timedOut && seen.outcome.exitCode == 0;
      EXPECT_FALSE(seen.outcome.timedOut);
      EXPECT_EQ(seen.outcome.signal, 0);
      EXPECT_EQ(seen.outcome.exitCode, 0) << seen.outcome.log;
      for (const std::string& line : seen.errors) {
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        good = good && line.find(c.named) != std::string::npos;
      }
      // A help page may stand in the way when the file's own setting was lost with it.
      if (std::string(c.name) != "garbage" && std::string(c.name) != "overflow") {
        EXPECT_TRUE(seen.soundSwitched) << "the screen takes taps";
        good = good && seen.soundSwitched;
      }
    }
    passed += good;
  }
  std::printf("%d of %zu damaged preference files pass on both screens\n", passed, std::size(prefs));
}

}  // namespace
