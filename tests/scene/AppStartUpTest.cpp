// The real run's start-up (App, headless, on the shipped resources): the browser's step-by-step
// start gives the screen the desktop's all-at-once start gives, and a step that fails says which.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Main.h"
#include "dialogs/RegisterDialogs.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/media/App.h"
#include "platform/media/Screenshot.h"
#include "platform/media/Window.h"
#include "screens/OpeningContent.h"
#include "screens/game/RegisterGameScreen.h"
#include "screens/menu/RegisterMenuScreen.h"
#include "support/ScopedGlobals.h"
#include "support/TempFolder.h"

namespace {

class AppStartUpFixture : public ::testing::Test {
 protected:
  AppStartUpFixture() {
    RegisterGameScreen();
    RegisterMenuScreen();
    RegisterDialogs();
    Main::ResetForTests();
    Platform::PreferenceStore prefs(prefsFolder.Path());
    prefs.SetString("pref.help_at_startup", "False");
    prefs.Save();
    globals.Set(&Platform::Log::SetSink, [this](Platform::Log::Level level, std::string_view line) {
      if (level == Platform::Log::Level::Error) errors.emplace_back(line);
    });
  }
  ~AppStartUpFixture() override { Main::ResetForTests(); }

  Platform::AppOptions Options(const char* scene) const {
    Platform::AppOptions options;
    options.scene = scene;
    options.headless = true;
    options.prefs = prefsFolder.Path();
    options.readAhead = [](const std::string& scene) {  // as the game's main does
      DecodeOpeningPictures(scene);
      return OpeningContent();
    };
    return options;
  }
  // The first frame's pixels.
  static std::vector<std::uint8_t> FirstFrame(Platform::App& app) {
    EXPECT_TRUE(app.Frame(app.FixedStep()));
    return Platform::Screenshot::Capture(app.GetWindow().Renderer()).Bytes();
  }

  TestSupport::TempFolder prefsFolder;
  TestSupport::ScopedGlobals globals;
  std::vector<std::string> errors;
};

class AppStartUp : public AppStartUpFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(AppStartUp, StartedStepByStepItShowsWhatAStartAtOnceShows) {
  std::vector<std::uint8_t> atOnce;
  {
    Platform::App app(Options(GetParam()));
    atOnce = FirstFrame(app);
  }
  Main::ResetForTests();
  Platform::App app(Options(GetParam()), Platform::App::StepByStep{});
  EXPECT_THROW(app.Frame(app.FixedStep()), std::logic_error) << "no frame before the start-up is done";
  std::vector<std::string> steps;
  do steps.push_back(app.GetStartUp().NextName());
  while (app.StartStep());
  EXPECT_EQ(steps.front(), "video");
  EXPECT_EQ(steps.back(), "first scene");
  EXPECT_EQ(steps.size(), app.GetStartUp().Count()) << "one step a call";
  EXPECT_EQ(FirstFrame(app), atOnce);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

using AppStartUpFailure = AppStartUpFixture;

TEST_F(AppStartUpFailure, AFailingStepIsReportedAsOneErrorNamingIt) {
  Platform::AppOptions options = Options("Menu");
  options.resources = prefsFolder.Path() / "no-such-folder";
  try {
    Platform::App app(options);
    FAIL() << "a run opened without its resources";
  } catch (const Platform::ResourceError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("start-up step \"resources\": resource folder ", 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, AppStartUp, ::testing::Values("Menu", "Game"));

}  // namespace
