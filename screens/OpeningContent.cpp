#include "screens/OpeningContent.h"

#include "app/LevelDataLoader.h"
#include "app/Main.h"
#include "app/ThemeDataloader.h"
#include "dialogs/SettingsButton.h"

std::vector<std::string> OpeningContent() {
  return {Main::kAdsFile, ThemeDataloader().JSONPath, LevelDataLoader().JSONPath,
          std::string(SettingsButton::kTemplate)};
}
