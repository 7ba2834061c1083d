// A read-only look at the game for the page's tests: the active scene, the engine's board and
// where an object is on the screen. It changes nothing, so the real page carries it too.
#include <emscripten.h>
#include <malloc.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Main.h"
#include "platform/core/Runtime.h"
#include "platform/core/TapTarget.h"

extern "C" {

// {"scene":"Game","coins":3,"board":[[row 0],[row 1],...]}: the player's coins on the map and the
// game screen; rows run along the engine's y (Up moves tiles towards row 0), each row along x (Left
// moves them towards column 0); "board" is null off the game screen.
EMSCRIPTEN_KEEPALIVE const char* tesselle_state() {
  static std::string text;
  nlohmann::json state = {{"scene", nullptr}, {"coins", nullptr}, {"board", nullptr}};
  Platform::Runtime::Guard("reading the game state", [&] {
    if (!Platform::Runtime::Exists()) return;
    const std::string& scene = Platform::Runtime::Current().ActiveScene().Name();
    state["scene"] = scene;
    if (scene != "Game" && scene != "Menu") return;
    state["coins"] = Main::Instance().CountCoins();
    if (scene != "Game") return;
    const auto& board = Main::Instance().Core->Board;
    if (!board) return;
    nlohmann::json rows = nlohmann::json::array();
    for (std::int32_t y = 0; y < board->Height(); ++y) {
      nlohmann::json row = nlohmann::json::array();
      for (std::int32_t x = 0; x < board->Width(); ++x) row.push_back(board->At(y, x).Value);
      rows.push_back(row);
    }
    state["board"] = rows;
  });
  text = state.dump();
  return text.c_str();
}

// {"x":..,"y":..}: the centre of the active object at `path` (see TapTarget) as fractions of the
// canvas from its top left, or null when there is none.
EMSCRIPTEN_KEEPALIVE const char* tesselle_locate(const char* path) {
  static std::string text;
  nlohmann::json place = nullptr;
  Platform::Runtime::Guard("locating an object", [&] {
    if (!Platform::Runtime::Exists()) return;
    if (const auto centre = Platform::TapTarget::Centre(Platform::Runtime::Current(), path))
      place = {{"x", centre->x}, {"y", centre->y}};
  });
  text = place.dump();
  return text.c_str();
}

// The bytes of the wasm heap in use now: beside the heap's size (its peak, as it never shrinks) it
// shows how much of the peak was held only for a moment.
EMSCRIPTEN_KEEPALIVE double tesselle_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }
}
