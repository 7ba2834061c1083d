/*
 * Parses script text into actions keyed by frame, then replays them as SDL events while the game
 * runs. Feed starts the actions due at a frame: keys, closes and signals go out at once, while
 * finger events wait in a second frame-keyed map that the same call then drains. Frames must be
 * fed one by one in rising order, since actions of a skipped frame do not start and its waiting
 * finger events are erased unsent.
 */
#include "platform/media/InputScript.h"

#include <SDL.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TapTarget.h"

namespace Platform {

namespace {

std::optional<SDL_Keycode> KeyNamed(const std::string& name) {
  if (name == "Left") return SDLK_LEFT;
  if (name == "Right") return SDLK_RIGHT;
  if (name == "Up") return SDLK_UP;
  if (name == "Down") return SDLK_DOWN;
  if (name == "Escape") return SDLK_ESCAPE;
  if (name == "Tab") return SDLK_TAB;
  if (name == "Enter") return SDLK_RETURN;
  return std::nullopt;
}

// How many numbers each action takes after its name (-1: one word instead).
int NumbersOf(const std::string& action) {
  if (action == "tap") return 2;
  if (action == "swipe") return 4;
  if (action == "close") return 0;
  if (action == "key" || action == "tap-on" || action == "signal") return -1;
  // Marks an unknown action, which Parse refuses.
  return -2;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArgumentError("input script " + file.string() + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

InputScript InputScript::Parse(std::string_view text, std::string_view name) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string row;
  // Skipped rows count too, so an error names the row's real place in the file.
  for (int number = 1; std::getline(in, row); ++number) {
    std::istringstream words(row);
    long long frame = 0;
    Line line;
    if (!(words >> std::ws) || words.peek() == '#' || words.peek() == EOF) continue;
    const auto fail = [&] {
      throw ArgumentError("input script " + std::string(name) + ":" + std::to_string(number) + ": cannot read \"" +
                          row + "\"");
    };
    if (!(words >> frame >> line.action) || frame < 0) fail();
    const int count = NumbersOf(line.action);
    if (count == -2) fail();
    if (count == -1) {
      if (!(words >> line.text)) fail();
      if (line.action == "key" && !KeyNamed(line.text)) fail();
      if (line.action == "signal" && line.text != "TERM" && line.text != "INT") fail();
      // The first word came without its leading blanks and the rest keeps its own, so "Big Button"
      // is put back together unchanged.
      if (line.action == "tap-on") {  // a name may hold blanks
        std::string rest;
        std::getline(words, rest);
        line.text += rest;
      }
    }
    for (int i = 0; i < count; ++i) {
      float value = 0;
      if (!(words >> value) || value < 0 || value > 1) fail();
      line.numbers.push_back(value);
    }
    // Leftover words are an error: "tap 0.5 0.9 0.1" is refused.
    std::string extra;
    if (words >> extra) fail();
    script.lines_.emplace(frame, std::move(line));
  }
  return script;
}

// Queues the event for Feed instead of pushing it. The fixed ids make down, moves and up one
// finger's gesture.
void InputScript::Finger(long long frame, Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = 1;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  events_.emplace(frame, event);
}

void InputScript::Start(long long frame, const Line& line, Runtime& runtime) {
  if (line.action == "key") {
    SDL_Event event{};
    // Parse has already refused unknown key names, so there is a value here.
    event.key.keysym.sym = *KeyNamed(line.text);
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
  } else if (line.action == "tap" || line.action == "tap-on") {
    float x = line.action == "tap" ? line.numbers[0] : 0;
    float y = line.action == "tap" ? line.numbers[1] : 0;
    if (line.action == "tap-on") {
      // Looked up when the tap is due, so the object may appear long after the script was loaded.
      const std::optional<Vec2> centre = TapTarget::Centre(runtime, line.text);
      if (!centre) {
        Log::Info("input script: frame " + std::to_string(frame) + ": no active " + line.text + " to tap");
        return;
      }
      x = centre->x;
      y = centre->y;
    }
    Finger(frame, SDL_FINGERDOWN, x, y);
    Finger(frame + 1, SDL_FINGERUP, x, y);
  } else if (line.action == "swipe") {
    const auto& n = line.numbers;
    Finger(frame, SDL_FINGERDOWN, n[0], n[1]);
    for (int step = 1; step <= 4; ++step) {
      const float t = static_cast<float>(step) / 4;
      // With "30 swipe 0.2 0.5 0.8 0.5", x is 0.35, 0.5, 0.65 and 0.8 at frames 31 to 34, and the
      // finger lifts at 35.
      Finger(frame + step, SDL_FINGERMOTION, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
    }
    Finger(frame + 5, SDL_FINGERUP, n[2], n[3]);
  } else if (line.action == "close") {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  } else if (line.action == "signal") {
    std::raise(line.text == "TERM" ? SIGTERM : SIGINT);
  }
}

void InputScript::Feed(long long frame, Runtime& runtime) {
  const auto [from, to] = lines_.equal_range(frame);
  for (auto it = from; it != to; ++it) Start(frame, it->second, runtime);
  // Looked up after the actions have started, so a finger put down by this frame's tap or swipe
  // goes out in this same call.
  const auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) SDL_PushEvent(&it->second);
  events_.erase(events_.begin(), events_.upper_bound(frame));
}

}  // namespace Platform
