/*
 * Enters ten component types in the shared registry, then installs Speech.
 */
#include "dialogs/RegisterDialogs.h"

#include "dialogs/CardDialog.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/NextDialog.h"
#include "dialogs/NextPrevDialog.h"
#include "dialogs/PrevDialog.h"
#include "dialogs/SettingsButton.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/SettingsPanel.h"
#include "dialogs/Speech.h"
#include "dialogs/StorageWatch.h"
#include "dialogs/ThemeDialog.h"
#include "platform/core/ComponentRegistry.h"

// Must run before a scene or template file that names one of these types is loaded. HelpPage has
// no entry of its own: its constructor is protected, so just its three kinds are created.
void RegisterDialogs() {
  auto& registry = Platform::ComponentRegistry::Instance();
  registry.Register<CardDialog>();
  registry.Register<NextDialog>();
  registry.Register<NextPrevDialog>();
  registry.Register<PrevDialog>();
  registry.Register<SettingsButton>();
  registry.Register<StorageWatch>();
  registry.Register<SettingsPanel>();
  registry.Register<SettingsDialog>();
  registry.Register<LanguageDialog>();
  registry.Register<ThemeDialog>();
  Speech::Install();
}
