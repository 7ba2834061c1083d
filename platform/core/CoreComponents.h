#pragma once

namespace Platform {

// Registers the runtime's own component types with ComponentRegistry::Instance() so that scene
// files can name them. Safe to call more than once; the runtime calls it when it is made.
void RegisterCoreComponents();

}  // namespace Platform
