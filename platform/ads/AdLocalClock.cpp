#include "platform/ads/AdLocalClock.h"

#include "platform/ads/AdLocalClient.h"
#include "platform/core/Runtime.h"

namespace Platform {

void AdLocalClock::OnFrame() {
  // Due times are absolute, so a second clock stepping the same client changes nothing.
  if (auto client = client_.lock()) client->RunDue(Runtime::Current().Time());
}

}  // namespace Platform
