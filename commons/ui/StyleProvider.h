#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commons/lang/InsertionOrderedMap.h"
#include "commons/ui/ComponentHelper.h"
#include "commons/ui/IStyleProvider.h"
#include "commons/ui/TypoHelper.h"

namespace Commons::UI {

// Applies themes, text styles and button styles to object trees by the style words in the
// objects' names ("OkButton style=button_raised_large").
//
// Font sizes: each pass starts a label from its authored font size (the one its scene or template
// gave it) before the typography step scales it, so styling a tree again gives the sizes of the
// first pass instead of multiplying them again. Within a pass the steps compound as before: a
// label on a "button" object is scaled in the typography step and again in the theme step.
// Labels made in code take their authored size from SetAuthoredFontSize; a size set with
// SetFontSize alone before styling is replaced. ComponentHelper::ApplyTextSize itself still
// multiplies the current size.
class StyleProvider : public IStyleProvider {
 public:
  StyleProvider();

  void Apply(Platform::SceneObject& go, bool includeInactive, int depth, const std::string& themeName,
             const std::string& typoName) override;
  void ConfigTheme(const std::string& name, std::shared_ptr<Theme> theme) override;
  std::shared_ptr<Theme> GetTheme(const std::string& name) const override;
  std::vector<std::string> GetThemes() const override;
  void ConfigTypo(const std::string& name, std::shared_ptr<Typography> typo) override;
  std::shared_ptr<Typography> GetTypo(const std::string& name) const override;
  void ConfigButton(const std::string& name, std::shared_ptr<ButtonStyle> button) override;
  void SetLanguage(const std::string& code) override { language = code; }

  // The typography step and the theme step for one object.
  void ApplyTypo(Platform::SceneObject& go, const std::string& typoName);
  void ApplyTheme(Platform::SceneObject& go, const std::string& themeName);

  // 4, 2, 1.5 or 0.5 for the first of "extraextralarge", "extralarge", "large", "small"; else 1.
  static float BuildScale(const std::vector<std::string>& tags);
  // prefix + "Extralarge", "Large" or "Small", or prefix alone ("extraextralarge" included).
  static std::string BuildScaleName(const std::string& prefix, const std::vector<std::string>& tags);
  // The sprite of the button style of that variant; nullptr when none is registered.
  std::shared_ptr<Platform::Sprite> SpriteScaled(const std::string& preffix,
                                                 const std::vector<std::string>& tags) const;

  // Shared by every provider of the process.
  static const std::shared_ptr<Theme>& defaultTheme();
  static const std::shared_ptr<Typography>& defaultTypo();

 private:
  Commons::Lang::InsertionOrderedMap<std::string, std::shared_ptr<Typography>> typos;
  Commons::Lang::InsertionOrderedMap<std::string, std::shared_ptr<Theme>> themes;
  Commons::Lang::InsertionOrderedMap<std::string, std::shared_ptr<ButtonStyle>> buttons;
  ComponentHelper comp;
  TypoHelper typo;
  std::string language;
};

}  // namespace Commons::UI
