#pragma once

// The real screens measured by bench_screens: which scene opens, which buttons a finger taps
// before the measured frames, and what is played during them.
#include <string_view>
#include <vector>

namespace Bench {

enum class Play {
  Idle,    // nothing touched
  Moves,   // a seeded arrow key every few frames: tiles slide, merge and spawn
  Random,  // a seeded mix of arrow keys and taps on any button shown, scene switches included
};

struct ScreenCase {
  const char* name;
  const char* scene;
  std::vector<const char*> taps;  // object name prefixes, tapped in order after the opening
  bool help = false;              // the help pages open by themselves
  Play play = Play::Idle;
  int settle = 60;  // frames after the opening and after each tap
  int measured = 150;
};

inline const std::vector<ScreenCase>& ScreenCases() {
  static const std::vector<ScreenCase> cases = {
      {"menu", "Menu", {}},
      {"game", "Game", {}},
      {"play", "Game", {}, false, Play::Moves, 60, 300},
      {"help", "Game", {}, true},
      {"settings", "Game", {"SettingsButton"}},
      {"language", "Game", {"SettingsButton", "LanguageButton"}},
      {"theme", "Game", {"SettingsButton", "ThemeButton"}},
      {"cards", "Game", {"CardsButton"}},
      {"quit", "Game", {"QuitButton"}},
      {"menu-settings", "Menu", {"SettingsButton"}},
      {"random", "Menu", {}, false, Play::Random, 1, 1800},
  };
  return cases;
}

inline const ScreenCase* FindScreenCase(std::string_view name) {
  for (const ScreenCase& c : ScreenCases())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace Bench
