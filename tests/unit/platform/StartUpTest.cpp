#include "platform/media/StartUp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Errors.h"

using Platform::StartUp;

namespace {

// Three steps, the middle one in three pieces; each piece writes what ran.
class StartUpList : public ::testing::Test {
 protected:
  StartUpList() {
    startUp.Add("video", {}, [this] { ran.push_back("video"); })
        .AddInPieces("pictures", {"video"},
                     [this] {
                       ran.push_back("picture " + std::to_string(++pictures));
                       return pictures == 3;
                     })
        .Add("scene", {"video", "pictures"}, [this] { ran.push_back("scene"); });
  }
  StartUp startUp;
  std::vector<std::string> ran;
  int pictures = 0;
};

TEST_F(StartUpList, RunsTheStepsInTheOrderListedAPieceAtATime) {
  std::vector<std::string> next;
  while (!startUp.Done()) {
    next.push_back(startUp.NextName() + " " + std::to_string(startUp.StepsDone()));
    startUp.RunPiece();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"video", "picture 1", "picture 2", "picture 3", "scene"}));
  EXPECT_EQ(next, (std::vector<std::string>{"video 0", "pictures 1", "pictures 1", "pictures 1", "scene 2"}));
  EXPECT_EQ(startUp.StepsDone(), 3u);
  EXPECT_FALSE(startUp.RunPiece()) << "a finished start-up runs nothing again";
  EXPECT_EQ(ran.size(), 5u);
}

TEST_F(StartUpList, ANeedNotListedBeforeTheStepIsRefusedWhereItIsWritten) {
  try {
    startUp.Add("window", {"video", "renderer"}, [] {});
    FAIL() << "a step needing a later or unknown step was taken";
  } catch (const Platform::ArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find("\"window\" needs \"renderer\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(startUp.Count(), 3u);
}

TEST_F(StartUpList, AFailingStepIsOneErrorNamingItAndNothingAfterItRuns) {
  startUp.Add("resources", {}, [] { throw Platform::ResourceError("resource folder /gone not found"); })
      .Add("first scene", {"resources"}, [this] { ran.push_back("first scene"); });
  try {
    startUp.RunAll();
    FAIL() << "the failure was lost";
  } catch (const Platform::ResourceError& e) {  // still the kind the caller tells apart
    EXPECT_STREQ(e.what(), "start-up step \"resources\": resource folder /gone not found");
  }
  EXPECT_EQ(ran.back(), "scene");
  EXPECT_FALSE(startUp.Done());
  EXPECT_THROW(startUp.RunPiece(), std::logic_error) << "a failed start-up does not go on";
  EXPECT_EQ(ran.back(), "scene");
}

}  // namespace
