/*
 * Holds the shared client in one static slot, which Current fills when empty and SetCurrent swaps;
 * setting null therefore makes the next Current build a new local client.
 */
#include "platform/ads/AdClient.h"

#include <utility>

#include "platform/ads/AdLocalClient.h"

namespace Platform {

namespace {
std::shared_ptr<AdClient>& CurrentClient() {
  static std::shared_ptr<AdClient> client;
  return client;
}
}  // namespace

std::shared_ptr<AdClient> AdClient::Current() {
  auto& client = CurrentClient();
  if (!client) client = std::make_shared<AdLocalClient>();
  return client;
}

std::shared_ptr<AdClient> AdClient::SetCurrent(std::shared_ptr<AdClient> client) {
  return std::exchange(CurrentClient(), std::move(client));
}

}  // namespace Platform
