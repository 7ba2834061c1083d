#pragma once

#include <string>
#include <vector>

// The JSON resources the first frame of the menu or the game reads besides its scene file, in the
// order it reads them; the run parses them ahead while the window opens (Platform::ParseAhead).
// The settings template is used at once only when the help pages open by themselves, and otherwise
// when the settings are first opened, which its tree then spares too.
std::vector<std::string> OpeningContent();
