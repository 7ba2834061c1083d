#include "screens/ThemeArt.h"

#include "app/Main.h"
#include "commons/ui/IStyleProvider.h"
#include "commons/ui/Theme.h"
#include "platform/core/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Settings.h"
#include "platform/core/SpriteDisplay.h"
#include "platform/core/TextLabel.h"

void ThemeArt::ReadSettings(const nlohmann::json& settings) {
  Platform::Component::ReadSettings(settings);
  Platform::Settings s(settings, TypeName());
  s.Read("ink", ink);
}

Platform::Color ThemeArt::Shaded(Platform::Color own, Platform::Color shade) {
  return {own.r * shade.r, own.g * shade.g, own.b * shade.b, own.a};
}

void ThemeArt::Follow() {
  Platform::Color* colour = nullptr;
  if (auto* display = Object().GetComponent<Platform::SpriteDisplay>()) {
    colour = &display->color;
  } else if (auto* image = Object().GetComponent<Platform::Image>()) {
    colour = &image->color;
  } else if (auto* label = Object().GetComponent<Platform::TextLabel>()) {
    colour = &label->color;
  }
  if (!colour) return;
  // A colour other than the one made here was set by the screen (a chapter's colour, a dimmed preview).
  if (!seen_ || *colour != applied_) own_ = *colour;
  seen_ = true;
  const auto theme = Main::Instance().Theme->GetTheme("default");
  const bool shaded = theme->Shade != Platform::Color::White();
  Platform::Color shown = own_;
  if (ink.empty()) {
    shown = Shaded(own_, theme->Shade);
  } else if (shaded) {
    shown = ink == "Primary" ? theme->Primary : theme->Text;
    shown.a = own_.a;
  }
  *colour = shown;
  applied_ = shown;
}
