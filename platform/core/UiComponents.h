#pragma once

namespace Platform {

// Registers the UI toolkit's component types (Image, TextLabel, Shadow, Outline, Toggle,
// ToggleGroup, Scrollbar, ScrollView) with ComponentRegistry::Instance(). Safe to call more than
// once; RegisterCoreComponents calls it.
void RegisterUiComponents();

}  // namespace Platform
