/*
 * Starts the attribution SDK and looks up event tokens by name. Start fills the token table and
 * the production flag before it touches the SDK, whose answer later comes back through
 * OnAttributionReceived. GetEventToken reads that table, so it finds nothing until the table is
 * built.
 */
#include "analytics/attribution/AdjustManager.h"

#include "services/PluginsUtils.h"

namespace Vel_AdJust {

namespace Implementations {
void DesktopAdjustImplementation::Initialize(const std::string& appToken, bool production, bool /*enableEventBuffering*/,
                                             AttributionCallback attributionCallback) {
  started = true;
  isInProduction = production;
  hasAppToken = !appToken.empty();
  callback = std::move(attributionCallback);
}
}  // namespace Implementations

void AdjustManager::Start(std::shared_ptr<Implementations::AdjustImplementation> sdk) {
  SetupTokensDictionary();
  SetProductionFlag();
  implementation = std::move(sdk);
  appToken = androidAppToken;
  // Without an SDK the table and flag are still set, so token lookup works while IsStarted stays
  // false.
  if (implementation == nullptr) return;
  // The callback holds a plain this, so the manager must outlive the SDK's last answer.
  implementation->Initialize(appToken, IS_IN_PRODUCTION, ENABLE_EVENT_BUFFERING,
                             [this](Implementations::AttributionData data) { OnAttributionReceived(std::move(data)); });
}

void AdjustManager::SetProductionFlag() {
  // Reports from a development build or a test server would pollute the live figures.
  IS_IN_PRODUCTION = !PluginsUtils::IsDevelopmentBuild() && !PluginsUtils::IsNotLiveServer();
}

void AdjustManager::SetupTokensDictionary() {
  tokensByName.clear();
  // A name listed again keeps its first tokens.
  for (const EventTokenData& entry : tokens) tokensByName.emplace(entry.tokenName, entry.tokenIds);
}

// A name missing from the table gives an empty string.
std::string AdjustManager::GetEventToken(const std::string& tokenName) const {
  auto found = tokensByName.find(tokenName);
  return found == tokensByName.end() ? std::string() : found->second.Android_Token;
}

}  // namespace Vel_AdJust
