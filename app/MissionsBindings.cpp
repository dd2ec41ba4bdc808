/*
 * Connects the missions and achievements managers to the rest of the client by filling static
 * callback slots on the network services, the player's record and the UI classes. Server answers
 * arrive through the F and S slots and go to ReroraMissionsManager by way of WithManager, or to
 * AchievementsManager; other slots let those classes ask a question back, such as whether a notice
 * may show. Slots that must keep an earlier handler are wrapped, not replaced: the old one is
 * moved out, captured and called first. BindMissions runs BindAchievements itself, while
 * BindMissionMatchEnd is a separate step with its own place in the start-up order.
 */
#include "app/MissionsBindings.h"

#include <utility>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIUserPanel.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIAchievementNotice.h"
#include "missions/UIAchievementsMenu.h"
#include "missions/ball_collected.h"
#include "minigames/UILuckyShotEnterPanel.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "match/events/match_end.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/adverts.pb.h"
#include "protocol/missions.pb.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/session_state.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "social/OtherUserDataStorage.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;
using S = net::ServerConnectionServices;

// Looks the manager up at each call, so a handler can be bound before the manager exists. With no
// manager the call is dropped and not kept for later.
template <class Fn>
void WithManager(Fn&& fn) {
  if (ReroraMissionsManager* manager = ReroraMissionsManager::Get()) fn(*manager);
}

// The achievements: the server's answers, the session's completed levels, the
// profile's latest achievements and the user panel's badge.
void BindAchievements() {
  // The achievements' start-up re-posts the balls owned once the balls are known.
  RYGameEvents::ball_collected::Hooks::collectedBallCount = []() -> std::optional<int32_t> {
    const BallsManager* balls = BallsManager::Get();
    // No value means the count is not known yet, which the caller can tell apart from a player who
    // owns 0 balls.
    if (balls == nullptr || !balls->IsInitialized()) return std::nullopt;
    return balls->GetCollectedBallsCount();
  };
  F::videoAdWatched = [](const protocol::video_ads_response& answer) {
    ReroraMissionEventUtils::TriggerWatchVideoAdsGameEvent(answer);
  };
  F::achievementLevelUp = [](int32_t levelId, bool success) {
    AchievementsManager::Instance().AchievementLevelUpResponse(levelId, success);
  };
  // A missing reward becomes an empty grant, but the level and the success flag still go through,
  // so a refusal reaches the achievement too.
  F::achievementRewardCollected = [](int32_t levelId, bool success, const protocol::user_info_update* reward) {
    AchievementsManager::Instance().AchievementLevelRewardCollect(
        levelId, success, reward != nullptr ? GrantLine::FromUpdate(*reward) : std::nullopt);
  };
  // The handler already in the slot is moved into the new one and runs first; plain assignment
  // would lose it.
  auto userInfo = std::move(S::onUserInfo);
  S::onUserInfo = [userInfo](const protocol::user_info_result& result, bool own) {
    if (userInfo) userInfo(result, own);
    // Results for other players come through the same slot, and their latest achievements must not
    // replace the player's own.
    if (own) AchievementsManager::Instance().LoadFromServerLatestAchievements(result.user_data().latest_achievements());
  };
  // The profile sent to the server names the latest achievements, oldest first.
  auto extras = std::move(PlayerData::profileExtras);
  PlayerData::profileExtras = [extras] {
    // Starts from what the earlier handler filled in, so its other fields survive and only
    // latestAchievements is set here.
    PlayerData::ProfileExtras out = extras ? extras() : PlayerData::ProfileExtras{};
    const AchievementsManager& manager = AchievementsManager::Instance();
    std::string text;
    // Before the manager is initialized the text stays empty. After that the ids are joined with
    // commas: 3 and then 7 give "3,7".
    if (manager.IsInitialized())
      for (const auto& a : manager.GetLatestAchievements()) text += (text.empty() ? "" : ",") + std::to_string(a->ID);
    out.latestAchievements = text;
    return out;
  };
  UIUserPanel::hooks().collectableAchievements = [] {
    return AchievementsManager::Instance().GetCollectableAchievementsCount(false);
  };
  // Leaving the achievements, the footer bar comes back on the page under them,
  // when that page takes the bar's clicks.
  UIAchievementsMenu::Hooks::setupFooterForActivePage = [] {
    FooterManager* footer = FooterManager::Instance();
    UIManager* pages = UIManager::Instance();
    UIPage* active = pages != nullptr ? pages->ActivePage() : nullptr;
    // A non-null active page also proves that pages is non-null, which the status choice below
    // relies on.
    if (footer == nullptr || active == nullptr) return;
    bool handles = false;
    // One component that implements the interface is enough, wherever it stands among the page
    // object's components.
    for (engine::Component* component : active->gameObject()->GetComponents<engine::Component>())
      handles = handles || dynamic_cast<FooterHandlerInterface*>(component) != nullptr;
    if (!handles) return;
    using Status = FooterBar::FooterStatus;
    const std::string name = UIManager::ActivePageName();
    // The shop is looked for in the popup stack and tested first, because it lies over a page that
    // keeps its own name: with the shop open over MainPage the status is shop, not main.
    const Status status = pages->IsPopupInStack("ShopScrollerPage") ? Status::shop
                          : name == "MainPage"                     ? Status::main
                          : name == "HubPage"                      ? Status::customize
                          : name == "PlayWithFriendsPage"          ? Status::friend_
                                                                   : Status::otherPage;
    footer->Setup(active->gameObject(), status);
  };
}

// Handles the two session steps that concern achievements. Step 71 refreshes the menu if the
// dynamic manager has one, step 36 takes in the session's level lists, and other steps leave
// everything as it is.
void ApplyAchievementsSessionStep(const net::SessionStep& step) {
  if (step.step == 71) {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (auto* menu = dynamic != nullptr ? dynamic->GetElement<UIAchievementsMenu>() : nullptr) menu->InvalidateAchievementsUI();
    return;
  }
  if (step.step != 36) return;
  // They take effect at the manager's next start (the configuration starts it once the user is loaded).
  AchievementsManager::completedAchiesLevels.assign(step.data.achievements().begin(), step.data.achievements().end());
  // Both lists are assigned, not appended to, so levels from an earlier session do not linger.
  AchievementsManager::achiLevelsToCollect.assign(step.data.achievements_to_collect().begin(),
                                                  step.data.achievements_to_collect().end());
}

}  // namespace

void GameControllerServices::MissionsOnIsOffGame() {
  WithManager([](ReroraMissionsManager& m) {
    // A notifier of another type, or none, gives a null cast and is passed over.
    if (auto* notifier = dynamic_cast<ReroraMissionProgressNotifier*>(m.GetMissionsProgressNotifier())) notifier->OnIsOffGame();
  });
}

void GameControllerServices::MissionsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  // An answer without a result field counts as failed, whatever the field's default value would
  // read as.
  const bool success = data.has_result() && data.result() == protocol::purchase_product_result::Success;
  WithManager([&](ReroraMissionsManager& m) { m.OnSoftPurchaseResponse(data.purchase_id(), success); });
}

// The achievement's texts read the level it has just reached.
void GameControllerServices::EnqueueAchievementNotice(const Achievement& achievement, int32_t priority, float timeout) {
  auto* queue = ReroraNotification::NotificationsManager::Instance();
  if (queue == nullptr) return;
  // The record passed in is the configuration's; the level reached lives in the manager's own
  // object with the same ID. If there is none, the notice carries level -1.
  const RYAchievements::Achievement* live = AchievementsManager::Instance().Find(achievement.ID);
  const int32_t level = live != nullptr ? live->GetLevel() : -1;
  queue->EnqueueNotification(std::make_shared<ReroraNotification::AchievementNotifData>(achievement, level, priority, timeout));
}

bool GameControllerServices::IsShowingNotificationOfType(int32_t type) {
  const auto* queue = ReroraNotification::NotificationsManager::Instance();
  return queue != nullptr && queue->IsShowingNotificationOfType(static_cast<ReroraNotification::NotificationType>(type));
}

void BindMissions(UnwiredList& waiting) {
  F::missionsStatus = [](const protocol::get_missions_response& status, bool present) {
    // An answer that came without its missions is passed on as null, so the manager hears of it
    // and does not mistake it for a filled status.
    WithManager([&](ReroraMissionsManager& m) { m.MissionStatusReceived(present ? &status : nullptr); });
  };
  // Refusals are forwarded as well as confirmations, since the manager has to end its wait in both
  // cases.
  F::missionScored = [](const protocol::score_mission_response& answer, const net::AnswerStatus& status) {
    WithManager([&](ReroraMissionsManager& m) { m.ReceiveMissionScoreUpdateResponse(answer, status.success); });
  };

  F::missionClaimed = [](const protocol::claim_mission_response& answer, const net::AnswerStatus& status) {
    WithManager([&](ReroraMissionsManager& m) { m.ReceiveClaimPrizeResponse(answer, status.success); });
  };
  F::missionReplaced = [](const protocol::replace_mission_response& answer, const net::AnswerStatus& status) {
    WithManager([&](ReroraMissionsManager& m) { m.ReceiveReplaceMissionResponse(answer, status.success); });
  };

  S::OnSession(net::SessionArea::Missions) = [](const net::SessionStep& step) {
    // The achievements look at each step first, then the switch picks the two that the missions
    // use. The block of step 2 is a static flag, so it is set even when there is no manager.
    ApplyAchievementsSessionStep(step);
    switch (step.step) {
      case 2: ReroraMissionEventUtils::BlockTriggeringEvent = true; break;
      case 95: WithManager([&](ReroraMissionsManager& m) { m.OnSessionStateReceived(step.userChanged); }); break;
      default: break;
    }
  };


  // The replacement's cash is paid on the missions' own path, so its update is no spend.
  PlayerData::isMissionReplacementProduct = [](const std::string& purchaseId) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // With no configuration, or an id it does not know, the answer is false and the update is
    // treated like any other.
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(purchaseId) : nullptr;
    return product != nullptr && product->productId == ReroraMissionsManager::REPLACE_MISSION_PRODUCT_ID;
  };

  // Every change of a balance counts; the player's record lives below the missions, so it only announces it.
  static const bool currencyHeard = (PlayerData::OnCurrencyTransaction().Subscribe(
                                         [](bool spending, bool hard, int32_t amount, uint64_t balance) {
                                           // The subscription sits in the initializer of a
                                           // function-local static, which runs once per process.
                                           // Binding again therefore adds no second listener,
                                           // which would count each transaction twice.
                                           ReroraMissionEventUtils::TriggerCurrencyTransactionGameEvent(
                                               spending, hard, amount, balance);
                                         }),
                                     true);
  (void)currencyHeard;

  BindAchievements();
  rerora::PlayerCustomizationDataManager::Hooks::itemEquipped = [](bool isBall, bool isItem, bool isTrail, bool isEmote,
                                                                   int32_t id, int32_t rarity) {
    ReroraMissionEventUtils::TriggerItemEquippedEvent(isBall, isItem, isTrail, isEmote, id, rarity);
  };
  // Mission notices go at once over the trick-shot entry after its game and over the lucky-shot entry.
  ReroraMissionProgressNotifier::Hooks::inExceptElement = [] {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) return false;
    // Being found is not enough: the entry must also be active in the scene and have its own flag
    // set. The trick-shot entry is looked up by its element name, the lucky-shot one by type
    // alone.
    const auto* tricks = dynamic->GetElement<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName);
    if (tricks != nullptr && tricks->gameObject()->activeInHierarchy() && tricks->enteringPopupAfterGame) return true;
    const auto* lucky = dynamic->GetElement<UILuckyShotEnterPanel>();
    return lucky != nullptr && lucky->gameObject()->activeInHierarchy() && lucky->isShowing;
  };
  // Notices show in the menus, and in a match only when the game allows it.
  ReroraNotification::NotificationsManager::canShow = [] {
    const GameManager* game = GameManager::Instance();
    // With no game manager there is no match to disturb, so notices may show.
    return game == nullptr || game->IsOffgame || GameManager::CanShowAchiUI;
  };
  (void)waiting;
}

void BindMissionMatchEnd(UnwiredList& /*waiting*/) {
  auto capture = std::move(S::otherUserMatchEnded);
  S::otherUserMatchEnded = [capture] {
    // The capture has to run first, because it records the outcome read on the next line. The
    // other way round, the event would carry the match before, or nothing. With no outcome, no
    // event is posted.
    if (capture) capture();
    if (const std::optional<MatchOutcome>& outcome = OtherUserDataStorage::Instance().GetLastMatchOutcome())
      ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::match_end>(outcome->ToGameEventTriggerData());
  };
}

}  // namespace freekick::app
