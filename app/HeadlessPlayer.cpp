#include "app/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/JourneyLog.h"
#include "app/ShotAim.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "config/ConfigurationManager.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/Screen.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/TurnManager.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShotsUtils.h"
#include "minigames/TargetsManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "presentation/CameraManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "rewards/TimedBag.h"
#include "config/records/TimedBagData.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"

ENGINE_REGISTER_TYPE(freekick::app::HeadlessPlayer, engine::Component);

namespace freekick::app {

namespace {

using engine::Vector2;
using engine::Vector3;
using State = Rerora::State;

// The shot and the dive take the first finger only.
constexpr int32_t kFinger = 0;
constexpr int32_t kExtraTimesBeforeQuit = 2;
// Real seconds the lobby's visits wait for a free main page after the player's own match.
constexpr float kPlanPatience = 30.0f;

engine::Ref<HeadlessPlayer>& Slot() {
  static engine::Ref<HeadlessPlayer> player;
  return player;
}

// Where the player looks to aim in a shooting race: the target standing
// nearest the middle of the goal that nobody has taken yet (any target when
// all are taken), where it will be by the time the ball gets there.
std::optional<Vector3> RaceAim() {
  const Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get();
  if (targets == nullptr) return std::nullopt;
  constexpr float kFlightSeconds = 0.9f;
  const float arrival = Rerora::Targets::TargetsManager::TargetClock() + kFlightSeconds;
  std::optional<Vector3> best;
  float bestScore = 0;
  for (const Rerora::Targets::TargetBase* target : targets->GetActiveTargets()) {
    if (target == nullptr || target->markedForDeletion) continue;
    const Vector3 at = target->GetFutureWorldPosition(arrival);
    const Vector3 now = target->CurrentWorldPosition();
    // A taken target scores nothing more: it only counts when nothing else stands.
    const float score = std::fabs(now.x) + std::fabs(now.y - 1.2f) + (target->tookBy != 0 ? 100.0f : 0.0f);
    if (!best || score < bestScore) {
      best = at;
      bestScore = score;
    }
  }
  return best;
}

// Where a finger starts a dive.
Vector2 ScreenCentre() {
  return Vector2{static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.4f};
}

}  // namespace

HeadlessPlayer* HeadlessPlayer::Create(Mode mode, uint32_t seed) {
  engine::GameObject* go = engine::GameObject::Create("HeadlessPlayer");
  engine::SceneManager::DontDestroyOnLoad(go);
  HeadlessPlayer* player = go->AddComponent<HeadlessPlayer>();
  player->mode = mode;
  player->rng_.seed(seed);
  Slot() = player;
  return player;
}

HeadlessPlayer* HeadlessPlayer::Instance() { return Slot().get(); }

void HeadlessPlayer::OnDestroy() {
  if (Slot().get() == this) Slot().Reset();
}

float HeadlessPlayer::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

void HeadlessPlayer::GiveUp(const std::string& step, const std::string& line) {
  Record(line);
  givenUp_.push_back(step);
}

int32_t HeadlessPlayer::Verdict(int32_t exitCode) {
  const HeadlessPlayer* player = Instance();
  if (player == nullptr || player->StepsGivenUp().empty()) return exitCode;
  std::string steps;
  for (const std::string& step : player->StepsGivenUp()) steps += (steps.empty() ? "" : ", ") + step;
  engine::Debug::Log(std::string(JourneyLog::kPrefix) + "steps given up: " + steps);
  return exitCode != 0 ? exitCode : kGivenUpExitCode;
}

void HeadlessPlayer::Record(const std::string& step) {
  if (engine::GameObject* go = engine::GameObject::Find("Journey"))
    if (auto* journey = go->GetComponent<JourneyLog>()) {
      journey->Record(step);
      return;
    }
  engine::Debug::Log(std::string(JourneyLog::kPrefix) + step);
}

bool HeadlessPlayer::ClosePiggyBankOffer() {
  if (MatchBeingPlayed()) {
    piggyOfferLook_ = ViewLook{};
    return false;
  }
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  DynamicPiggyBankFullPopup* offer =
      dynamic != nullptr && dynamic->IsElementActive<DynamicPiggyBankFullPopup>() ? dynamic->GetElement<DynamicPiggyBankFullPopup>()
                                                                                  : nullptr;
  engine::GameObject* shown = offer != nullptr && offer->gameObject()->activeInHierarchy() ? offer->gameObject() : nullptr;
  return LookThenTap(piggyOfferLook_, shown, "Panel/BackButton", "back on the full piggy bank's offer",
                     "piggy bank offer: left by its back button", 1.5f, 10.0f);
}

bool HeadlessPlayer::LookThenTap(ViewLook& look, engine::GameObject* view, const char* button, const std::string& what,
                                 const std::string& onTap, float lookSeconds, float giveUpSeconds) {
  if (view == nullptr) {
    look = ViewLook{};
    return false;
  }
  if (ReleaseHeldTap()) return true;
  if (view != look.view) look = ViewLook{view};
  look.seconds += engine::Time::unscaledDeltaTime();
  if (look.tapped || look.seconds < lookSeconds) return look.seconds < giveUpSeconds;
  engine::Transform* target = view->transform()->Find(button);
  if (target != nullptr && TapObject(target->gameObject(), what)) {
    look.tapped = true;
    if (!onTap.empty()) Record(onTap);
  }
  return look.seconds < giveUpSeconds;
}

void HeadlessPlayer::Update() {
  NoteCoverGone();
  // The leaderboard flow's views stand over every page under them.
  if (CollectWeeklyPrizes()) return;
  if (CollectKnockoutPrize()) return;
  if ((playTutorial || mode == Mode::Lessons) && PlayLessons()) return;
  // The invitation first: it stands over a promotion popup's close.
  if (DeclineSignInInvitation()) return;
  if (ClosePromoPopup()) return;
  if (ClosePiggyBankOffer()) return;
  // The event's entry standing in front is taken first: the wheel would open behind it and its taps fail.
  const bool entryInFront = EventEntryInFront();
  if (entryInFront && VisitEvent()) return;
  if (mode == Mode::Lessons && LessonsHandedBack() && SpinTheWheel()) return;
  if (!entryInFront && VisitEvent()) return;
  if (mode == Mode::Lessons && LessonsHandedBack() && WheelVisited() && VisitFreeCash()) return;
  if (mode == Mode::Lessons && visitFriends && LobbyHandedBack() && VisitFriends()) return;
  if (mode == Mode::Lessons) return;
  if (done_) {
    if (leaveReward && !rewardOver_) {
      TourReward();
      return;
    }
    // The wheel first: its panel stands over the main page until it is spun and left.
    if (SpinTheWheel()) return;
    // Then whatever else the lobby put over the main page, as a player clears it before going on.
    if (MeetPopups()) return;
    if (ClaimMission()) return;
    if (LookAtAchievements()) return;
    if (VisitShop()) return;
    if (PlayEventMatch()) return;
    // The visits wait for a free main page (a popup on its way, the inputs held): bounded, then given up.
    if (achievementsVisit_ < kAchievementsDone || shopVisit_ < kShopDone) {
      planWait_ += engine::Time::unscaledDeltaTime();
      if (planWait_ < kPlanPatience) return;
      const std::string cover = MainPageCover() != nullptr ? MainPageCover()->name() : UIManager::ActivePageName();
      if (achievementsVisit_ < kAchievementsDone)
        GiveUp("achievements page", "achievements page: not opened, the main page was never free (" + cover + ")");
      if (shopVisit_ < kShopDone) GiveUp("shop", "shop: not opened, the main page was never free (" + cover + ")");
      achievementsVisit_ = kAchievementsDone;
      shopVisit_ = kShopDone;
    }
    quitDelay_ -= engine::Time::unscaledDeltaTime();
    if (quitWhenDone && quitDelay_ <= 0 && !engine::Application::quitRequested()) {
      Record("the plan is over");
      engine::Application::Quit(givenUp_.empty() ? 0 : kGivenUpExitCode);
    }
    return;
  }
  if (!started_) {
    // The main page's wheel offer covers it, and would cover the match's swipes: a player waits
    // for it, spins and leaves it before going to play.
    if (WheelShown() && SpinTheWheel()) return;
    if (GameManager::freeSpinPopupOpening) return;
    StartMatch();
    return;
  }
  Play();
}

namespace {
// Game-clock seconds the player waits for the reward sequence's buttons.
constexpr float kRewardSequenceWait = 15.0f;
}  // namespace

bool HeadlessPlayer::ClaimMission() {
  if (ReleaseHeldTap()) return true;
  // Not in the middle of the event's pages: their page changes would take the popup away.
  if (eventVisit_ > 0 && eventVisit_ < 4) return false;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->status || UIManager::ActivePageName() != "MainPage") return false;
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIDailyMissionPopup* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr;
  // A hidden popup may keep its object and only lose its canvas.
  engine::GameObject* shown =
      popup != nullptr && popup->IsShown() && popup->gameObject()->activeInHierarchy() ? popup->gameObject() : nullptr;
  // The entry opens nothing over another popup: what stands there is met first (MeetPopups), and its time
  // is not the claim's.
  if (!missionClaimAsked_ && shown == nullptr && !MainPageFree()) return false;
  missionClaimWait_ += engine::Time::unscaledDeltaTime();
  // Bounded by the manager's own time-out, so a lost popup or answer never holds the player.
  const float patience = missions->answerTimeoutSeconds + 1.0f;
  // Its popup left to whatever meets popups, once the player stops holding it.
  const auto handBack = [this] {
    missionsOpened_ = false;
    return false;
  };
  if (!missionClaimAsked_) {
    if (missions->GetClaimableMissionCount() == 0 || !missions->AreInputsEnabled() || missionClaimWait_ > patience)
      return handBack();
    if (shown == nullptr) {
      const PlayerData* player = PlayerData::Instance();
      const int32_t level = player != nullptr ? player->userData.level() : 0;
      if (level < missions->MinLevelForFeature) {
        // The entry only names the unlock level: nothing to claim through it yet.
        Record("missions: locked below level " + std::to_string(missions->MinLevelForFeature) + " (level " +
               std::to_string(level) + ")");
        missionClaimAsked_ = true;
        return false;
      }
      if (TapObject(engine::GameObject::Find("MainPage/DailyMissionsButton"), "the missions button")) missionsOpened_ = true;
      return true;
    }
    // A look first, long enough for the popup's picture.
    missionPopupLook_ += engine::Time::unscaledDeltaTime();
    if (missionPopupLook_ < 1.5f) return true;
    for (ReroraMissionItem* cell : popup->VisibleCells()) {
      RYMissions::Mission* mission = cell->ThisMission();
      if (mission == nullptr || !mission->IsCompleted()) continue;
      engine::Transform* button = cell->transform()->Find("Active/ClaimButton");
      if (button != nullptr && TapObject(button->gameObject(), "claim on the mission " + mission->Id)) {
        missionClaimAsked_ = true;
        missionClaimWait_ = 0;
      }
      break;
    }
    return true;
  }
  if (!missions->AreInputsEnabled() && missionClaimWait_ < patience) return true;
  if (shown != nullptr) {
    // One tap: the popup then plays its exit before it goes.
    if (!missionPopupLeft_) {
      engine::Transform* back = shown->transform()->Find("Panel/BackButton");
      if (back != nullptr && TapObject(back->gameObject(), "back on the missions popup")) missionPopupLeft_ = true;
    }
    return missionClaimWait_ < patience * 2 || handBack();
  }
  return handBack();
}

void HeadlessPlayer::TourReward() {
  rewardWait_ += engine::Time::deltaTime();
  const std::string pageName = UIManager::ActivePageName();
  if (rewardSeen_ && pageName == "MainPage") {
    Record("reward page left: back on the main page");
    rewardLeft_ = rewardOver_ = true;
    return;
  }
  // An event's match goes on to the event's own page, where its next round waits.
  if (rewardSeen_ && eventMatch && (pageName == "KnockoutCupProgressPage" || pageName == "SpecialEventProgressPage")) {
    Record("reward page left: on to the event's page " + pageName);
    rewardLeft_ = rewardOver_ = true;
    return;
  }
  if (rewardWait_ > rewardTimeoutSeconds) {
    GiveUp("reward page", std::string("reward page: ") + (rewardSeen_ ? "not left" : "not reached") + " after " +
                              std::to_string(static_cast<int32_t>(rewardTimeoutSeconds)) + " s, on " + pageName);
    rewardOver_ = true;
    return;
  }
  if (pageName != "RewardPage") return;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  UIRewardPage* reward = page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
  if (reward == nullptr) return;
  if (!rewardSeen_) {
    rewardSeen_ = true;
    rewardShownAt_ = rewardWait_;
    Record("reward page shown");
  }
  // The sequence ends with its buttons; the picture of the page needs a moment.
  const Quillon::BehaviourTree::BehaviourTree* tree = reward->bt.get();
  const bool buttonsIn = reward->btBackStandard && reward->btBackStandard->gameObject()->activeInHierarchy();
  // A step that waits on something absent (a popup not built yet) does not keep the player for ever.
  const bool waitedLong = rewardWait_ - rewardShownAt_ > kRewardSequenceWait;
  const bool sequenceOver = tree == nullptr || buttonsIn || !tree->Executing() || waitedLong;
  if (!sequenceOver || rewardWait_ - rewardShownAt_ < 1.0f) return;
  if (!rewardReported_) {
    rewardReported_ = true;
    const PlayerData* player = PlayerData::Instance();
    const uint64_t balance = player != nullptr ? player->userData.softCurrency : 0;
    const int64_t change = static_cast<int64_t>(balance) - static_cast<int64_t>(reward->cashOnEnter);
    Record("reward coins: " + std::string(change >= 0 ? "+" : "") + std::to_string(change) + " (balance " +
           std::to_string(balance) + ")");
    Record("reward experience: +" + std::to_string(reward->expPoints) +
           (reward->levelUp ? " (level " + std::to_string(reward->levelUpValue) + ")" : std::string()));
    const TimedBagManager* bags = TimedBagManager::Instance();
    std::string bag = "none";
    if (bags != nullptr && bags->HaveWonTimedBag && bags->lastBagWon && bags->lastBagWon->data)
      bag = "category " + std::to_string(static_cast<int32_t>(bags->lastBagWon->data->Category)) + " flew home";
    else if (bags != nullptr && bags->WhouldWonTimedBag)
      bag = "bags_slots_full";
    else if (reward->noBagWon)
      bag = "one_more_victory";
    Record("reward bag: " + bag);
    if (const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get(); season != nullptr && season->SeasonPointsWon > 0)
      Record("reward season points: +" + std::to_string(season->SeasonPointsWon));
  }
  if (LookAtOpponentProfile(*reward)) return;
  // As the back button does; a pending level-up popup keeps the page.
  reward->Signal_OnBackReleaseNew();
}

void HeadlessPlayer::StartMatch() {
  ServerConnection* connection = ServerConnection::Instance();
  GameManager* game = GameManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (connection == nullptr || game == nullptr || config == nullptr || !config->dataReady) return;
  // The bracket's play button was tapped: the queue is entered at once, so the match is waited for in any state.
  if (eventMatch && cupPlayTapped_) {
    PlayCupStage();
    return;
  }
  if (!connection->SessionStateArrived() || connection->CurrentState() != ClientState::Offgame) return;
  if (eventMatch) {
    StartEventMatch();
    return;
  }
  const GameManager::GameplayTypes wanted =
      mode == Mode::Race ? GameManager::GameplayTypes::TargetRace : GameManager::GameplayTypes::Penaltykick;
  std::shared_ptr<Rerora::TierData> tier;
  for (const auto& [id, candidate] : config->tiersData) {
    if (candidate && candidate->gameplayType == wanted && !candidate->isComingSoon) {
      tier = candidate;
      break;
    }
  }
  if (!tier) {
    started_ = true;
    Record(std::string("bot match: no ") + (mode == Mode::Race ? "race" : "duel") + " tier in the configuration");
    done_ = true;
    result_ = "no match";
    return;
  }
  // The stadium first, as the match-making page has it before the opponent is found.
  if (!stageRequested_) {
    stageRequested_ = true;
    UIMatchMakingPage::LoadStage();
    return;
  }
  if (Rerora::GameplayManager::Get() == nullptr) return;
  if (startFrame >= 0 && engine::Time::frameCount() < startFrame) return;
  started_ = true;
  Record(std::string("bot match: queueing for the ") + (mode == Mode::Race ? "shooting race" : "free-kick duel") +
         " of tier " + std::to_string(tier->id));
  game->CurrentTierId = tier->id;
  if (startFrame >= 0) {
    // After every Update of the frame, the main-thread queue's among them:
    // the answer is then handled on the next frame, never on this one when
    // the loopback happens to be quick.
    queueTier_ = tier->id;
    return;
  }
  Queue(*tier);
}

void HeadlessPlayer::StartEventMatch() {
  if (!stageRequested_) {
    stageRequested_ = true;
    UIMatchMakingPage::LoadStage();
    return;
  }
  if (Rerora::GameplayManager::Get() == nullptr) return;
  // A knockout cup's stage starts from its bracket's play button, as a player starts it.
  if (SpecialEventsManager* cup = SpecialEventsManager::Instance(); cup != nullptr && cup->ActiveEventIsKnockoutCup()) {
    PlayCupStage();
    return;
  }
  GameManager* game = GameManager::Instance();
  // The kind the event allows on this device: the player's own first, else the other.
  const ConfigurationManager* config = ConfigurationManager::Instance();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  bool race = mode == Mode::Race, ownKind = false, otherKind = false;
  for (int32_t id : active != nullptr ? active->allowedTierIds : std::vector<int32_t>{}) {
    const auto tier = config != nullptr ? config->GetTierData(id) : nullptr;
    if (!tier || tier->isComingSoon || !tier->IsTierRedyOnDevice()) continue;
    ((tier->gameplayType == GameManager::GameplayTypes::TargetRace) == race ? ownKind : otherKind) = true;
  }
  if (!ownKind && otherKind) {
    race = !race;
    // The match plays as its kind: a race quits a level race as the player's own would.
    mode = race ? Mode::Race : Mode::Duel;
  }
  // The event's own checks (fee, allowed tier, stadium on the device) may still refuse: tried again next frame.
  game->StartSpecialEventGame(race);
  if (!GameManager::isInSpecialEventMode) return;
  started_ = true;
  queuedFrame_ = engine::Time::frameCount();
  Record("bot match: queueing for the special event's match of tier " + std::to_string(game->CurrentTierId));
}

void HeadlessPlayer::LateUpdate() {
  if (!queueTier_) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const auto tier = config != nullptr ? config->GetTierData(*queueTier_) : nullptr;
  queueTier_.reset();
  if (!tier) return;
  engine::Random::InitState(matchSeed);
  Rerora::GameplayManager::Services().pinnedTickCount = matchSeed;
  Queue(*tier);
}

void HeadlessPlayer::Queue(const Rerora::TierData& tier) {
  queuedFrame_ = engine::Time::frameCount();
  if (GameManager* game = GameManager::Instance()) game->StartGameplay(tier, tier.id);
}

void HeadlessPlayer::WatchKickClips(Rerora::GameplayManager& gm) {
  if (!gm.HasStateData()) return;
  const Rerora::GameplayManagerStateData& data = gm.GetStateData();
  const Rerora::Player::PlayerShots* strikers[2] = {data.playerShots.get(), data.otherPlayerShots.get()};
  for (size_t side = 0; side < 2; ++side) {
    const engine::Animator* animator = strikers[side] != nullptr ? strikers[side]->ModelAnimator() : nullptr;
    if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
    const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    const std::string clip = !clips.empty() && clips.front().clip ? clips.front().clip->name : std::string();
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ClipSeen& seen = clipSeen_[side];
    // A new clip, or the same one started again.
    const bool started = clip != seen.clip || t + 1e-3f < seen.normalizedTime;
    seen = ClipSeen{clip, t};
    if (!started || clip.empty() || clip.rfind("Idle", 0) == 0) continue;
    ClipCounts& counts = kickClips_[side];
    auto it = std::find_if(counts.begin(), counts.end(), [&clip](const auto& c) { return c.first == clip; });
    if (it == counts.end()) {
      counts.emplace_back(clip, 1);
    } else {
      ++it->second;
    }
  }
}

std::string HeadlessPlayer::DescribeKickClips() const {
  const auto side = [](const ClipCounts& counts) {
    if (counts.empty()) return std::string("none");
    std::string out;
    for (const auto& [clip, n] : counts) out += (out.empty() ? "" : ", ") + clip + " x" + std::to_string(n);
    return out;
  };
  return "by the player's striker: " + side(kickClips_[0]) + "; by the opponent's: " + side(kickClips_[1]);
}

void HeadlessPlayer::Begin(Vector2 from, Vector2 to, float seconds) {
  Swipe swipe;
  swipe.from = from;
  swipe.to = to;
  swipe.frames = std::max(2, static_cast<int32_t>(seconds * 60));
  engine::Input::InjectTouchBegin(kFinger, from);
  swipe_ = swipe;
}

void HeadlessPlayer::Advance() {
  Swipe& s = *swipe_;
  ++s.frame;
  const float f = static_cast<float>(s.frame) / static_cast<float>(s.frames);
  const Vector2 at = s.from + (s.to - s.from) * f;
  if (s.frame >= s.frames) {
    engine::Input::InjectTouchEnd(kFinger, at);
    swipe_.reset();
    return;
  }
  engine::Input::InjectTouchMove(kFinger, at);
}

void HeadlessPlayer::Play() {
  ServerConnection* connection = ServerConnection::Instance();
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  if (connection != nullptr && connection->BotMatchStarted()) matchRunning_ = true;
  if (connection != nullptr && !connection->BotMatchStarted() && connection->IsMultiplayerMatchPlaying() &&
      !GameManager::BotEnabled)
    matchRunning_ = online_ = true;
  // A match against another player ends when the results leave it on the reward page.
  const bool onlineOver = online_ && connection != nullptr && connection->CurrentState() == ClientState::Offgame &&
                          UIManager::ActivePageName() == "RewardPage";
  if (matchRunning_ && connection != nullptr && (online_ ? onlineOver : !connection->BotMatchStarted())) {
    // The reward arrived: the match is over and reported.
    const ServerConnection::EndGameResult& end = connection->CurrentEndGameStatus;
    const char* verdict = end.status == ServerConnection::EndGameStatus::Winner
                              ? "won"
                              : (end.status == ServerConnection::EndGameStatus::Draw ? "drew" : "lost");
    result_ = std::string(verdict) + " " + std::to_string(end.playerScore) + "-" + std::to_string(end.opponentScore);
    Record(std::string(online_ ? "online" : "bot") + " match result: " + result_ + " after " + std::to_string(shots_) + " shots and " +
           std::to_string(dives_) + " dives");
    if (AimedShots() > 0) Record("match: " + std::to_string(AimedShots()) + " race shots aimed at a target");
    if (swipes_ > shots_)
      Record("match: " + std::to_string(swipes_ - shots_) + " of " + std::to_string(swipes_) +
             " striker swipes were not taken by the game");
    Record("match: kick clips played " + DescribeKickClips());
    done_ = true;
    if (swipe_) engine::Input::InjectTouchEnd(kFinger);
    swipe_.reset();
    return;
  }
  if (gm == nullptr || !gm->IsGameStarted()) return;
  WatchKickClips(*gm);
  // A kick or a dive is the turn machine entering its state, not a swipe: a swipe the game
  // does not take leaves it where it was, and a replayed kick stays in the kick's state.
  const int32_t machine = static_cast<int32_t>(gm->GetPlayerState());
  if (machine != lastPlayerState_) {
    if (machine == static_cast<int32_t>(State::Shoot)) ++shots_;
    if (machine == static_cast<int32_t>(State::GoalkeeperPlunge)) ++dives_;
    lastPlayerState_ = machine;
  }
  // The race's targets come with the mini-games: until then a race stays
  // level and reopens in extra time after extra time, so the player leaves
  // after the second.
  const TurnManager* turns = TurnManager::Instance();
  const float remaining = turns != nullptr ? turns->RemainingTime() : 0.0f;
  // The clock only ever goes up when extra time reopens the match.
  if (remaining > lastRemaining_ + 1.0f && lastRemaining_ >= 0) ++extraTimes_;
  lastRemaining_ = remaining;
  if (mode == Mode::Race && extraTimes_ >= kExtraTimesBeforeQuit && !quitSent_ && connection != nullptr) {
    if (remaining <= 0.5f) {
      quitSent_ = true;
      Record("bot match: still level after " + std::to_string(extraTimes_) + " extra times; quitting");
      // As the quit button of the pause popup does.
      if (GameManager* game = GameManager::Instance()) game->OnAbortMatch("quit");
      return;
    }
  }
  if (swipe_) {
    Advance();
    return;
  }
  Rerora::GameplayManagerStateData& data = gm->GetStateData();
  engine::Camera* cam = MatchCamera(data);
  if (cam == nullptr) return;
  const float dt = engine::Time::deltaTime();
  const State state = gm->GetPlayerState();
  const bool striking = state == State::PrepareShot && data.playerInputs && data.playerInputs->inputsEnabled &&
                        data.ballPhysics && !data.ballPhysics->physicsEnabled;
  const bool ballComing = data.otherBallPhysics && data.otherBallPhysics->physicsEnabled;
  if (ballComing && !ballWasComing_) ++keeperTurns_;
  ballWasComing_ = ballComing;
  if (!ballComing) kept_ = false;
  const bool keeping = (state == State::GoalkeeperPrepare) && ballComing && !kept_ && data.goalkeeperInputs &&
                       data.goalkeeperInputs->inputsEnabled;
  if (!striking && !keeping) {
    waitBeforeSwipe_ = -1;
    return;
  }
  if (striking && connection != nullptr && connection->CurrentTurn() != lastStrikerTurn_) {
    lastStrikerTurn_ = connection->CurrentTurn();
    skipping_ = strikerTurns_ == skipStrikerTurn;
    ++strikerTurns_;
    if (skipping_) Record("match: this turn's shot is left out; its time runs out");
  }
  if (striking && skipping_) return;
  const std::vector<ScriptedSwipe>& script = striking ? strikerScript : keeperScript;
  const int32_t turn = (striking ? strikerTurns_ : keeperTurns_) - 1;
  const ScriptedSwipe* scripted =
      turn >= 0 && turn < static_cast<int32_t>(script.size()) ? &script[static_cast<size_t>(turn)] : nullptr;
  if (waitBeforeSwipe_ < 0)
    waitBeforeSwipe_ = scripted != nullptr ? scripted->wait : striking ? Uniform(0.3f, 0.9f) : Uniform(0.05f, 0.3f);
  waitBeforeSwipe_ -= dt;
  if (waitBeforeSwipe_ > 0) return;
  waitBeforeSwipe_ = -1;

  const float toPixels = 1.0f / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
  if (scripted != nullptr) {
    if (scripted->move.x == 0 && scripted->move.y == 0) {
      if (striking) {
        skipping_ = true;
        Record("match: this turn's shot is left out; its time runs out");
      } else {
        kept_ = true;
      }
      return;
    }
    const Vector2 from = striking ? StrikerSwipeStart(*cam, data) : ScreenCentre();
    Begin(from, from + scripted->move * toPixels, scripted->seconds);
    if (striking) {
      ++swipes_;
    } else {
      kept_ = true;
      ++keeperSwipes_;
    }
    return;
  }
  if (striking && data.gameType == Rerora::GameType::Targets) {
    // A race is won on the targets: the player aims at one.
    if (const std::optional<Vector3> aim = RaceAim()) {
      if (const std::optional<Vector2> end = SwipeEndFor(*cam, data, *aim)) {
        Begin(StrikerSwipeStart(*cam, data), *end, 0.15f);
        ++swipes_;
        ++aimedShots_;
        return;
      }
    }
  }
  if (striking) {
    const Vector2 from = StrikerSwipeStart(*cam, data);
    const float length = Uniform(1.25f, 1.75f) * toPixels;
    const Vector2 to = from + Vector2{Uniform(-0.22f, 0.22f) * length, length};
    Begin(from, to, Uniform(0.12f, 0.3f));
    ++swipes_;
    return;
  }
  kept_ = true;
  const Vector2 centre = ScreenCentre();
  const float side = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
  const float length = Uniform(0.8f, 1.6f) * toPixels;
  Begin(centre, centre + Vector2{side * length, Uniform(0.0f, 0.8f) * length}, Uniform(0.08f, 0.16f));
  ++keeperSwipes_;
}

}  // namespace freekick::app
