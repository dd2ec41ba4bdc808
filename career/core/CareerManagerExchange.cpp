// What the career takes from the server besides its status: the career
// reward, where the player's friends stand on the track, and the texts and
// payouts of the career's prizes.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/StringUtils.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/career.pb.h"

using protocol::friend_progress;
using protocol::user_info_update;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

// Empty when there is no configuration or the product is unknown. The callers compare the result
// with fixed type names, so such a product gets no text and no payout.
std::string ProductType(int32_t productId) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return {};
  const auto product = config->GetProductInfo(productId);
  return product ? product->productType : std::string();
}

// An unbound hook and a product the hook does not know both give nullopt. The check comes first
// because calling an empty std::function throws.
std::optional<CareerManager::SkillFacts> Skill(int32_t productId) {
  if (!CareerManager::skillFacts) return std::nullopt;
  return CareerManager::skillFacts(productId);
}

int32_t General(const ConfigurationManager* config, const char* key, int32_t fallback) {
  return config != nullptr ? config->GetGeneralParameter(key, fallback) : fallback;
}

}  // namespace

// ---- the reward ----

void CareerManager::CareerRewardReceived(const protocol::career_reward& data) {
  *careerReward = data;
  // The record is replaced before this check, so an empty reward still overwrites the previous
  // one. The check also guards prize(0), which needs at least one entry. Only that first prize can
  // become owed; later ones stay in the record alone.
  if (data.prize_size() == 0) return;
  const user_info_update& first = data.prize(0);
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  // The reward page pays it out; until then it is only owed.
  if (first.type() == user_info_update::Cash) player->OnCareerServerRewardReceived(true, first.delta_amount());
  if (first.type() == user_info_update::Coins) player->OnCareerServerRewardReceived(false, first.delta_amount());
}

// ---- friends' progress ----

void CareerManager::MakeCareerFriendsProgressRequest() {
  // A request is due if none was made, if the last is older than the timer, or if it is still
  // unanswered. With the default 1800, one made at 100 and answered is repeated only after 1900;
  // unanswered, it is repeated at the next call.
  const double now = engine::Time::timeAsDouble();
  const double last = lastFriendCareerProgressRequestTime_;
  const bool due = last < 0 || now - last > friendProgressRequestTimer || (last > 0 && !friendCareerProgressReceived_);
  if (!due) return;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendCareerFriendsProgressRequest();
  // Noted even without a connection. The cleared flag below marks the request as open, and
  // OnCareerFriendsProgressReceived closes it.
  lastFriendCareerProgressRequestTime_ = now;
  friendCareerProgressReceived_ = false;
}

void CareerManager::OnCareerFriendsProgressReceived(const protocol::career_friends_progress* data) {
  // Set before the null check, so a null answer also counts as an answer: the timer then holds
  // back the next request, and the friends placed earlier stay.
  friendCareerProgressReceived_ = true;
  if (data == nullptr) {
    engine::Debug::LogError("carteerfriends data is null");
    return;
  }
  friendProgressList.assign(data->progress().begin(), data->progress().end());
  friendsProgressData.clear();

  const ConfigurationManager* config = ConfigurationManager::Get();
  const int32_t stageMin = General(config, "CareerFriendsStageMin", 0);
  const int32_t aboveMax = General(config, "CareerFriendsAboveMax", 100);
  const int32_t belowMax = General(config, "CareerFriendsBelowMax", 100);
  const int32_t sameMax = General(config, "CareerFriendsSameStageMax", 4);
  const int32_t aboveGroupMax = General(config, "CareerFriendsAboveGroupMax", 100);
  const int32_t belowGroupMax = General(config, "CareerFriendsBelowGroupMax", 100);

  // Sides are decided by track position (numIdx), while the placed friends are keyed by stage id.
  // If the current stage is unknown, the position is 0 and every friend at a positive position
  // counts as ahead.
  const auto currentStage = FindStage(currentStageId);
  const int32_t current = currentStage ? currentStage->numIdx : 0;
  struct Placed {
    friend_progress entry;
    int32_t numIdx;
  };
  std::vector<Placed> same, below, above;
  // Each entry is a copy, so turning stage 0 into 1 leaves friendProgressList as the server sent
  // it.
  for (friend_progress entry : friendProgressList) {
    if (entry.stage() == 0) entry.set_stage(1);
    // An id the track does not know would otherwise land on the last stage.
    const auto stage = FindStage(entry.stage());
    if (!stage) {
      engine::Debug::LogWarning("[Career] friend " + entry.user_id() + " at unknown stage " +
                                std::to_string(entry.stage()) + "; not placed");
      continue;
    }
    // The entry is moved away here, so its stage has to be looked up before this line.
    Placed placed{std::move(entry), stage->numIdx};
    if (placed.numIdx == current) {
      same.push_back(std::move(placed));
    } else if (placed.numIdx < current) {
      below.push_back(std::move(placed));
    } else {
      above.push_back(std::move(placed));
    }
  }
  // Nearest to the player first; one stage's friends keep the server's order.
  std::stable_sort(above.begin(), above.end(), [](const Placed& a, const Placed& b) { return a.numIdx < b.numIdx; });
  // Descending, because behind the player the highest position is the nearest: from 4, friends at
  // 1, 3 and 2 become 3, 2, 1, and a limit of 1 keeps the one at 3.
  std::stable_sort(below.begin(), below.end(), [](const Placed& a, const Placed& b) { return a.numIdx > b.numIdx; });

  // Places one side until a limit is reached; a limit of 0 or less is off. Positions up to and
  // including stageMin are skipped and not counted. Both limits are tested after the friend is
  // added, so the group limit stops at the first friend of the last group: with a limit of 2,
  // friends at 4, 4, 4, 5, 5 give three at 4 and one at 5.
  auto place = [&](const std::vector<Placed>& side, int32_t max, int32_t groupMax) {
    int32_t count = 0;
    int32_t groups = 0;
    for (const Placed& p : side) {
      if (p.numIdx <= stageMin) continue;
      auto [it, isNew] = friendsProgressData.try_emplace(p.entry.stage());
      if (isNew) ++groups;
      it->second.push_back(p.entry);
      ++count;
      if (max > 0 && count >= max) break;
      if (groupMax > 0 && groups >= groupMax) break;
    }
  };
  place(above, aboveMax, aboveGroupMax);
  place(below, belowMax, belowGroupMax);
  // The counters are local to each call, so the three sides never use up each other's limits. The
  // player's own stage is a single group, hence no group limit.
  place(same, sameMax, 0);

  if (placeFriends) placeFriends(friendsProgressData);
}

// A copy of everyone placed there. Unlike the two lookups below, it does not ask isFriend.
std::vector<friend_progress> CareerManager::GetFriendsAtStage(int32_t stageID) const {
  auto it = friendsProgressData.find(stageID);
  return it == friendsProgressData.end() ? std::vector<friend_progress>() : it->second;
}

namespace {

// Without a bound isFriend nobody is added.
void AddFriendsOf(const std::vector<friend_progress>& atStage, std::vector<friend_progress>& out, bool skipFirstStage) {
  for (const friend_progress& entry : atStage) {
    if (skipFirstStage && entry.stage() == 1) continue;
    if (CareerManager::isFriend && CareerManager::isFriend(entry.user_id())) out.push_back(entry);
  }
}

void HighestStageFirst(std::vector<friend_progress>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const friend_progress& a, const friend_progress& b) { return a.stage() > b.stage(); });
}

}  // namespace

// Walks away from the stage so that a limit keeps the nearest stages, then sorts for display. It
// sees only placed friends, so the placing limits have already cut the list.
std::vector<friend_progress> CareerManager::GetFriendsAbove(int32_t stageIdx, int32_t maxAmount) const {
  std::vector<friend_progress> out;
  for (int32_t id = stageIdx + 1; id <= GetCareerMaxStageID(); ++id) {
    // A stage is added whole, so the list may end past the limit.
    if (maxAmount > 0 && static_cast<int32_t>(out.size()) >= maxAmount) break;
    auto it = friendsProgressData.find(id);
    if (it != friendsProgressData.end()) AddFriendsOf(it->second, out, false);
  }
  HighestStageFirst(out);
  return out;
}

std::vector<friend_progress> CareerManager::GetFriendsBelow(int32_t stageIdx, int32_t maxAmount) const {
  std::vector<friend_progress> out;
  for (int32_t id = stageIdx - 1; id >= 1; --id) {
    if (maxAmount > 0 && static_cast<int32_t>(out.size()) >= maxAmount) break;
    auto it = friendsProgressData.find(id);
    if (it != friendsProgressData.end()) AddFriendsOf(it->second, out, true);
  }
  HighestStageFirst(out);
  return out;
}

void CareerManager::OnUserChanged() {
  FriendsLabelsEnabled = Prefs::GetInt(kShowFriendsKey, 1) == 1;
  ResetFriendCareerProgress();
}

// A time of -1 makes the next request due at once, so the new user's friends are not held back by
// the old user's timer.
void CareerManager::ResetFriendCareerProgress() {
  friendCareerProgressReceived_ = false;
  lastFriendCareerProgressRequestTime_ = -1;
  friendsProgressData.clear();
  friendProgressList.clear();
}

void CareerManager::SaveFriendsLabelsEnabled() const {
  Prefs::SaveInt(kShowFriendsKey, FriendsLabelsEnabled ? 1 : 0);
  Prefs::SaveUserData();
}

// ---- prizes ----

CareerManager::CareerPrizeData CareerManager::GetCareerPrizeData(const std::string& id) const {
  // An unknown id yields a coins prize instead of failing, so the caller can still format an
  // amount.
  auto it = prizes_.find(id);
  if (it != prizes_.end()) return it->second;
  engine::Debug::LogWarning("Couldn't find career prize " + id);
  CareerPrizeData none;
  none.purchaseType = "coins";
  return none;
}

std::string CareerManager::GetPrizeInfoAmountText(const user_info_update* update) {
  if (update == nullptr) return "x 0";
  switch (update->type()) {
    case user_info_update::Coins:
    case user_info_update::Cash:
      return QRT::Core::StringUtils::FormatGroupSeparator(update->delta_amount());
    case user_info_update::Product: {
      const int32_t id = update->product_id();
      if (PlayerData::ProductIsSkill(id)) {
        const auto skill = Skill(id);
        if (!skill) return {};
        // The amount counts levels' worth of percent: level 5 with an amount of 2 reads "+10% "
        // and the title.
        return "+" + std::to_string(skill->level * update->delta_amount()) + "% " + skill->title;
      }
      const std::string type = ProductType(id);
      if (type == "type_bag" || type == "type_daily_spin") return "x" + std::to_string(update->delta_amount());
      return {};
    }
    default:
      return {};
  }
}

// Builds a temporary update so both overloads share one set of formats. A purchase type other than
// coins or cash becomes a product, and from there the product id alone decides the text.
std::string CareerManager::GetPrizeInfoAmountText(const CareerPrizeData& prizeData, int32_t prizeAmount) const {
  user_info_update update;
  update.set_delta_amount(prizeAmount);
  update.set_product_id(prizeData.purchaseID);
  if (prizeData.purchaseType == "coins") {
    update.set_type(user_info_update::Coins);
  } else if (prizeData.purchaseType == "cash") {
    update.set_type(user_info_update::Cash);
  } else {
    update.set_type(user_info_update::Product);
  }
  return GetPrizeInfoAmountText(&update);
}

void CareerManager::AssignRewardPrize(const user_info_update& update) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  switch (update.type()) {
    case user_info_update::Cash:
      player->AddHardCurrency(update.delta_amount());
      break;
    case user_info_update::Coins:
      player->AddSoftCurrency(update.delta_amount());
      break;
    case user_info_update::Product: {
      const int32_t id = update.product_id();
      if (PlayerData::ProductIsSkill(id)) {
        // The skill facts only confirm that the stat is known; an unknown one is not paid out.
        if (Skill(id)) player->UpdateProduct(std::to_string(id), user_info_update::Product, update.delta_amount());
        break;
      }
      const std::string type = ProductType(id);
      if (type == "type_bag") player->UpdateBagsOwned(id, update.delta_amount());
      if (type == "type_daily_spin") player->UpdateProduct(std::to_string(id), user_info_update::Product, 1);
      break;
    }
    default:
      break;
  }
}
