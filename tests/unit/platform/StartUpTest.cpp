/*
 * Checks a list of named start-up steps that run one a call in the order added, where a step may
 * need only steps listed before it. The fixture's steps append their names to a list, which the
 * tests compare with the step counter. A bad listing is refused as it is added, and a step that
 * throws ends the start-up for good.
 */
#include "platform/media/StartUp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Errors.h"

using Platform::StartUp;

namespace {

// Three steps; each writes that it ran.
class StartUpList : public ::testing::Test {
 protected:
  StartUpList() {
    startUp.Add("video", {}, [this] { ran.push_back("video"); })
        .Add("resources", {}, [this] { ran.push_back("resources"); })
        .Add("scene", {"video", "resources"}, [this] { ran.push_back("scene"); });
  }
  StartUp startUp;
  std::vector<std::string> ran;
};

TEST_F(StartUpList, RunsTheStepsInTheOrderListedOneACall) {
  std::vector<std::string> next;
  while (!startUp.Done()) {
    // Read before RunNext, so each entry pairs a step with the number finished before it.
    next.push_back(startUp.NextName() + " " + std::to_string(startUp.StepsDone()));
    startUp.RunNext();
    EXPECT_EQ(ran.size(), startUp.StepsDone());
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"video", "resources", "scene"}));
  EXPECT_EQ(next, (std::vector<std::string>{"video 0", "resources 1", "scene 2"}));
  EXPECT_FALSE(startUp.RunNext()) << "a finished start-up runs nothing again";
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(StartUpList, AnOrderThatCannotHoldIsRefusedWhereItIsWritten) {
  struct Case {
    const char* name;
    std::vector<std::string> needs;
    const char* error;
  };
  // The fixture has already listed "video", so the first case lacks only "renderer" and the second
  // is a duplicate.
  for (const Case& c : {Case{"window", {"video", "renderer"}, "\"window\" needs \"renderer\""},
                        Case{"video", {}, "\"video\" is listed twice"}}) {
    SCOPED_TRACE(c.name);
    try {
      startUp.Add(c.name, c.needs, [] {});
      FAIL() << "the step was taken";
    } catch (const Platform::ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // A refused step leaves the list as it was.
  EXPECT_EQ(startUp.Count(), 3u);
}

TEST_F(StartUpList, AFailingStepIsOneErrorNamingItAndNothingAfterItRuns) {
  startUp.Add("preferences", {}, [] { throw Platform::ResourceError("preference folder /gone not found"); })
      .Add("first scene", {"preferences"}, [this] { ran.push_back("first scene"); });
  try {
    startUp.RunAll();
    FAIL() << "the failure was lost";
  } catch (const Platform::ResourceError& e) {  // still the kind the caller tells apart
    EXPECT_STREQ(e.what(), "start-up step \"preferences\": preference folder /gone not found");
  }
  EXPECT_EQ(ran.back(), "scene");
  EXPECT_FALSE(startUp.Done());
  // The failed step is not tried again, nor skipped to reach "first scene".
  EXPECT_THROW(startUp.RunNext(), std::logic_error) << "a failed start-up does not go on";
  EXPECT_EQ(ran.back(), "scene");
}

}  // namespace
