#pragma once

namespace Platform {

// Registers the media layer's component types (SoundSource) with ComponentRegistry::Instance(),
// after the runtime's and the UI toolkit's. Safe to call more than once.
void RegisterMediaComponents();

}  // namespace Platform
