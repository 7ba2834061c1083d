/*
 * Returns the version text compiled in through a macro.
 */
#include "platform/core/Device.h"

namespace Platform {

std::string Device::Version() const { return TESSELLE_VERSION; }

}  // namespace Platform
