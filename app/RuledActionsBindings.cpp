/*
 * Passes client events on to the rules component and to attribution: match results, purchases,
 * disconnects, finished tutorials, the player's level and a linked account. Rule conditions pull
 * their facts through the source callbacks when they need them, while events are pushed through
 * the hooks bound here. Events are dropped while the rules component is absent or attribution has
 * not started. Slots that may already hold a handler are wrapped, so BindRuledActions has to come
 * after the handlers it should keep.
 */
#include "app/RuledActionsBindings.h"

#include <memory>
#include <string>

#include "analytics/ReroraAdjust.h"
#include "analytics/attribution/AdjustManager.h"
#include "app/AdvertsBindings.h"
#include "app/CompositionRoot.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "login/ReroraLoginServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "match_ui/UIRewardPage.h"
#include "services/PluginsUtils.h"
#include "services/ReroraRuledActions.h"
#include "services/rules/GameRules.h"

namespace freekick::app {

namespace {

using Vel_RuledActions::GameUtility::RuledActionData;

// Looks the log up in the scene on each call; with no log there, the step is dropped.
void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

// The component may be missing (a scene without it): the event is skipped.
template <class Fn>
void WithRuled(Fn fn) {
  if (ReroraRuledActions* ruled = ReroraRuledActions::Instance()) fn(*ruled);
}

// Each source reads its value at the moment it is asked, so the rules see the current state. A
// missing manager gives an empty id, tier 0 or "not a purchaser".
void BindSources() {
  RuledActionData::Sources& data = RuledActionData::sources();
  data.currentUserId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };
  data.isInTutorial = [] { return TutorialManager::IsInTutorial(); };
  data.currentTierId = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->CurrentTierId : 0;
  };

  Vel_RuledActions::GameRules::Sources& rules = Vel_RuledActions::GameRules::sources();
  rules.isInSpecialEventMode = [] { return GameManager::isInSpecialEventMode; };
  // For the rules, the tutorial is over once this one tutorial is done; the isInTutorial source
  // above asks a different question.
  rules.tutorialIsOver = [] { return TutorialManager::GetStateDone(std::string("OpenTimedBagsTutorial")); };
  rules.userIsPurchaser = [] {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    return store != nullptr && store->UserIsPurchaser();
  };
  rules.trackAdjustEvent = [](const std::string& eventId) {
    if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->TrackEvent(eventId);
  };
}

// Each post-match reward page counts a match for attribution; a won match
// outside a special event raises the rules' "match_won" with its tier.
struct RuledMatchNotice {
  // The notice that held the slot before this one, possibly empty. This is a named struct and not
  // a lambda so that BindMatchNotices can recognise it inside a std::function.
  std::function<void(bool)> others;
  void operator()(bool won) const {
    // Counted for wins and losses alike. A lost match is counted here, raises no win event, and
    // still reaches the other notices with false.
    if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnMatchPlayed();
    if (won && !GameManager::isInSpecialEventMode) {
      const GameManager* game = GameManager::Instance();
      const int32_t tier = game != nullptr ? game->CurrentTierId : 0;
      WithRuled([tier](ReroraRuledActions& r) { r.OnMatchWon(tier); });
    }
    if (others) others(won);
  }
};

// Goes under the adverts' notice when that is bound, so that a second binding
// of the root wraps neither twice.
void BindMatchNotices() {
  // Points at the place to fill: the page's own slot, or the inner slot of the adverts' notice
  // when that is outermost. target() gives access to the stored object itself, so the assignment
  // below changes it in place.
  std::function<void(bool)>* slot = &UIRewardPage::hooks().matchFinishedNotices;
  if (auto* adverts = slot->target<MatchPlayedNotice>()) slot = &adverts->others;
  // An earlier notice of this type is replaced and only what it wrapped is kept. Binding twice
  // over a handler X gives one notice around X; nesting them would count each match twice.
  const RuledMatchNotice* earlier = slot->target<RuledMatchNotice>();
  *slot = RuledMatchNotice{earlier != nullptr ? earlier->others : *slot};
}

// The server's confirmation that a guest account is now linked to the social network.
void BindSocialLink() {
  using L = ReroraRyLoginFlow::LoginServices;
  auto send = L::sendUpgradeGuestRequest;
  // With no sender bound there is nothing to wrap, so the login services must fill this slot
  // before BindSocialLink runs.
  if (!send) return;
  L::sendUpgradeGuestRequest = [send](L::IdSource target, const std::string& token, const std::string& firstName,
                                      L::UpgradeGuestCallback callback) {
    // The request goes out unchanged, with the caller's callback moved into a new one that looks
    // at the result first.
    send(target, token, firstName, [target, callback = std::move(callback)](const protocol::upgrade_guest_result& r) {
      if (target == L::IdSource::Facebook && r.result() == protocol::upgrade_guest_result::Success) {
        if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnConnectedToFacebook();
      }
      // The caller gets the result whatever it was; the callback may be empty, and calling an
      // empty std::function would throw.
      if (callback) callback(r);
    });
  };
}

}  // namespace

void BindRuledActions(UnwiredList& /*waiting*/) {
  BindSources();
  ReroraRuledActions::onRuleFired = [](const std::string& eventName, const Vel_RuledActions::RuleDefinition& definition) {
    std::string actions;
    // Joins the names with commas and no leading separator: "a" and "b" become "a, b".
    for (const std::string& name : definition.actionNames) actions += (actions.empty() ? "" : ", ") + name;
    Journey("rule fired on " + eventName + ": " + actions);
  };

  using S = net::ServerConnectionServices;
  S::ruledActionsMatchEnded = [](bool won) { WithRuled([won](ReroraRuledActions& r) { r.OnMatchEnded(won); }); };
  S::onDisconnectReceived = [] { WithRuled([](ReroraRuledActions& r) { r.OnDisconnectReceived(); }); };
  ZeviveDoVari::hooks().ruledPurchaseCompleted = [](const std::string& catalogueId) {
    // Capturing the id by reference is enough, because WithRuled calls the function before it
    // returns and does not store it.
    WithRuled([&catalogueId](ReroraRuledActions& r) { r.OnPurchaseCompleted(catalogueId); });
  };
  // The level milestones follow the player's own user info.
  auto userInfo = S::onUserInfo;
  // The earlier handler sees each result, but another player's info stops before the report;
  // otherwise an opponent's level would count as the player's.
  S::onUserInfo = [userInfo](const protocol::user_info_result& result, bool own) {
    if (userInfo) userInfo(result, own);
    if (!own) return;
    if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnLevelUpdate(result.user_data().level());
  };
  BindMatchNotices();
  BindSocialLink();
  TutorialManager::onTutorialsEnded = [] {
    // The rules and attribution are told independently, so either one can be absent without
    // silencing the other.
    WithRuled([](ReroraRuledActions& r) { r.OnTutorialCompleted(); });
    if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnTutorialCompleted();
  };
}

// Uses Instance() where the hooks above use Started(), since this is the call that starts
// attribution. The tokens are set before Start so that they are in place when it runs; an empty
// app token is logged but does not prevent the start.
void StartAttribution(const ClientOptions& options) {
  ReroraAdjust& adjust = ReroraAdjust::Instance();
  adjust.androidAppToken = options.attributionAppToken;
  adjust.tokens = options.attributionTokens;
  if (options.attributionAppToken.empty())
    engine::Debug::Log("attribution: no app token given, reports stay on the device");
  // A launch-chosen game server is never the live one.
  PluginsUtils::SetNotLiveServer(options.gameServer.has_value());
  adjust.Start(std::make_shared<Vel_AdJust::Implementations::DesktopAdjustImplementation>());
}

// A second way into the same rules event as the store's ruledPurchaseCompleted hook.
void GameControllerServices::RuledActionsOnPurchaseCompleted(const std::string& purchaseId) {
  WithRuled([&purchaseId](ReroraRuledActions& r) { r.OnPurchaseCompleted(purchaseId); });
}

}  // namespace freekick::app
