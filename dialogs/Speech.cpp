/*
 * Gathers the words for a screen reader and passes them to the platform device, as Live text for
 * announcements and as Board text for the board. Names of controls and texts of dialogs come from
 * walking the object tree for labels, and Readable turns a label styled in capitals back into
 * mixed case. Install ties this to the keyboard focus, where a control goes through NameOf and its
 * name then through Say. Say keeps its last text and frame in statics, so announcements from
 * different callers within one frame end up joined.
 */
#include "dialogs/Speech.h"

#include <array>
#include <utility>

#include "app/Main.h"
#include "commons/ui/NameTags.h"
#include "commons/ui/TextCase.h"
#include "dialogs/DialogFill.h"
#include "platform/core/Button.h"
#include "platform/core/KeyboardFocus.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextLabel.h"
#include "platform/core/Toggle.h"

namespace {

std::string Language() {
  // Without a Lang the text counts as English. The result also picks the casing rules when
  // Readable compares capitals.
  const Main& main = Main::Instance();
  // As the page's lang attribute writes it.
  return main.Lang ? Commons::UI::NameTags::Lower(main.Lang->PreferredLanguage) : std::string("en");
}

void Speak(Platform::Speech kind, const std::string& text) {
  if (!Platform::Runtime::Exists() || text.empty()) return;
  Platform::Runtime::Current().GetDevice().Speak(kind, text, Language());
}

// A label's text as a sentence would read it: its translation in mixed case where the label shows
// that translation in capitals.
std::string Readable(const Platform::SceneObject& object, const Platform::TextLabel& label) {
  const std::string& shown = label.Text();
  // The tag in the object's name holds the translation key. The name is lowered so that the tag is
  // found in whatever case it was written, and the key is raised again for the lookup.
  if (const auto key = Commons::UI::NameTags::Value(Commons::UI::NameTags::Lower(object.Name()), "i18n=")) {
    const std::string translated = DialogFill::Filled(Commons::UI::NameTags::Upper(*key));
    // Compared as the styling writes capitals: "VIBRACIÓN", "DİL".
    if (!translated.empty() && (translated == shown || Commons::UI::TextCase::ToUpper(translated, Language()) ==
                                                           Commons::UI::TextCase::ToUpper(shown, Language())))
      return translated;
  }
  // A label without a tag, or whose text is no longer its plain translation, is read exactly as
  // shown.
  return shown;
}

// Tells which objects NameOf speaks for at focus, so that DialogText can leave their labels out.
bool IsControl(const Platform::SceneObject& object) {
  return object.GetComponent<Platform::Button>() || object.GetComponent<Platform::Toggle>();
}

}  // namespace

void Speech::Say(const std::string& text) {
  if (!Platform::Runtime::Exists() || text.empty()) return;
  // What one frame says is read as one: a move that opens a dialog, then the dialog.
  static long long frame = -1;
  static std::string said;
  Platform::Runtime& current = Platform::Runtime::Current();
  // The device still holding what was said is the same one (a new run's device holds nothing).
  const bool sameFrame =
      current.FrameCount() == frame && current.GetDevice().LastSpoken(Platform::Speech::Live) == said;
  // The joined text is sent whole each time: "Moved" and then "You won" in one frame send "Moved"
  // and then "Moved You won". In a later frame the text starts afresh.
  said = sameFrame ? said + " " + text : text;
  frame = current.FrameCount();
  Speak(Platform::Speech::Live, said);
}

void Speech::ShowBoard(const std::string& text) { Speak(Platform::Speech::Board, text); }

std::string Speech::Text(std::string_view key, const std::map<std::string, std::string>& values) {
  return DialogFill::Filled(key, values);
}

std::string Speech::NameOf(const Platform::Component& control) {
  // A SpokenName wins over the labels, but one that is unset or returns an empty text falls
  // through to them.
  if (const auto* spoken = control.Object().GetComponent<SpokenName>(); spoken && spoken->Name) {
    if (std::string name = spoken->Name(); !name.empty()) return name;
  }
  // Every text it shows: a switch's name, then its state ("Sound, On").
  std::string name;
  control.Object().Walk(false, [&](const Platform::SceneObject& o) {
    if (const auto* label = o.GetComponent<Platform::TextLabel>(); label && !label->Text().empty())
      name += (name.empty() ? "" : ", ") + Readable(o, *label);
    return true;
  });
  if (!name.empty()) return name;
  // Icon buttons, by the first word of their object's name.
  static const std::array<std::pair<std::string_view, std::string_view>, 8> kIcons{{{"QuitButton", "GAME_QUIT"},
                                                                                    {"UndoButton", "GAME_UNDO"},
                                                                                    {"GameHelpButton", "GAME_HELP"},
                                                                                    {"CardsButton", "GAME_CARDS"},
                                                                                    {"SettingsButton", "GAME_SETTINGS"},
                                                                                    {"CloseButton", "CLOSE"},
                                                                                    {"NextButton", "MAP_NEXT"},
                                                                                    {"PrevButton", "MAP_PREVIOUS"}}};
  const std::string& full = control.Object().Name();
  // Only the part before the first space counts, so tags after it don't matter. Without a space,
  // find gives npos and the whole name is taken.
  const std::string_view first = std::string_view(full).substr(0, full.find(' '));
  for (const auto& [object, key] : kIcons)
    if (first == object) return Text(key);
  // A control that nothing describes gets an empty name, which Say ignores.
  return "";
}

std::string Speech::DialogText(const Platform::SceneObject& dialog) {
  std::string out;
  dialog.Walk(false, [&](const Platform::SceneObject& o) {
    // Climbs from the object towards the dialog, so a label nested deep inside a button is skipped
    // too. The dialog's own object is not tested.
    for (const Platform::SceneObject* up = &o; up && up != &dialog; up = up->Parent())
      if (IsControl(*up)) return true;
    const auto* label = o.GetComponent<Platform::TextLabel>();
    if (!label || label->Text().empty()) return true;
    std::string sentence = Readable(o, *label);
    // The sentence can't be empty here, since Readable returns either a non-empty translation or
    // the label's non-empty text.
    const char last = sentence.back();
    // "Sound" becomes "Sound." while "Really quit?" stays, so that texts joined by spaces still
    // read as separate sentences.
    if (last != '.' && last != '!' && last != '?' && last != ':') sentence += '.';
    if (!out.empty()) out += ' ';
    out += sentence;
    return true;
  });
  return out;
}

void Speech::Install() {
  Platform::KeyboardFocus::SetListener([](const Platform::Component& control) {
    // Only a toggle that is on gets the "selected" wording; one that is off is announced by its
    // name alone. The listener captures nothing, so it depends on no screen staying alive.
    const auto* toggle = dynamic_cast<const Platform::Toggle*>(&control);
    const std::string name = NameOf(control);
    Say(toggle && toggle->IsOn() ? Text("SPEAK_SELECTED", {{"name", name}}) : name);
  });
}
