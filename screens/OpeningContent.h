#pragma once

#include <string>
#include <vector>

// The JSON resources the first frame of the menu or the game reads besides its scene file, in the
// order it reads them; the run parses them ahead while the window opens (Platform::ParseAhead).
// The settings template is among them only when the help pages are due to open by themselves (read
// from the current preferences): parsed for nothing, it slowed the opening down.
std::vector<std::string> OpeningContent();

class ChapterData;
class StoryData;

// The largest pictures the first frame of `scene` shows when the game opens on it (the game's
// board frame, objective panel and last played chapter's wallpaper; the wallpaper of the map's
// page of that chapter), and the start of their decoding on the workers: started before the window opens,
// they are ready when the frame is drawn. The wallpapers come from the story file; a damaged one
// gives none here and is reported by the screen's own load.
std::vector<std::string> OpeningPictures(const std::string& scene);
void DecodeOpeningPictures(const std::string& scene);
// Starts decoding these pictures on the workers; one not in the resources is skipped.
void DecodeAhead(const std::vector<std::string>& pictures);
// The game screen's largest pictures when it shows `chapter`.
std::vector<std::string> GamePictures(const ChapterData& chapter);
// The wallpaper of the page the map opens on at the start of a run: the last played chapter's.
std::string MapWallpaper(const StoryData& story);
