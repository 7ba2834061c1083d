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
  const char* name = "";
  const char* scene = "";
  std::vector<const char*> taps = {};  // object name prefixes, tapped in order after the opening
  bool help = false;                   // the help pages open by themselves
  Play play = Play::Idle;
  int settle = 60;  // frames after the opening and after each tap
  int measured = 150;
  int chapter = -1;             // the story's chapter played on "Game"; -1: the default one
  const char* until = nullptr;  // before measuring, seeded moves are played until this object shows
};

inline const std::vector<ScreenCase>& ScreenCases() {
  static const std::vector<ScreenCase> cases = {
      {.name = "menu", .scene = "Menu"},
      {.name = "game", .scene = "Game"},
      {.name = "play", .scene = "Game", .play = Play::Moves, .measured = 300},
      {.name = "help", .scene = "Game", .help = true},
      {.name = "settings", .scene = "Game", .taps = {"SettingsButton"}},
      {.name = "language", .scene = "Game", .taps = {"SettingsButton", "LanguageButton"}},
      {.name = "theme", .scene = "Game", .taps = {"SettingsButton", "ThemeButton"}},
      {.name = "cards", .scene = "Game", .taps = {"CardsButton"}},
      {.name = "quit", .scene = "Game", .taps = {"QuitButton"}},
      {.name = "win", .scene = "Game", .chapter = 0, .until = "WinDialog1"},      // the tutorial: a 16 wins
      {.name = "loss", .scene = "Game", .chapter = 105, .until = "LooseDialog"},  // the endless chapter
      {.name = "menu-settings", .scene = "Menu", .taps = {"SettingsButton"}},
      {.name = "random", .scene = "Menu", .play = Play::Random, .settle = 1, .measured = 1800},
  };
  return cases;
}

inline const ScreenCase* FindScreenCase(std::string_view name) {
  for (const ScreenCase& c : ScreenCases())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace Bench
