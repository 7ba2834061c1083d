// The real run's start-up (App, headless, on the shipped resources): the browser's step-by-step
// start gives the screen the desktop's all-at-once start gives, and a step that fails says which.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessAppFixture.h"
#include "platform/core/Errors.h"
#include "platform/media/App.h"
#include "screens/OpeningContent.h"

namespace {

// A start made in one call and a start driven through StartStep are brought to the same point, the
// end of their first frame, and compared pixel by pixel. The parameterised suite does this per
// scene, while the suite under the alias further down breaks one step and reads the error. Both
// take their options from here, so the read-ahead work is set up alike in each.
class AppStartUpFixture : public HeadlessAppFixture {
 protected:
  Platform::AppOptions Options(const char* scene) const {
    Platform::AppOptions options = HeadlessAppFixture::Options(scene);
    options.readAhead = [](const std::string& scene) {  // as the game's main does
      DecodeOpeningPictures(scene);
      return OpeningContent();
    };
    return options;
  }
  // The first frame's pixels.
  static std::vector<std::uint8_t> FirstFrame(Platform::App& app) {
    // A frame has to run before the pixels are read, and true means that the run goes on.
    EXPECT_TRUE(app.Frame(app.FixedStep()));
    return Pixels(app);
  }
};

class AppStartUp : public AppStartUpFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(AppStartUp, StartedStepByStepItShowsWhatAStartAtOnceShows) {
  std::vector<std::uint8_t> atOnce;
  {
    Platform::App app(Options(GetParam()));
    atOnce = FirstFrame(app);
  }
  // The first App is already gone with its block. Main is reset as well, so that nothing kept
  // there from that run can shape the second picture.
  Main::ResetForTests();
  Platform::App app(Options(GetParam()), Platform::App::StepByStep{});
  EXPECT_THROW(app.Frame(app.FixedStep()), std::logic_error) << "no frame before the start-up is done";
  std::vector<std::string> steps;
  // The name is read before StartStep moves on, and the do-while also records the last step, whose
  // call returns false: three steps would give true, true, false and three names.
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
    // rfind from position 0 can match at the start alone, so the step's name must open the
    // message.
    EXPECT_EQ(std::string(e.what()).rfind("start-up step \"resources\": resource folder ", 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, AppStartUp, ::testing::Values("Menu", "Game"));

}  // namespace
