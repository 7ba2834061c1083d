/*
 * Records each request, then has a client timer set the loaded flag; if the client is gone, the
 * flag stays unchanged.
 */
#include "platform/ads/AdLocalLoads.h"

#include "platform/ads/AdLocalClient.h"

namespace Platform {

void AdLocalLoads::Load(const AdRequest& request) {
  lastRequest_ = request;
  ++count_;
  auto client = client_.lock();
  if (!client) return;
  client->After(client->LoadDelay(), [loaded = std::weak_ptr<bool>(loaded_)] {
    if (auto flag = loaded.lock()) *flag = true;
  });
}

}  // namespace Platform
