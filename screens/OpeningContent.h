#pragma once

#include <string>
#include <vector>

class ChapterData;

// Starts decoding these pictures on the workers; one not in the resources is skipped.
void DecodeAhead(const std::vector<std::string>& pictures);
// The game screen's largest pictures when it shows `chapter`: its board frame, objective panel and
// the chapter's wallpaper, decoded ahead as soon as the screen knows its chapter.
std::vector<std::string> GamePictures(const ChapterData& chapter);
