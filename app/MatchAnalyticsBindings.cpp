/*
 * Connects match, matchmaking, cup event and lesson code to the analytics hub,
 * ReroraAnalyticsEvents. BindMatchAnalytics fills the hooks of other classes, while the
 * GameMatchServices and GameControllerServices methods pass their calls straight on. Both routes
 * look the hub up at the moment of the call, so an event raised while there is no hub is dropped
 * silently. In the other direction, the fact functions let the analytics records and builders read
 * the current game state when they ask for it. Match ends go through EndMatch, which also notes
 * the sent events in the journey log.
 */
#include "app/MatchAnalyticsBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/stadium/FrameplayManager.h"
#include "analytics/builders/BuilderFacts.h"
#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/CupEventData.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/JourneyLog.h"
#include "career/tiers/UITierItem.h"
#include "config/records/CareerStageData.h"
#include "config/records/SkillData.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "config/records/SpecialEventDescription.h"
#include "lobby/UIMainPage.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/botmatch.pb.h"
#include "social/OtherUserDataStorage.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

namespace E = Services::Analytics::Events;
using S = net::ServerConnectionServices;

// Turns a handler that takes the hub first into a callable that fits a hook's own signature. The
// handler is copied into the closure, so the hook may keep it long after the binding function has
// returned.
template <class F>
auto WithHub(F f) {
  // Looking the hub up inside the closure, not at binding time, lets hooks be bound before the hub
  // exists and keeps them from holding a stale pointer. The arguments reach the handler as
  // lvalues, so it has to accept each one the hook passes.
  return [f](auto&&... args) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) f(*hub, args...);
  };
}

// Runs f at once and does not keep it, which is why callers below may capture their parameters by
// reference. Without a hub f is not called at all, so nothing the game itself depends on belongs
// inside it.
void WithHubDo(const std::function<void(ReroraAnalyticsEvents&)>& f) {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) f(*hub);
}

// The fields are filled by position: strength, then the target's x, then its y. A change to the
// order in ShotFacts has to be made here too.
ReroraAnalytics::EventsData::ShotFacts Facts(const Rerora::Player::PlayerShots::ShotData& shot) {
  return {shot.strength, shot.finalTarget.x, shot.finalTarget.y};
}

// Level 0 gives "very_easy" and 5 gives "ultra_hard"; a negative level or one from 6 up gives an
// empty string. The bound 6 is the length of the table and has to change with it.
const char* BotLevelName(int32_t level) {
  static const char* const names[] = {"very_easy", "easy", "medium", "hard", "very_hard", "ultra_hard"};
  return level >= 0 && level < 6 ? names[level] : "";
}

// The skins owned, in catalogue order: the first worn in the striker's
// (2) or the keeper's (3) slot.
std::string EquippedSkin(bool striker) {
  CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  rerora::PlayerCustomizationDataManager* equipment = rerora::PlayerCustomizationDataManager::Get();
  // A missing manager gives the same empty string as a player who wears none of the owned skins,
  // so the caller cannot tell the two apart.
  if (catalogue == nullptr || equipment == nullptr) return {};
  const int32_t slot = striker ? 2 : 3;
  const CharacterCustomizationManager::ItemList owned = catalogue->GetFilteredItems(
      CharacterFilterFlag::All, CharacterCustomizationManager::UIGroups::skins, true, false, true, std::nullopt);
  // The loop returns at the first equipped skin, so the order of the list decides if more than one
  // matches.
  for (const CustomizationItemData* item : owned) {
    if (item != nullptr && equipment->IsEquipped(slot, item->id, false)) return item->tag;
  }
  return {};
}

// A skill that is not found reports level 0, the same as a skill that stands at level 0.
int32_t SkillLevel(Rerora::SkillTypes type) {
  const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByType(type);
  return skill != nullptr ? skill->Level : 0;
}

// Without a JourneyLog in the scene the step is simply not recorded.
void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

// After a match's end: what the match and its matchmaking sent, once.
void JourneyOfMatchEvents(const std::vector<std::string>& sent) {
  if (!E::AnalyticsOn()) return;
  std::string names;
  bool matchEvent = false;
  for (const std::string& name : sent) {
    // The advert event is left out of the line and cannot cause one by itself.
    if (name == "frameplay_ads") continue;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("client_match_", 0) == 0) matchEvent = true;
    names += (names.empty() ? "" : ", ") + name;
  }
  // For example, frameplay_ads, client_match_a and other_b give "analytics: client_match_a,
  // other_b sent", while frameplay_ads and other_b alone give no line, as no name starts with
  // client_match_.
  if (matchEvent) Journey("analytics: " + names + " sent");
}

// The end is reported first and the list of sent events read afterwards, so that whatever the end
// itself sends is in the journey line. Both steps use the same hub, and without one neither
// happens.
void EndMatch(const std::function<void(ReroraAnalyticsEvents&)>& end) {
  WithHubDo([&end](ReroraAnalyticsEvents& hub) {
    end(hub);
    JourneyOfMatchEvents(hub.MatchEventsSent());
  });
}

// The active cup event as its analytics record reads it.
std::optional<CupEventData::ActiveEventFacts> ActiveCupEvent() {
  // No events manager and no active event both give nullopt, which the record can tell from an
  // event whose fields are still at their defaults.
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> state = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (!state) return std::nullopt;
  CupEventData::ActiveEventFacts active;
  active.attemptCount = state->attemptCount;
  active.isPlaying = state->IsPlaying();
  // An event may have no progress yet; the stage id and the lives then keep the defaults of
  // ActiveEventFacts.
  if (state->currentProgress) {
    active.currentStageId = state->currentProgress->currentStageId;
    active.livesRemaining = static_cast<int32_t>(state->currentProgress->lifesRemaining);
  }
  active.completed = state->IsCompleted();
  // Without a description the name and the list of stages stay empty, but the facts are still
  // returned with the attempts and the progress.
  if (const std::shared_ptr<SpecialEventDescription>& description = state->thisEvent) {
    active.nameId = description->nameId.value_or(std::string());
    for (const auto& [key, stage] : description->stages) {
      if (!stage) continue;
      // The prize is looked up by the map's key, not by stageId, and both are passed on. The cast
      // carries the cup's number over as it is, so the two cup enumerations have to agree in their
      // values.
      active.stages.push_back({key, stage->stageId, static_cast<CupEventData::Cup>(stage->cup),
                               state->StageHasAnyPrize(key, false)});
    }
  }
  return active;
}

// What the match record reads when a match starts, and the emotes every
// match and career report lists.
void BindRecordFacts() {
  // This is the shared set of facts, held by reference: each assignment replaces the function
  // already there. The values are read when a record asks, not now.
  ReroraAnalytics::EventsData::RecordFacts& r = ReroraAnalytics::EventsData::facts();
  r.opponentHasFakeAvatar = [] { return OtherUserDataStorage::Instance().CurrentOpponentHasFakeAvatar(); };
  r.activeGenderIsMale = [] {
    const rerora::PlayerCustomizationDataManager* equipment = rerora::PlayerCustomizationDataManager::Get();
    // Without the equipment manager the answer is false, the same as for a gender other than male.
    return equipment != nullptr && equipment->GetActiveGender() == CharacterFilterFlag::Male;
  };
  r.equippedEmotes = [](int32_t kind) {
    return EmoteSystem::Instance().GetEquippedEmotes(static_cast<EmoteSystem::EmoteType>(kind));
  };
}

void BindBuilderFacts() {
  BindRecordFacts();
  CupEventData::facts().activeEvent = ActiveCupEvent;
  CupEventData::facts().inSpecialEventMode = [] { return GameManager::isInSpecialEventMode; };
  // Level 0 stands for player data that is not there yet.
  E::builderFacts().playerLevel = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.level() : 0;
  };
  E::BuilderFacts& f = E::builderFacts();
  f.inCareerMode = [] { return GameManager::isInCareerMode; };
  f.inSpecialEventMode = [] { return GameManager::isInSpecialEventMode; };
  f.equippedSkin = EquippedSkin;
  // Returns 0 when the trails manager is missing.
  f.equippedTrail = [] {
    BallsCustomizationDataManager* trails = BallsCustomizationDataManager::Get();
    return trails != nullptr ? trails->GetEquippedCustomizationItem(
                                   BallsCustomizationDataManager::BallCustomizationItemType::Trail)
                             : 0;
  };
  f.currentBall = [] {
    E::BallStats stats;
    const BallsManager* balls = BallsManager::Get();
    const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
    // With no ball to describe, the stats go out with their default values instead of being left
    // out.
    if (ball == nullptr) return stats;
    stats.id = std::to_string(ball->ID);
    stats.accuracy = ball->SkillAccuracy;
    stats.curve = ball->SkillCurve;
    stats.power = ball->SkillPower;
    return stats;
  };
  f.skillLevels = [] {
    // The four levels are filled by position, so their order has to follow the fields of
    // SkillLevels.
    return E::SkillLevels{SkillLevel(Rerora::SkillTypes::ACCURACY), SkillLevel(Rerora::SkillTypes::CURVE),
                          SkillLevel(Rerora::SkillTypes::POWER), SkillLevel(Rerora::SkillTypes::GLOVES)};
  };
  // Without an opponent the difficulty is absent; with one whose level lies outside the table it
  // is present but empty.
  f.opponentDifficulty = []() -> std::optional<std::string> {
    const OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
    if (!opponent.GetCurrentOpponent()) return std::nullopt;
    return std::string(BotLevelName(static_cast<int32_t>(opponent.BotAiSkillLevel())));
  };
  f.opponentHits = [] {
    const UIRoot* root = UIRoot::Instance();
    // The root, its in-match page object and the component can each be missing, as outside a
    // match; the hits then count as 0.
    const UIIngamePage* page =
        root != nullptr && root->IngamePage ? root->IngamePage->GetComponent<UIIngamePage>() : nullptr;
    return page != nullptr ? page->OpponentHits() : 0;
  };
  f.currentCareerStage = []() -> std::optional<E::CareerStageFacts> {
    const GameManager* game = GameManager::Instance();
    // Absent unless a career stage is set on the game manager, so a report can tell no stage from
    // a stage with 0 stars won.
    if (game == nullptr || !game->CurrentCareerStageData) return std::nullopt;
    return E::CareerStageFacts{game->CurrentCareerStageData->ID, game->CurrentCareerStageData->starsWon};
  };
  f.stadiumAds = [] {
    E::StadiumAdsFacts ads;
    const FrameplaySDK::FrameplayManager* manager = FrameplaySDK::FrameplayManager::Get();
    // Without the advert manager the facts keep their defaults.
    if (manager == nullptr) return ads;
    ads.abTestGroup = manager->AbTestGroup();
    ads.activeAds = manager->areAdsVisible();
    ads.loadingTimes = manager->LoadTimeAds();
    ads.isTestMode = manager->IsTestMode();
    return ads;
  };
}

// The reward page's arrival is a page visit for the hub; the notices other areas chained run after it.
struct RewardEnterNotice {
  // What the hook held before, possibly empty. It runs after the hub's report and also when there
  // is no hub.
  std::function<void(bool)> others;
  // Only its lifetime matters here: it exists as long as some copy of this notice does, which
  // BindRewardEnterAnalytics checks through a weak pointer.
  std::shared_ptr<const bool> mark;
  void operator()(bool won) const {
    WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnUIRewardEnter(); });
    if (others) others(won);
  }
};

}  // namespace

// Bound before the adverts' notice, which only recognises itself on top of the chain.
void BindRewardEnterAnalytics() {
  // Chained once per process: a restarted client keeps the hook it already holds.
  static std::weak_ptr<const bool> placed;
  // While the notice is still held, a second call leaves the chain alone; chaining it again would
  // report each arrival at the reward page twice. Once the last copy is gone the pointer expires
  // and the next call places a new one.
  if (!placed.expired()) return;
  auto mark = std::make_shared<const bool>(true);
  placed = mark;
  auto& hook = UIRewardPage::hooks().matchFinishedNotices;
  const std::function<void(bool)>& notices = hook;  // the plain function, not a wrapper of the hook
  // The notice copies the old function before the hook is overwritten, so it calls its predecessor
  // and not itself. Moving the mark in leaves no owner outside the notice, which the check above
  // relies on.
  hook = RewardEnterNotice{notices, std::move(mark)};
}

// ---- the match controller's analytics calls ----

void GameMatchServices::OnAnalyticsGameStart(Rerora::GameType type, int32_t /*flags*/, const Rerora::TierData& /*tier*/) {
  // The flags and the tier are not passed on; the hub gets only the game type and whether the
  // opponent is a bot.
  const bool againstBot = BotEnabled();
  WithHubDo([type, againstBot](ReroraAnalyticsEvents& hub) { hub.OnGameStart(type, againstBot); });
}
void GameMatchServices::OnMatchShotSaved(int32_t count, float strength) {
  // The hub gets a flag, not the count: 1 gives true, while 0, 2 or 3 give false. The goal and
  // miss calls below do the same.
  WithHubDo([&](ReroraAnalyticsEvents& hub) { hub.OnMatchShotSaved(count == 1, strength); });
}
void GameMatchServices::OnKicksGoal(int32_t count, float strength) {
  WithHubDo([&](ReroraAnalyticsEvents& hub) { hub.OnKicksGoal(count == 1, strength); });
}
void GameMatchServices::OnKicksMiss(int32_t count, const Rerora::Player::PlayerShots::ShotData& shot) {
  // The shot is cut down to its strength and target here, so the hub does not need the match's own
  // shot type.
  WithHubDo([&](ReroraAnalyticsEvents& hub) { hub.OnKicksMiss(count == 1, Facts(shot)); });
}
void GameMatchServices::OnMatchReplay() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnMatchReplay(); });
}
void GameMatchServices::OnKicksTooEarly() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnKicksTooEarly(); });
}
void GameMatchServices::OnKicksTooLate() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnKicksTooLate(); });
}
void GameMatchServices::OnKicksTooHigh() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnKicksTooHigh(); });
}
void GameMatchServices::OnKicksTooLow() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnKicksTooLow(); });
}
void GameMatchServices::OnKicksWrongDirection() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnKicksWrongDirection(); });
}
void GameMatchServices::OnMatchTargetHit(bool isPlayer) {
  WithHubDo([isPlayer](ReroraAnalyticsEvents& hub) { hub.OnMatchTargetHit(isPlayer); });
}
void GameMatchServices::OnMatchTargetMiss(bool isPlayer) {
  WithHubDo([isPlayer](ReroraAnalyticsEvents& hub) { hub.OnMatchTargetMiss(isPlayer); });
}
void GameMatchServices::OnMatchWallHit(bool isPlayer) {
  WithHubDo([isPlayer](ReroraAnalyticsEvents& hub) { hub.OnMatchWallHit(isPlayer); });
}
void GameMatchServices::OnKicksSpecialMovePrepared(int32_t specialMove) {
  WithHubDo([specialMove](ReroraAnalyticsEvents& hub) { hub.OnKicksSpecialMovePrepared(specialMove); });
}

void BindMatchAnalytics(UnwiredList& /*waiting*/) {
  // The facts are bound before the event hooks, so that an event coming through them finds the
  // functions its report may read.
  BindBuilderFacts();

  UIMatchMakingPage::hooks().onMatchmakingEnd =
      WithHub([](ReroraAnalyticsEvents& h, const std::string& result, const std::string& matchId) {
        h.OnMatchMakingEnd(result, matchId);
      });
  UITierItem::hooks().gamePreStart = WithHub([](ReroraAnalyticsEvents& h, bool on) { h.OnGamePreStart(on); });

  // The server's bot-match start carries the motivation the match event reports.
  auto prepareBot = S::prepareBotOpponent;
  // The earlier handler is copied and called after the hub's report, with or without a hub,
  // because it prepares the opponent. It has to be set before this point: one assigned later would
  // replace this wrapper and the motivation would no longer be reported.
  S::prepareBotOpponent = [prepareBot](const protocol::bot_match_start& data, int32_t levelLock) {
    WithHubDo([&data](ReroraAnalyticsEvents& hub) { hub.OnBotMatchStart(data.motivation(), data.match_id()); });
    if (prepareBot) prepareBot(data, levelLock);
  };

  // The match id is handed over before the match is reported as played; keep this order, so that
  // the hub knows the id by then.
  net::FeatureServices::careerSinglePlayerMatchId = WithHub([](ReroraAnalyticsEvents& h, const std::string& matchId) {
    h.OnReceiveMatchId(matchId);
    h.OnSinglePlayerMatchPlayed();
  });

  // Both kinds of match end go through EndMatch, so each can leave its line in the journey.
  S::analyticsMatchEnded = [](int32_t endType) {
    EndMatch([endType](ReroraAnalyticsEvents& hub) { hub.OnMatchEnded(endType); });
  };
  S::analyticsBotMatchEnded = [] { EndMatch([](ReroraAnalyticsEvents& hub) { hub.OnBotMatchEnded(); }); };

  // The cup event's status from the server, and each match's result as its progress moves.
  net::FeatureServices::cupEventAnalytics = [] {
    WithHubDo([](ReroraAnalyticsEvents& h) {
      // Both answers are taken before the update, which may change them. Only a change from
      // waiting to not waiting is written down: true before and false after gives a start line,
      // with "free" or "entry_fee" as read here, while false before gives none.
      const bool waiting = h.cupEventData.IsWaitingToBeStarted();
      const bool free = h.cupEventData.StartedForFree();
      h.OnCupEventServerUpdate();
      if (waiting && !h.cupEventData.IsWaitingToBeStarted())
        Journey(std::string("analytics: cup_event_progress start, type ") + (free ? "free" : "entry_fee"));
    });
  };
  SpecialEventsManager::hooks().cupEventMatchFinished =
      WithHub([](ReroraAnalyticsEvents& h, bool won) { h.OnCupEventMatchFinished(won); });
  // An entry that cost nothing (free ticket or an owned one): its start says so.
  SpecialEventsManager::hooks().cupEventEnteredFree = [] {
    WithHubDo([](ReroraAnalyticsEvents& h) { h.OnCupEventStart_Free(); });
  };

  // Practice and the lessons.
  UIMainPage::hooks().reportPracticeBegin = [] { WithHubDo([](ReroraAnalyticsEvents& h) { h.OnPracticeBegin(); }); };
  // Here the hub is the one that asks: it reads the name of the current tutorial state through
  // this hook when it needs it.
  ReroraAnalyticsEvents::hooks().tutorialStateName = [] { return TutorialManager::GetTutorialStateType(); };
  // The finished state that is passed in is ignored; the hub is only told that one is done.
  TutorialManager::onTutorialStateDone = [](const TutorialState&) {
    WithHubDo([](ReroraAnalyticsEvents& h) { h.OnTutorialStateDone(); });
  };
  S::onTutorialBotMatchEnded = WithHub([](ReroraAnalyticsEvents& h, bool won) {
    if (won) {
      h.OnTutorialMatchWin();
    } else {
      h.OnTutorialMatchLost();
    }
  });
  // A reference to the shared hooks, so the three assignments take effect for the tutorial itself
  // and not for a copy.
  ShootingRaceTutorial::Hooks& race = ShootingRaceTutorial::hooks();
  race.began = [] { WithHubDo([](ReroraAnalyticsEvents& h) { h.OnTutorialShootingRaceBegin(); }); };
  race.wrongShot = [] { WithHubDo([](ReroraAnalyticsEvents& h) { h.OnTutorialShootingRaceWrongShot(); }); };
  race.ended = WithHub([](ReroraAnalyticsEvents& h, int32_t seconds) { h.OnTutorialShootingRaceEnd(seconds); });
  GoalkeepingTutorial::onGoalkeepingEnd =
      WithHub([](ReroraAnalyticsEvents& h, int32_t seconds) { h.OnTutorialGoalkeepingEnd(seconds); });
}

void GameControllerServices::AnalyticsOnMatchMakingStart(bool isFreeKicks, int32_t tierId) {
  WithHubDo([&](ReroraAnalyticsEvents& hub) { hub.OnMatchMakingStart(isFreeKicks, tierId); });
}
void GameControllerServices::AnalyticsOnMatchAborted() {
  // An aborted match counts as an end and may leave a journey line, unlike the quit or
  // disconnected tutorial match below, which only tells the hub.
  EndMatch([](ReroraAnalyticsEvents& hub) { hub.OnMatchAborted(); });
}
void GameControllerServices::AnalyticsOnCupEventStartVirtualPurchase(uint64_t eventId) {
  WithHubDo([eventId](ReroraAnalyticsEvents& hub) { hub.OnCupEventStart_VirtualPurchase(eventId); });
}
void GameControllerServices::AnalyticsOnPracticeEnd() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnPracticeEnd(); });
}
void GameControllerServices::AnalyticsOnTutorialMatchQuit() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnTutorialMatchQuit(); });
}
void GameControllerServices::AnalyticsOnTutorialMatchDisconnected() {
  WithHubDo([](ReroraAnalyticsEvents& hub) { hub.OnTutorialMatchDisconnected(); });
}

}  // namespace freekick::app
