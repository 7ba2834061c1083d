#include "commons/ui/BringToFront.h"

#include "platform/core/SceneObject.h"

namespace Commons::UI {

// Runs on every activation, so among siblings with this component the one activated last ends on
// top.
void BringToFront::OnActivate() { Object().SetAsLastSibling(); }

}  // namespace Commons::UI
