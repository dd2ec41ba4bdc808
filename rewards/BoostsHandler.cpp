/*
 * Keeps a table of boost products read from the configuration and a map of running kinds with
 * their seconds left. Server messages fill the map through SetActiveBoosts, Update counts it down,
 * and the two events report starts and ends. Spending goes in two steps: CheckBoosts asks the
 * server, and only a successful answer takes a season product from the player. Messages about bag
 * boosts can also carry new timed bag slots, which are passed to TimedBagManager.
 */
#include "rewards/BoostsHandler.h"

#include <cmath>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "rewards/TimedBagManager.h"

ENGINE_REGISTER_TYPE(BoostsHandler, engine::Behaviour);

namespace {

// An unknown name gives no kind, and SetActiveBoosts then skips that boost instead of storing it
// under a wrong key.
std::optional<BoostsHandler::Boosts> KindOf(const std::string& type) {
  if (type == BoostsHandler::kBagBoost) return BoostsHandler::Boosts::BagAcceleration;
  if (type == BoostsHandler::kSeasonBoost) return BoostsHandler::Boosts::SeasonBoost;
  return std::nullopt;
}

}  // namespace

void BoostsHandler::Start() {
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &BoostsHandler::OnConfigFileReady), true);
  subscribed_ = true;
}

void BoostsHandler::OnDestroy() {
  // The flag keeps a handler destroyed before its Start from unsubscribing something it never
  // subscribed.
  if (subscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &BoostsHandler::OnConfigFileReady));
    subscribed_ = false;
  }
  Manager<BoostsHandler>::OnDestroy();
}

void BoostsHandler::OnConfigFileReady() {
  // Cleared before the early returns, so a configuration without the sheet leaves no boost
  // products rather than the old ones.
  boostsHandlerById.clear();
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return;
  const ConfigList* rows = config->GetSheetData(SHEET_CONFIGURATION);
  if (rows == nullptr) return;
  const int32_t version = config->ClientVersionId();
  config_sheets::ForEachRow(SHEET_CONFIGURATION, *rows, [&](const ConfigRow& row) {
    // A row that asks for client 3 is skipped on client 2; a row without the column counts as 0.
    if (config->ExtractIntFromDictionary("minClientVersion", row, 0) > version) return;
    const int32_t productId = config->ExtractIntFromDictionary("productId", row, 0);
    // The first row of a product wins.
    boostsHandlerById.Add(productId, BoostData{config->ExtractStringFromDictionary("type", row, ""),
                                               config->ExtractFloatFromDictionary("duration", row, 0)});
  });
}

// ---------------------------------------------------------------- server

void BoostsHandler::OnSessionStateReceived(const std::vector<protocol::boost>& data) {
  // A session state is the full picture, so kinds it leaves out must go. They go without
  // OnBoostEnds.
  ClearBoosts();
  SetActiveBoosts(data);
}

void BoostsHandler::SetActiveBoosts(const std::vector<protocol::boost>& allBoosts) {
  const PlayerData* player = PlayerData::Instance();
  // The server clock is in milliseconds, while a boost's timer is its end in seconds.
  const double nowSeconds = player != nullptr ? player->currentServerUnixTimestamp() / 1000.0 : 0.0;
  for (const protocol::boost& boost : allBoosts) {
    // Subtracted as double and only then narrowed: near 1,800,000,000 neighbouring floats are 128
    // apart, so an end 90 seconds ahead would be lost in rounding.
    const float remaining = static_cast<float>(static_cast<double>(boost.timer()) - nowSeconds);
    if (remaining <= 0) continue;
    const std::optional<Boosts> kind = KindOf(boost.type());
    if (!kind) continue;
    // Reports of a running kind do not spend anything: the product is taken
    // off once, when the server confirms the spend.
    AddBoost(*kind, remaining);
  }
}

void BoostsHandler::OnBoostResponseReceived(const protocol::booster_response& data) {
  // A refused spend changes nothing, even when the answer lists boosts.
  if (data.result() != "success") return;
  SetActiveBoosts({data.available_boosts().begin(), data.available_boosts().end()});
  if (data.type() == kSeasonBoost) {
    // The answer names the kind spent, not the product: the first owned product of that kind.
    const PlayerData* player = PlayerData::Instance();
    // With products 7002 and 7004 both owned and 7002 first in the table, one 7002 is taken and
    // the loop stops, so one answer costs one product.
    for (const auto& [productId, boost] : boostsHandlerById) {
      if (boost.Type != kSeasonBoost || player == nullptr || !player->OwnProduct(productId)) continue;
      ConsumeBoost(productId);
      break;
    }
  }
  if (data.type() == kBagBoost) RebuildTimedBags(data.booster_extra_data().user_timed_bags_update());
}

void BoostsHandler::OnBoostUpdateReceived(const protocol::booster_update& data) {
  SetActiveBoosts({data.available_boosts().begin(), data.available_boosts().end()});
  RebuildTimedBags(data.user_timed_bags_update());
}

void BoostsHandler::RebuildTimedBags(const google::protobuf::RepeatedPtrField<protocol::user_timed_bag>& list) {
  // An empty list means the message says nothing about the slots, not that they are empty, so the
  // present bags stay.
  if (list.empty()) return;
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr) return;
  bags->Initialize({list.begin(), list.end()}, false);
  if (TimedBagManager::hooks().rebuildMainPageBar) TimedBagManager::hooks().rebuildMainPageBar();
}

// Sends one request for each owned boost product and takes nothing off here;
// OnBoostResponseReceived deals with the outcome.
void BoostsHandler::CheckBoosts() {
  const PlayerData* player = PlayerData::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  if (player == nullptr || connection == nullptr) return;
  for (const auto& [productId, boost] : boostsHandlerById) {
    if (boost.Type.empty() || !player->OwnProduct(productId)) continue;
    connection->RequestBoostConsume(boost.Type);
  }
}

// ---------------------------------------------------------------- kinds

void BoostsHandler::AddBoost(Boosts boostType, float time) {
  // Overwrites the time left instead of adding to it, and announces a start even when the kind was
  // already running.
  currentBoosts[static_cast<int32_t>(boostType)] = time;
  OnBoostStart.Invoke(boostType);
}

void BoostsHandler::ConsumeBoost(int32_t productID) {
  if (PlayerData* player = PlayerData::Instance()) player->ConsumeProduct(productID, 1);
}

void BoostsHandler::Update() {
  if (currentBoosts.empty()) return;
  const float dt = engine::Time::deltaTime();
  // Goes through the fixed list of kinds and looks each one up anew, so a listener of OnBoostEnds
  // may change the map without breaking the loop.
  for (Boosts kind : toCheck) {
    auto running = currentBoosts.find(static_cast<int32_t>(kind));
    if (running == currentBoosts.end()) continue;
    const float remaining = running->second - dt;
    if (remaining <= 0) {
      // Erased before the event, so a listener that asks HasBoostActive already hears that the
      // kind is over.
      currentBoosts.erase(running);
      OnBoostEnds.Invoke(kind);
    } else {
      running->second = remaining;
    }
  }
}

float BoostsHandler::GetBoostRemainingTime(Boosts ofType) const {
  auto running = currentBoosts.find(static_cast<int32_t>(ofType));
  return running != currentBoosts.end() ? running->second : 0.0f;
}

// Gives the duration of the first product of that kind in the table, or 0 when there is none; it
// is the configured length, not the time left.
float BoostsHandler::GetDuration(const std::string& type) const {
  for (const auto& [productId, boost] : boostsHandlerById)
    if (boost.Type == type) return boost.Duration;
  return 0;
}

std::optional<std::string> BoostsHandler::GetBoostNameFromID(int32_t productID) const {
  if (const BoostData* boost = boostsHandlerById.Find(productID)) return boost->Type;
  return std::nullopt;
}
