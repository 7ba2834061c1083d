#pragma once

// Registers the card collection, help, settings and chooser components under their type names so
// scene and template files can name them.
void RegisterDialogs();
