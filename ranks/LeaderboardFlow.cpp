/*
 * Supplies the conditions and steps of a behaviour graph that shows the week's prizes, last week's
 * league results and the league popup. The conditions read GameManager's statics and the player's
 * league each time they are evaluated. A step's OnEnter opens its screen and passes it a callback
 * that clears isExecuting, and the inherited OnExecute turns that flag into Running or Success.
 * The last two steps leave the flag false when they have nothing to open, so the graph moves on
 * without waiting.
 */
#include "ranks/LeaderboardFlow.h"

#include <utility>
#include <vector>

#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "ranks/UILeaderboardPage.h"
#include "ranks/UILeagueWeeklyResultsPopup.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(LeaderboardFlow::PrizeCheckSelector, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_TYPE(LeaderboardFlow::PromotionRelegationSelector, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_TYPE(LeaderboardFlow::WaitingBehaviour, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(LeaderboardFlow::WeeklyPrizesBehaviour, LeaderboardFlow::WaitingBehaviour);
ENGINE_REGISTER_TYPE(LeaderboardFlow::LastWeekBehaviour, LeaderboardFlow::WaitingBehaviour);
ENGINE_REGISTER_TYPE(LeaderboardFlow::NewLeagueBehaviour, LeaderboardFlow::WaitingBehaviour);

namespace LeaderboardFlow {

namespace {

using Quillon::BehaviourTree::ConditionResult;
using Quillon::BehaviourTree::NodeStatus;
using Quillon::BehaviourTree::Value;

// The screen's callback ends the step; a node gone by then is left alone.
std::function<void()> EndsStep(WaitingBehaviour* node) {
  // The callback only ever writes false, so a screen that calls it twice does no more than one
  // that calls it once.
  return [self = engine::Ref<WaitingBehaviour>(node)] {
    if (WaitingBehaviour* live = self.get()) live->isExecuting = false;
  };
}

}  // namespace

ConditionResult PrizeCheckSelector::OnEvaluate(const Value&) {
  // Tests that a list is present, not that it has entries: a present but empty list still gives
  // True.
  return GameManager::CompetitionAwardResultList.has_value() ? Results::True : Results::False;
}

ConditionResult PromotionRelegationSelector::OnEvaluate(const Value&) {
  const PlayerData* player = PlayerData::Instance();
  // Without player data the league counts as 0, so the answer is then True unless prevWeekLeagueID
  // is 0 too. With data, league 3 against a previous 2 gives True, and 3 against 3 gives False.
  const int64_t league = player != nullptr ? static_cast<int64_t>(player->userData.league) : 0;
  return league != GameManager::prevWeekLeagueID ? Results::True : Results::False;
}

// There is no failure result: a step whose screen could not be opened also ends in Success.
NodeStatus WaitingBehaviour::OnExecute(float) { return isExecuting ? NodeStatus::Running : NodeStatus::Success; }

void WaitingBehaviour::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("isExecuting", isExecuting);
}

void WeeklyPrizesBehaviour::OnEnter(const Value&) {
  std::vector<protocol::leaderboard_result> results;
  if (GameManager::CompetitionAwardResultList) results = std::move(*GameManager::CompetitionAwardResultList);
  // Consumed here: the check would start the flow again, and held balance
  // updates now wait for the panel's payment instead.
  GameManager::CompetitionAwardResultList.reset();
  GameManager::CompetitionAwardsUncollected = !results.empty();
  // Must be set before the panel call. The callback may run inside that call, and setting the flag
  // afterwards would overwrite its false and leave the step Running with nothing left to end it.
  isExecuting = true;
  UIRoot::ShowCompetitionPrizePanel(results, EndsStep(this));
  // Ended at once, no panel showed to collect them: the held balance
  // updates, which carry the prizes, go on.
  if (!isExecuting) GameManager::CompetitionAwardsUncollected = false;
}

void LastWeekBehaviour::OnEnter(const Value&) {
  // Cleared first, so that each early return below ends the step on its next OnExecute.
  isExecuting = false;
  const ServerConnection* connection = ServerConnection::Instance();
  PlayerData* player = PlayerData::Instance();
  if (connection == nullptr || player == nullptr) return;
  std::vector<PlayerData::LeaderboardEntry> entries;
  std::string aux;
  // Last week is the current competition's id less one: with id 42 the lookup asks for 41.
  const int32_t lastWeek = static_cast<int32_t>(connection->CompetitionId) - 1;
  // Only the returned bool matters here; entries and aux are filled for the call and then dropped,
  // as the panel is given just a category.
  if (!player->GetCompetitionResult(lastWeek, PlayerData::LeaderboardType::LeagueT, entries, aux)) return;
  isExecuting = true;
  UIRoot::ShowLeaderboardLastResultsPanel(static_cast<int32_t>(UILeaderboardPage::LeaderboardCategories::League),
                                          EndsStep(this), false);
}

void NewLeagueBehaviour::OnEnter(const Value&) {
  UIManager* manager = UIManager::Instance();
  UIPopup* popup = manager != nullptr ? manager->GetPopup("LeagueWeeklyResultsPopup") : nullptr;
  UILeagueWeeklyResultsPopup* results = popup != nullptr ? popup->GetComponent<UILeagueWeeklyResultsPopup>() : nullptr;
  // Without the popup nothing would call back: the step ends at once.
  isExecuting = results != nullptr;
  if (results == nullptr) return;
  // Attached before the push, so a popup that closes straight away still ends the step.
  results->SetOnPopupClosedAction(EndsStep(this));
  manager->PushPopup(popup);
}

}  // namespace LeaderboardFlow
