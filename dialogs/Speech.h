#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Platform {
class Component;
class SceneObject;
}  // namespace Platform

// What the game says to a screen reader, in the player's language: in the browser it goes into the
// page's live region, so that the game can be played without seeing it.
class Speech {
 public:
  Speech() = delete;

  // Read out at once; what one frame says is read as one text.
  static void Say(const std::string& text);
  // The board as text, for when the player asks.
  static void ShowBoard(const std::string& text);
  // The translation of `key` with every "{name}" filled in.
  static std::string Text(std::string_view key, const std::map<std::string, std::string>& values = {});
  // What a control is called: its SpokenName, else the texts it shows (a switch's name and state),
  // or for an icon button the name of what it does.
  static std::string NameOf(const Platform::Component& control);
  // The texts a dialog shows outside its buttons, in the order they stand, as sentences.
  static std::string DialogText(const Platform::SceneObject& dialog);
  // Has the keyboard focus say each control it goes to.
  static void Install();
};

// What a control says when the keyboard focus reaches it, where its own texts say too little (a
// card's picture, the map's Play button without its chapter). Asked at each focus, so it follows a
// change of language.
class SpokenName : public Platform::ComponentOf<SpokenName> {
 public:
  static constexpr std::string_view kTypeName = "SpokenName";
  std::function<std::string()> Name;
};
