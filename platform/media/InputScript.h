#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_events.h>

namespace Platform {

class Runtime;

// Scripted player input for headless runs (--input FILE). Each line is pushed into SDL's event
// queue at its frame, so it takes the road of a real finger, key, close button or signal. One
// event per line; blank lines and lines starting with "#" are skipped:
//
//   12 key Left              Left, Right, Up, Down, Escape, Tab or Enter, pressed and released
//   20 tap 0.5 0.9           a finger down and up at a point (fractions of the window, from the top left)
//   30 swipe 0.2 0.5 0.8 0.5 a finger put down, moved over four frames and lifted
//   40 tap-on SettingsButton a tap at the centre of an active object: "/"-separated name prefixes,
//                            each searched depth first below the previous one
//   50 close                 the window's close button
//   60 signal TERM           SIGTERM (or INT) raised to the process
class InputScript {
 public:
  // Throws ArgumentError naming the file and the line.
  static InputScript Load(const std::filesystem::path& file);
  static InputScript Parse(std::string_view text, std::string_view name);

  // Pushes the events due at `frame` (the first frame is 0). A tap-on whose object is not there is
  // logged and skipped.
  void Feed(long long frame, Runtime& runtime);

 private:
  struct Line {
    std::string action;
    std::vector<float> numbers;
    std::string text;
  };
  void Start(long long frame, const Line& line, Runtime& runtime);
  void Finger(long long frame, Uint32 type, float x, float y);

  std::multimap<long long, Line> lines_;
  std::multimap<long long, SDL_Event> events_;  // the later halves of taps and swipes
};

}  // namespace Platform
