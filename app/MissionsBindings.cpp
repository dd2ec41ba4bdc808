#include "app/MissionsBindings.h"

#include <utility>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/ReroraMissionsManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/missions.pb.h"
#include "rewards/UIRewardPage.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;
using S = net::ServerConnectionServices;

template <class Fn>
void WithManager(Fn&& fn) {
  if (ReroraMissionsManager* manager = ReroraMissionsManager::Get()) fn(*manager);
}

}  // namespace

void GameControllerServices::MissionsOnIsOffGame() {
  WithManager([](ReroraMissionsManager& m) {
    if (auto* notifier = dynamic_cast<ReroraMissionProgressNotifier*>(m.GetMissionsProgressNotifier())) notifier->OnIsOffGame();
  });
}

void BindMissions(UnwiredList& waiting) {
  F::missionsStatus = [](const protocol::get_missions_response& status) {
    WithManager([&](ReroraMissionsManager& m) { m.MissionStatusReceived(&status); });
  };
  F::missionScored = [](const protocol::score_mission_response& answer, const net::AnswerStatus& status) {
    WithManager([&](ReroraMissionsManager& m) { m.ReceiveMissionScoreUpdateResponse(answer, status.success); });
  };

  S::OnSession(net::SessionArea::Missions) = [](const net::SessionStep& step) {
    switch (step.step) {
      case 2: ReroraMissionEventUtils::BlockTriggeringEvent = true; break;
      case 95: WithManager([&](ReroraMissionsManager& m) { m.OnSessionStateReceived(step.userChanged); }); break;
      default: break;
    }
  };

  // The missions are asked for once the player reaches their level; what was bound before goes first.
  auto before = std::move(UIRewardPage::hooks().levelUpSideEffects);
  UIRewardPage::hooks().levelUpSideEffects = [before](int32_t oldLevel, int32_t newLevel) {
    if (before) before(oldLevel, newLevel);
    ReroraMissionEventUtils::TriggerLevelUpGameEvent(oldLevel, newLevel);
    WithManager([&](ReroraMissionsManager& m) { m.OnLevelChanged(newLevel); });
  };

  // Every change of a balance counts; the player's record lives below the missions, so it only announces it.
  static const bool currencyHeard = (PlayerData::OnCurrencyTransaction().Subscribe(
                                         [](bool spending, bool hard, int32_t amount, uint64_t balance) {
                                           ReroraMissionEventUtils::TriggerCurrencyTransactionGameEvent(
                                               spending, hard, amount, balance);
                                         }),
                                     true);
  (void)currencyHeard;

  waiting.Hook("ServerConnectionServices::OnSession(Missions) steps 36 and 71",
               Needs(by::kMissions, "AchievementsManager's completed and collectable lists, UIAchievementsMenu::InvalidateAchievementsUI"));
}

}  // namespace freekick::app
