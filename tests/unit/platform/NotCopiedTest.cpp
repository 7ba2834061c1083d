#include "platform/core/NotCopied.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using Platform::NotCopied;

namespace {

// A holder with a defaulted copy, as a component with settings and bindings.
struct Holder {
  int setting = 3;
  NotCopied<std::function<int()>> listener;
  NotCopied<std::vector<int>> built;
  NotCopied<std::optional<int>> registered;
  NotCopied<bool> bound;
  NotCopied<int*> owner;
};

TEST(NotCopiedTest, ACopyTakesTheSettingsAndStartsFreshAMoveTakesEverything) {
  int target = 0;
  Holder original;
  original.setting = 7;
  original.listener = [] { return 42; };
  original.built.push_back(5);
  original.registered = 9;
  original.bound = true;
  original.owner = &target;

  const Holder copy = original;
  EXPECT_EQ(copy.setting, 7);
  EXPECT_FALSE(copy.listener);
  EXPECT_TRUE(copy.built.empty());
  EXPECT_FALSE(copy.registered);
  EXPECT_FALSE(copy.bound);
  EXPECT_EQ(copy.owner, nullptr);
  // The original is left as it was.
  ASSERT_TRUE(original.listener);
  EXPECT_EQ(original.listener(), 42);
  EXPECT_EQ(original.built, std::vector<int>{5});

  // Taken out of the member under its own type, the value is copied.
  const std::vector<int> snapshot = original.built;
  EXPECT_EQ(snapshot, std::vector<int>{5});

  const Holder moved = std::move(original);
  ASSERT_TRUE(moved.listener);
  EXPECT_EQ(moved.listener(), 42);
  EXPECT_EQ(moved.built, std::vector<int>{5});
  EXPECT_EQ(moved.registered, 9);
  EXPECT_TRUE(moved.bound);
  EXPECT_EQ(moved.owner, &target);
}

}  // namespace
