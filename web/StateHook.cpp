// A read-only look at the game for the page's tests: the active scene and, on the game screen, the
// engine's board. It changes nothing, so the real page carries it too.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Main.h"
#include "platform/core/Runtime.h"

extern "C" {

// {"scene":"Game","board":[[row 0],[row 1],...]}; rows run along the engine's y (Up moves tiles
// towards row 0), each row along x (Left moves them towards column 0); "board" is null elsewhere.
EMSCRIPTEN_KEEPALIVE const char* tesselle_state() {
  static std::string text;
  nlohmann::json state = {{"scene", nullptr}, {"board", nullptr}};
  Platform::Runtime::Guard("reading the game state", [&] {
    if (!Platform::Runtime::Exists()) return;
    const std::string& scene = Platform::Runtime::Current().ActiveScene().Name();
    state["scene"] = scene;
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
}
