/*
 * Redeems the reward token of an app link with a web service and prepares the popup that tells the
 * player the outcome. TryUseRewardToken reads the stored link, checks the token and starts
 * EndpointCall, whose answer goes to HandleResponse. A refusal sets a popup and drops the link; an
 * acceptance leaves both to OnServerCallback, which books the prize when the game server reports
 * it. A single request runs at a time, guarded by requestRunning_, and a time-out ends it without
 * dropping the link, so a later resume can try again.
 */
#include "net/RequestLedger.h"
#include "platform/Crypto.h"
#include "promotions/ReroraRewardedLinks.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "platform/HttpAsyncRequest.h"
#include "protocol/player.pb.h"
#include "services/PercentEncode.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"

namespace {

// The prefix alone is 8 characters, so the size test refuses an address with nothing after it.
bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }

// These are the characters a URL may carry without escaping. Explicit ranges keep the test
// independent of the locale.
bool IsUrlSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

void ReroraRewardedLinks::Awake() {
  instance_ = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  SetupTimeout();
}

// A running EndpointCall shares the flag and reads it after its wait, so it ends without touching
// the destroyed component. The instance pointer is cleared only if it still names this object,
// since a newer one may have taken it over.
void ReroraRewardedLinks::OnDestroy() {
  *alive_ = false;
  if (instance_ == this) instance_ = nullptr;
}

void ReroraRewardedLinks::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("ENDPOINT_URL_DEVELOPMENT", ENDPOINT_URL_DEVELOPMENT);
  visitor.Field("ENDPOINT_URL_PRODUCTION", ENDPOINT_URL_PRODUCTION);
  visitor.Field("extraCaFile", extraCaFile);
  visitor.Field("maxTokenLength", maxTokenLength);
}

void ReroraRewardedLinks::SetupTimeout() {
  wwwTimeout_ = std::make_unique<Quillon::Core::TimeOut>(kTimeOutId);
  wwwTimeout_->SetComponent(this);
  wwwTimeout_->SetTimeOutListener(this);
  wwwTimeout_->SetTimeOutSeconds(kTimeOutSeconds);
}

void ReroraRewardedLinks::OnApplicationPause(bool paused) {
  if (!paused && IsConnected()) TryUseRewardToken();
}

// Without player data the offline flag cannot be read, and the connection alone decides.
bool ReroraRewardedLinks::IsConnected() const {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  return connection != nullptr && connection->IsConnected() && (player == nullptr || !player->loginData.offlineMode);
}

std::string ReroraRewardedLinks::EndpointUrl() const {
  if (PluginsUtils::IsDevelopmentBuild()) return ENDPOINT_URL_DEVELOPMENT;
  const ServerConnection* connection = ServerConnection::Instance();
  // With no connection to ask, the category counts as live, so a build that is not a development
  // build uses the production address.
  const bool live = connection == nullptr || connection->DefaultServerCategory() == ServerData::ServerCategory::Live;
  return live ? ENDPOINT_URL_PRODUCTION : ENDPOINT_URL_DEVELOPMENT;
}

// Splits the link at "&" and "?" and returns what follows REWARD_HEADER in the first piece that
// starts with it. Writing the header as H, "app?a=1&Habc&b=2" is cut into "app", "a=1" and "Habc",
// and gives "abc". A header with nothing after it gives an empty string, the same as no header at
// all.
std::string ReroraRewardedLinks::ParseRewardToken(const std::string& appLink) {
  if (appLink.empty()) return {};
  const std::string key = REWARD_HEADER;
  size_t begin = 0;
  // A link ending in a separator leaves `begin` equal to its size. That is still a valid start for
  // substr, which yields an empty last piece, and the loop then ends.
  while (begin <= appLink.size()) {
    const size_t end = appLink.find_first_of("&?", begin);
    const std::string piece = appLink.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (piece.rfind(key, 0) == 0) return piece.size() > key.size() ? piece.substr(key.size()) : std::string();
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return {};
}

bool ReroraRewardedLinks::IsAcceptableToken(const std::string& token) const {
  if (token.empty() || static_cast<int64_t>(token.size()) > maxTokenLength) return false;
  for (char c : token) {
    if (!IsUrlSafe(c)) return false;
  }
  return true;
}

std::string ReroraRewardedLinks::RequestUrl(const std::string& userId, const std::string& token) const {
  // Both parts come from outside the game: neither may add to the query.
  return EndpointUrl() + "?userId=" + Vel_ServicesUtils::PercentEncode(userId) +
         "&url=" + Vel_ServicesUtils::PercentEncode(token);
}

void ReroraRewardedLinks::TryUseRewardToken() {
  if (requestRunning_) return;
  const std::string token = ParseRewardToken(PluginsUtils::GetAppLinkReward());
  // Removes a popup still waiting from an earlier attempt, so it is not shown for this one.
  ClearShowPopupAction();
  if (token.empty()) {
    PluginsUtils::InvalidateAppLinkReward();
    return;
  }
  if (!IsAcceptableToken(token)) {
    // A forged or broken link: it is dropped, so it is not tried again.
    engine::Debug::LogWarning("[RewardedLinks] the link's reward token is not one the service issues; dropped");
    PluginsUtils::InvalidateAppLinkReward();
    return;
  }
  if (!IsHttps(EndpointUrl())) {
    engine::Debug::LogWarning("[RewardedLinks] no HTTPS address for the reward-link service; the link waits");
    return;
  }
  const PlayerData* player = PlayerData::Instance();
  const std::string userId = player != nullptr ? player->userData.id : std::string();
  requestRunning_ = true;
  // The time-out starts before the routine because the routine stops it once the wait is over.
  wwwTimeout_->StartTimeOut();
  request_ = StartRoutine(EndpointCall(this, RequestUrl(userId, token), alive_));
}

// Takes the address by value and the flag as a shared pointer, because the coroutine's frame must
// own both while it is suspended and its caller has long returned.
engine::Routine ReroraRewardedLinks::EndpointCall(ReroraRewardedLinks* self, std::string url,
                                                  std::shared_ptr<bool> alive) {
  platform::HttpRequest http;
  http.url = std::move(url);
  // The game's own time-out decides; this only bounds a transfer left behind.
  http.totalTimeout = std::chrono::milliseconds(static_cast<int64_t>((kTimeOutSeconds + 5.0f) * 1000.0f));
  http.connectTimeout = http.totalTimeout;
  http.extraCaFile = self->extraCaFile;
  // The service answers a small JSON object.
  http.maxBodyBytes = 64 * 1024;
  auto web = std::make_shared<platform::HttpAsyncRequest>(std::move(http));
  // A named awaitable: a temporary inside co_await is destroyed twice by this compiler.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;
  // The component may have been destroyed during the wait, so nothing of `self` may be used before
  // this check.
  if (!*alive) co_return;
  self->wwwTimeout_->StopTimeOut();
  self->requestRunning_ = false;
  self->request_ = {};
  const platform::HttpResponse& response = web->Result();
  if (!response.Succeeded()) {
    // The link stays for the next resume or session. The address holds the token: not logged.
    engine::Debug::LogWarning("[RewardedLinks] the reward-link service did not answer (status " +
                              std::to_string(response.statusCode) + ")");
    co_return;
  }
  self->HandleResponse(response.body);
}

void ReroraRewardedLinks::HandleResponse(const std::string& response) {
  if (response.empty()) return;
  // Stays -1 when the body is not a JSON object or has no integer "code". Parsing is told not to
  // throw, and reports bad input as a discarded value.
  int64_t code = -1;
  const nlohmann::json answer = nlohmann::json::parse(response, nullptr, false);
  if (!answer.is_discarded() && answer.is_object()) {
    const auto found = answer.find("code");
    if (found != answer.end() && found->is_number_integer()) code = found->get<int64_t>();
    // Accepted: the prize follows as the game server's user-info update.
    if (code == 0) return;
  }
  if (code == 1500) {
    showPopupAction = [] { UIRoot::ShowRewardedLinksFeedBack_AlreadyCollected(); };
  } else {
    showPopupAction = [] { UIRoot::ShowRewardedLinksFeedBack_Expired(); };
  }
  PluginsUtils::InvalidateAppLinkReward();
}

// Coins and cash are booked as a payout and announced; another type clears the popup action to one
// that does nothing. The token has to be read before the link is invalidated at the end, or the
// payout could not be named after it.
void ReroraRewardedLinks::OnServerCallback(const protocol::user_info_update& data) {
  const auto type = data.type();
  const int32_t amount = data.delta_amount();
  if (type == protocol::user_info_update::Coins || type == protocol::user_info_update::Cash) {
    const bool isCash = type == protocol::user_info_update::Cash;
    // The server's update carries the balance after the reward; the popup only tells of it.
    Payout payout;
    payout.kind = "rewarded_link";
    // The link it redeems names it (by a digest: the token is the link's secret).
    const std::string token = ParseRewardToken(PluginsUtils::GetAppLinkReward());
    payout.key = token.empty() ? net::RequestLedger::KeyOfAnswer(payout.kind)
                               : GrantApplier::Key(payout.kind, platform::Crypto::ToHex(platform::Crypto::Sha1(
                                                                    platform::Crypto::AsBytes(token))));
    payout.AddUpdate(data);
    GrantApplier::Instance().Apply(payout);
    showPopupAction = [amount, isCash] { UIRoot::ShowRewardedLinksFeedback_Prize(amount, isCash); };
  } else {
    showPopupAction = [] {};
  }
  PluginsUtils::InvalidateAppLinkReward();
}

void ReroraRewardedLinks::OnTimeOut(const std::string& /*timeoutId*/) { EndRequest(); }

// Stops the routine while its handle is still held, then clears the state so TryUseRewardToken can
// start again. The stored link is not touched.
void ReroraRewardedLinks::EndRequest() {
  if (requestRunning_) StopRoutine(request_);
  request_ = {};
  requestRunning_ = false;
  ClearShowPopupAction();
}

ENGINE_REGISTER_TYPE(ReroraRewardedLinks, engine::Behaviour);
