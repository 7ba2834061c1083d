#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// Writes "<tag>.<notification>" to a shared journal and runs optional hooks, so that tests can
// check order and counts and act from inside a notification.
class Recorder : public Platform::ComponentOf<Recorder> {
 public:
  static constexpr std::string_view kTypeName = "Recorder";
  using Journal = std::vector<std::string>;

  Recorder() : journal(std::make_shared<Journal>()) {}
  Recorder(std::shared_ptr<Journal> j, std::string t) : journal(std::move(j)), tag(std::move(t)) {}

  void OnStart() override { Note("start", onStart); }
  void OnActivate() override { Note("activate", onActivate); }
  void OnFrame() override { Note("frame", onFrame); }
  void OnDeactivate() override { Note("deactivate", onDeactivate); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& line : *journal)
      if (line == tag + "." + what) ++n;
    return n;
  }

  std::shared_ptr<Journal> journal;
  std::string tag = "r";
  std::function<void(Recorder&)> onStart, onActivate, onFrame, onDeactivate;

 private:
  void Note(const char* what, const std::function<void(Recorder&)>& hook) {
    journal->push_back(tag + "." + what);
    if (hook) hook(*this);
  }
};
