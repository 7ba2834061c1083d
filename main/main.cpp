/*
 * Turns the command line into options, registers the game's component types and hands control to
 * the browser host or the desktop app. Help ends the run with 0 before anything is registered. A
 * bad argument exits with 2 and any other standard exception with 1, each with a message on
 * stderr.
 */
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

#include "dialogs/RegisterDialogs.h"
#include "engine/GameManager.h"
#include "engine/SplitMix64.h"
#include "platform/core/Allocator.h"
#include "platform/core/Errors.h"
#include "platform/media/App.h"
#include "platform/media/AppOptions.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebHost.h"
#endif
#include "screens/OpeningContent.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"

int main(int argc, char** argv) {
  Platform::KeepLargeBuffers();
  try {
    Platform::AppOptions options = Platform::AppOptions::Parse(argc, argv);
    if (options.help) {
      std::fputs(Platform::AppOptions::HelpText().c_str(), stdout);
      return 0;
    }
    if (options.seed) {
      // The same seed gives the same tiles, game after game.
      auto source = std::make_shared<ProjectTesselle::SplitMix64>(*options.seed);
      // The lambda shares ownership of the generator, so its state outlives this block and each
      // call continues the same sequence.
      ProjectTesselle::GameManager::SetSeedSource([source] { return static_cast<std::uint32_t>((*source)()); });
    }
    options.readAhead = [](const std::string& scene) {
      DecodeOpeningPictures(scene);
      return OpeningContent();
    };
    // Registration comes before the app starts, so that scenes find their component types when
    // they load.
    RegisterGameScreen();
    RegisterMenuScreen();
    RegisterDialogs();
#ifdef __EMSCRIPTEN__
    Platform::WebHost::Start(options);
    return 0;
#else
    return Platform::App(options).Run();
#endif
  } catch (const Platform::ArgumentError& e) {
    std::fprintf(stderr, "tesselle: %s (--help lists the options)\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tesselle: %s\n", e.what());
    return 1;
  }
}
