/*
 * Gives style tests a live scene to build labelled objects in, and colour checks that tolerate
 * rounding and print readable values when they fail. Tests derive from the fixture, make a root in
 * its runtime and hang labels below it.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"

namespace Platform {
// Must stay in the namespace of Color, where the test framework finds it by argument-dependent
// lookup.
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace Platform

namespace StyleTest {

inline ::testing::AssertionResult SameColor(const Platform::Color& expected, const Platform::Color& actual) {
  // The tolerance absorbs float rounding from scaled or mixed channels.
  const auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
  if (near(expected.r, actual.r) && near(expected.g, actual.g) && near(expected.b, actual.b) &&
      near(expected.a, actual.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                       << ::testing::PrintToString(actual);
}

// Objects in the runtime's live scene, so they count as active in the hierarchy.
class LiveTree : public ::testing::Test {
 protected:
  Platform::SceneObject& Root(const std::string& name = "Root") { return runtime.ActiveScene().AddRoot(name); }

  static Platform::TextLabel& Label(Platform::SceneObject& go, int authoredSize, std::string text = "play") {
    auto& label = go.AddComponent<Platform::TextLabel>();
    // Both sizes start out equal, so a label looks as if no pass had touched it yet.
    label.SetFontSize(authoredSize);
    label.SetAuthoredFontSize(authoredSize);
    label.SetText(std::move(text));
    return label;
  }
  static Platform::SceneObject& LabelChild(Platform::SceneObject& parent, const std::string& name, int size = 10) {
    Platform::SceneObject& go = parent.AddChild(name);
    Label(go, size);
    return go;
  }

  // A new runtime for each test, so no roots carry over.
  Platform::Runtime runtime;
};

}  // namespace StyleTest
