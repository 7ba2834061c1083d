#pragma once

// Shared by the look tests: under a root drawn in a real (headless) window, every button is tall
// enough for a thumb and inside a given area, and every text fits the box it is drawn in, is large
// enough to read and wraps only between words.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/LayoutRect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScrollView.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"
#include "platform/media/FontCache.h"
#include "platform/media/LabelTextures.h"
#include "platform/media/Window.h"

class ControlsFitCheck {
 public:
  explicit ControlsFitCheck(Platform::Window& window) : labels_(window.Renderer(), fonts_) {}

  // `units` is canvas units (of the 1080 x 1920 reference) per screen pixel.
  void Check(const Platform::SceneObject& root, Platform::Rect within, float units) {
    root.Walk(false, [&](const Platform::SceneObject& o) {
      if (o.GetComponent<Platform::Button>() != nullptr) {
        const Platform::Rect r = o.Rect()->ScreenRect();
        EXPECT_GE(r.height * units, 119.5f) << o.Name() << " is too small to tap";
        // One in a scrolled strip may stand outside: the strip's window is what shows it.
        if (!Scrolled(o)) {
          EXPECT_GE(r.x, within.x - 0.5f) << o.Name();
          EXPECT_LE(r.x + r.width, within.x + within.width + 0.5f) << o.Name();
        }
      }
      if (o.GetComponent<Platform::Toggle>() != nullptr) {  // a list of choices stays inside its panel
        const Platform::Rect r = o.Rect()->ScreenRect();
        EXPECT_GE(r.x, within.x - 0.5f) << o.Name();
        EXPECT_LE(r.x + r.width, within.x + within.width + 0.5f) << o.Name();
        EXPECT_GE(r.y, within.y - 0.5f) << o.Name();
        EXPECT_LE(r.y + r.height, within.y + within.height + 0.5f) << o.Name();
      }
      const auto* label = o.GetComponent<Platform::TextLabel>();
      if (label != nullptr && !label->Text().empty() && o.Rect() != nullptr) CheckLabel(o, *label, units);
      return true;
    });
    labels_.EndFrame();
    words_.clear();
  }

 private:
  static bool Scrolled(const Platform::SceneObject& o) {
    for (const Platform::SceneObject* up = o.Parent(); up != nullptr; up = up->Parent())
      if (up->GetComponent<Platform::ScrollView>() != nullptr) return true;
    return false;
  }
  void CheckLabel(const Platform::SceneObject& o, const Platform::TextLabel& label, float units) {
    const Platform::Rect box = o.Rect()->ScreenRect();
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * o.WorldScale().y));
    const int wrap = label.Wrap() ? static_cast<int>(std::floor(box.width)) : 0;
    const auto texture = labels_.Get(label, pixelSize, wrap, Platform::LabelTextures::LineAlign::Left);
    EXPECT_LE(texture.width, box.width + 1) << "\"" << label.Text() << "\" is wider than " << o.Name();
    EXPECT_LE(texture.height, box.height + 1) << "\"" << label.Text() << "\" is taller than " << o.Name();
    EXPECT_GE(pixelSize * units, 30) << "\"" << label.Text() << "\" is too small to read";
    // Wrapping may only break between words: a word wider than the box is cut in two.
    std::istringstream words(label.Text());
    for (std::string word; words >> word;) {
      auto& alone = words_.emplace_back(std::make_unique<Platform::TextLabel>());
      alone->SetText(word);
      alone->SetFont(label.Font());
      alone->SetStyle(label.Style());
      alone->SetWrap(false);
      const auto single = labels_.Get(*alone, pixelSize, 0, Platform::LabelTextures::LineAlign::Left);
      EXPECT_LE(single.width, box.width + 1) << "\"" << word << "\" does not fit " << o.Name();
    }
  }

  Platform::FontCache fonts_;
  Platform::LabelTextures labels_;
  // The cache keys on labels, so the one-word labels live until the frame ends.
  std::vector<std::unique_ptr<Platform::TextLabel>> words_;
};
