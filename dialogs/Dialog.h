#pragma once

#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

// The base of every dialog. Each showing gives it its look (OnShow); the first one also binds its
// buttons and finds its parts (OnFirstShow). That happens on showing rather than in OnStart so
// that a click in the very next frame already finds them: a dialog shown by a routine or an
// OnFrame would start only in the frame after. Concrete dialogs derive from
// Platform::ComponentOf<Derived, Dialog>.
class Dialog : public Platform::Component {
 public:
  void OnActivate() final;

 protected:
  // Every showing, before OnFirstShow on the first: DialogLook::Refresh unless replaced.
  virtual void OnShow();
  virtual void OnFirstShow() = 0;

 private:
  // A copy binds its own buttons.
  Platform::NotCopied<bool> shown_;
};
