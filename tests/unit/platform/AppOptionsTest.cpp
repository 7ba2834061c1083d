/*
 * Feeds made-up argument lists to the command-line parser and checks either the options it returns
 * or the error it throws. The Parse helper puts a program name in front, so each test lists only
 * the arguments that matter to it.
 */
#include "platform/media/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"

using Platform::AppOptions;

namespace {

AppOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tesselle");
  return AppOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptionsTest, DefaultsOpenTheMenuInAWindow) {
  const AppOptions o = Parse({});
  EXPECT_EQ(o.scene, "Menu");
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.screenshot);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.help);
}

TEST(AppOptionsTest, ReadsEveryOption) {
  const AppOptions o = Parse({"--scene", "Game", "--resources", "res", "--prefs", "p", "--headless", "--frames", "12",
                              "--screenshot", "out.png", "--seed", "4294967295", "--help"});
  EXPECT_EQ(o.scene, "Game");
  EXPECT_EQ(o.resources, std::filesystem::path("res"));
  EXPECT_EQ(o.prefs, std::filesystem::path("p"));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
  // The largest 32-bit value must survive intact; one more, 4294967296, is among the refused lines
  // below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.help);
}

// The count of 1 is only a fallback: an explicit 5 is kept.
TEST(AppOptionsTest, AScreenshotWithoutAFrameCountIsTakenAfterTheFirstFrame) {
  EXPECT_EQ(Parse({"--screenshot", "a.png"}).frames, 1);
  EXPECT_EQ(Parse({"--frames", "5", "--screenshot", "a.png"}).frames, 5);
}

TEST(AppOptionsTest, RefusesBadCommandLines) {
  // Covers unknown and stray arguments, missing or empty values, and numbers that are out of
  // range, not numeric or followed by extra characters.
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},         {"--scene"},        {"--scene", ""},  {"--frames", "0"},        {"--frames", "-3"},
      {"--frames", "ten"}, {"--frames", "3x"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--screenshot"},
      {"game.json"},
  };
  for (const auto& args : bad) EXPECT_THROW(Parse(args), Platform::ArgumentError) << args[0];
}

}  // namespace
