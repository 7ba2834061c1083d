#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commons/ui/ButtonStyle.h"
#include "commons/ui/Theme.h"
#include "commons/ui/Typography.h"

namespace Platform {
class SceneObject;
}

namespace Commons::UI {

// How screens and dialogs reach the style provider. Registries hand out shared objects: after
// ConfigTheme("default", GetTheme(x)) both names refer to the same Theme.
class IStyleProvider {
 public:
  virtual ~IStyleProvider() = default;

  // Styles go and its subtree down to depth - 1 generations below it, by the tags in their names.
  virtual void Apply(Platform::SceneObject& go, bool includeInactive, int depth, const std::string& theme,
                     const std::string& typo) = 0;
  // Replaces the theme under name, or adds it at the end of the list.
  virtual void ConfigTheme(const std::string& name, std::shared_ptr<Theme> theme) = 0;
  // The theme under name, or the one under "default" when name is not registered.
  virtual std::shared_ptr<Theme> GetTheme(const std::string& name) const = 0;
  // Every theme name in the order of first registration ("default" first).
  virtual std::vector<std::string> GetThemes() const = 0;
  // Adds a typography; ArgumentError for a name already registered.
  virtual void ConfigTypo(const std::string& name, std::shared_ptr<Typography> typo) = 0;
  // NotFoundError for an unregistered name.
  virtual std::shared_ptr<Typography> GetTypo(const std::string& name) const = 0;
  // Replaces the button style under name, or adds it.
  virtual void ConfigButton(const std::string& name, std::shared_ptr<ButtonStyle> button) = 0;
  // The code of the language on screen: capitals follow its rules (Turkish i gives İ).
  virtual void SetLanguage(const std::string& code) = 0;
};

}  // namespace Commons::UI
