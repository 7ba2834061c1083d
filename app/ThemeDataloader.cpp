/*
 * Binds the resource name at construction; Load keeps no copy of the result.
 */
#include "app/ThemeDataloader.h"

#include "platform/core/RecordMapper.h"

ThemeDataloader::ThemeDataloader() : JSONPath("themes") {}

ThemeDatas ThemeDataloader::Load() const { return Platform::RecordMapper::LoadResource<ThemeDatas>(JSONPath); }
