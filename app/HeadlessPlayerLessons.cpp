// The headless player's first session: the guided chain's lessons, matches
// and lobby steps, played through the engine's input as a finger would.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersScroller.h"
#include "engine/Object.h"
#include "lobby/UIMainPage.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match_ui/tutorial/GoalkeepingTutorial.h"
#include "match_ui/tutorial/InGameTutorial.h"
#include "controller/TutorialManager.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "minigames/TargetBase.h"
#include "minigames/TargetsManager.h"
#include "presentation/CameraManager.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int32_t kTapFinger = 1;
// Seconds a player takes to read a lesson's text before reacting.
constexpr float kReadingTime = 0.6f;
constexpr int32_t kTierTapsBeforeGivingUp = 5;

engine::Camera* LessonCamera(Rerora::GameplayManagerStateData& data) {
  if (data.cameraManager)
    if (auto* cam = data.cameraManager->GetComponentInChildren<engine::Camera>(true)) return cam;
  return engine::Camera::main();
}

Vector2 ScreenOf(engine::Camera& cam, const Vector3& world) {
  const Vector3 p = cam.WorldToScreenPoint(world);
  return Vector2{p.x, p.y};
}

}  // namespace

bool HeadlessPlayer::TapObject(engine::GameObject* go, const std::string& what) {
  if (go == nullptr || !go->activeInHierarchy()) return false;
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(go);
  if (rect == nullptr) return false;
  const Vector2 at = rect->screenRect().center();
  const auto hits = engine::ui::EventSystem::RaycastAll(at);
  if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(go->transform())) return false;
  engine::Input::InjectTouchBegin(kTapFinger, at);
  tapHeld_ = true;
  Record("tutorial: tap " + what);
  return true;
}

bool HeadlessPlayer::ReleaseHeldTap() {
  if (!tapHeld_) return false;
  engine::Input::InjectTouchEnd(kTapFinger);
  tapHeld_ = false;
  return true;
}

bool HeadlessPlayer::LobbyHandedBack() {
  const HeadlessPlayer* player = Instance();
  if (player == nullptr) return true;
  // A new player's wheel and free-cash visits, and a promotion popup waiting for the free lobby,
  // come first: the lobby's tour would take their pages away.
  return LessonsHandedBack() && (player->mode != Mode::Lessons || (player->WheelVisited() && player->FreeCashVisited() &&
                                                                    player->PromoPopupsSettled()));
}

bool HeadlessPlayer::LessonsHandedBack() {
  const HeadlessPlayer* player = Instance();
  if (player == nullptr) return true;
  const ServerConnection* connection = ServerConnection::Instance();
  // Before the session the tutorial's progress is not known yet.
  if (connection == nullptr || !connection->SessionStateArrived()) return false;
  if (!TutorialManager::IsInTutorial()) return true;
  // The free-kicks popup also hands over to that state: only once the free-kick match is played.
  return !player->tutorialMatch_ && TutorialManager::IsInState("BeforeTimedBagsTutorial") &&
         TutorialManager::GetStateDone("MatchWithBotFreeKicks") && UIManager::ActivePageName() == "MainPage" &&
         !UIMainPage::BagToTap();
}

void HeadlessPlayer::ResetMatch() {
  swipe_.reset();
  waitBeforeSwipe_ = -1;
  started_ = matchRunning_ = done_ = kept_ = online_ = false;
  strikerTurns_ = keeperTurns_ = extraTimes_ = swipes_ = aimedShots_ = keeperSwipes_ = shots_ = dives_ = 0;
  lastPlayerState_ = -1;
  lastStrikerTurn_ = -1;
  skipping_ = ballWasComing_ = quitSent_ = false;
  lastRemaining_ = -1;
  rewardWait_ = 0;
  rewardShownAt_ = -1;
  rewardSeen_ = rewardReported_ = rewardLeft_ = rewardOver_ = false;
  result_.clear();
  for (size_t side = 0; side < 2; ++side) {
    kickClips_[side].clear();
    clipSeen_[side] = {};
  }
}

void HeadlessPlayer::FollowTutorialSteps() {
  if (!TutorialManager::IsInTutorial()) return;
  const std::string step =
      TutorialManager::GetTutorialStateType() + " " + std::to_string(TutorialManager::GetTutorialStep());
  if (step == lastTutorialStep_) return;
  lastTutorialStep_ = step;
  tutorialSteps_.push_back(step);
  Record("tutorial: " + step);
}

bool HeadlessPlayer::PlayLessons() {
  if (tapHeld_) {
    engine::Input::InjectTouchEnd(kTapFinger);
    tapHeld_ = false;
    return true;
  }
  FollowTutorialSteps();
  // Handed back, the lobby stays the player's: its own match is no lesson's.
  if (lobbyHandedBackLogged_) return false;
  if (tutorialMatch_) {
    // A match the chain started: played like any other, then its reward page left.
    if (!done_) {
      Play();
      return true;
    }
    if (!rewardOver_) {
      TourReward();
      return true;
    }
    tutorialMatch_ = false;
    ResetMatch();
    return true;
  }
  if (tutorialSeen_ && TutorialManager::IsInTutorial() && LobbyHandedBack()) {
    // Waiting for a bag that does not come: the player's own match may start.
    if (!lobbyHandedBackLogged_) {
      lobbyHandedBackLogged_ = true;
      Record("tutorial: the chain waits on the main page for a bag; the lobby is the player's");
    }
    return false;
  }
  // The lesson's bag page is left before the chain counts as over.
  if (BagLesson(TutorialManager::IsInTutorial() ? TutorialManager::GetTutorialStateType() : std::string())) return true;
  if (!TutorialManager::IsInTutorial()) {
    if (tutorialSeen_ && !tutorialOver_) {
      tutorialOver_ = true;
      Record("tutorial: the chain is over, on page " + UIManager::ActivePageName());
    }
    return false;
  }
  tutorialSeen_ = true;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && connection->BotMatchStarted()) {
    tutorialMatch_ = true;
    ++tutorialMatches_;
    tierTaps_ = 0;  // the patience is for one match's tier
    ResetMatch();
    started_ = true;
    Record("tutorial: the chain's bot match " + std::to_string(tutorialMatches_) + " has started");
    Play();
    return true;
  }
  const std::string state = TutorialManager::GetTutorialStateType();
  if (state == "ShootingRaceTutorial") {
    ShootingLesson();
  } else if (state == "GoalkeepingTutorial") {
    KeepingLesson();
  } else {
    LobbyLesson(state);
  }
  return true;
}

// With the lesson's continue button up: reads a moment, then taps it. True while the button is up.
bool HeadlessPlayer::ContinueLesson() {
  UITutorialIngamePage* page = InGameTutorial::LessonPage();
  if (page == nullptr || !page->button || !page->button->gameObject()->activeInHierarchy()) return false;
  lessonWait_ += engine::Time::unscaledDeltaTime();
  if (lessonWait_ >= kReadingTime && TapObject(page->button->gameObject(), "the lesson's continue button")) {
    lessonWait_ = 0;
  }
  return true;
}

void HeadlessPlayer::ShootingLesson() {
  if (swipe_) {
    Advance();
    return;
  }
  if (ContinueLesson()) return;
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  if (gm == nullptr) return;
  Rerora::GameplayManagerStateData& data = gm->GetStateData();
  engine::Camera* cam = LessonCamera(data);
  Rerora::Ball::BallPhysics* ball = data.ballPhysics.get();
  const Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get();
  if (cam == nullptr || ball == nullptr || targets == nullptr) return;
  const bool flying = ball->physicsEnabled;
  lessonBallFlying_ = flying;
  if (flying || !data.playerInputs || !data.playerInputs->inputsEnabled) {
    lessonWait_ = 0;
    return;
  }
  const std::vector<Rerora::Targets::TargetBase*> active = targets->GetActiveTargets();
  if (active.empty()) return;
  lessonWait_ += engine::Time::unscaledDeltaTime();
  if (lessonWait_ < kReadingTime) return;
  lessonWait_ = 0;
  // The welcome privacy page the lesson opens with comes first: Play, as a player would.
  if (engine::GameObject* notice = engine::GameObject::Find("UIPrivacyPolicyPanel");
      notice != nullptr && notice->activeInHierarchy()) {
    engine::Transform* play = notice->transform()->Find("Root/PlayButton");
    // Faded out, it takes no tap: the shot comes next.
    if (play != nullptr && TapObject(play->gameObject(), "Play on the privacy page")) return;
  }
  // From just below the ball towards the target, as the lesson's hand shows it; a
  // wide shot aims as far to the other side. Each try a little firmer.
  const Vector2 ballOnScreen = ScreenOf(*cam, ball->transform()->position());
  const Vector2 from = ballOnScreen + Vector2{0, -40};
  Vector2 aim = ScreenOf(*cam, active.front()->transform()->position());
  const bool wide = lessonShots_ < lessonMisses;
  if (wide) aim = Vector2{2 * ballOnScreen.x - aim.x, aim.y};
  const float toPixels = 1.0f / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
  const int32_t tries = lessonShots_ - std::min(lessonShots_, lessonMisses);
  const float length = 1.0f + 0.15f * static_cast<float>(tries % 5);
  Vector2 move = aim - from;
  move = move * (length * toPixels / std::max(move.magnitude(), 1e-3f));
  Begin(from, from + move, 0.15f);
  ++lessonShots_;
  Record("tutorial: lesson shot " + std::to_string(lessonShots_) + (wide ? " wide of the target" : " at the target"));
}

void HeadlessPlayer::KeepingLesson() {
  if (swipe_) {
    Advance();
    return;
  }
  if (ContinueLesson()) return;
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  auto* lesson = dynamic_cast<GoalkeepingTutorial*>(
      TutorialManager::Get() != nullptr ? TutorialManager::Get()->CurrentTutorialState() : nullptr);
  if (gm == nullptr || lesson == nullptr || !lesson->readyToPlunge) return;
  Rerora::GameplayManagerStateData& data = gm->GetStateData();
  engine::Camera* cam = LessonCamera(data);
  Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = data.goalkeeper.get();
  Rerora::Ball::BallPhysics* ball = data.otherBallPhysics.get();
  if (cam == nullptr || keeper == nullptr || ball == nullptr || !data.goalkeeperInputs ||
      !data.goalkeeperInputs->inputsEnabled)
    return;
  // Once time stands still: an upward flick from low in the middle of the screen,
  // long and turned so that the keeper reaches from its chest to where the ball
  // crosses its plane, as a player does who watches the ball.
  if (!lesson->handShown) return;
  auto onPlane = [&](Vector2 screen) {
    const engine::Ray ray = cam->ScreenPointToRay(Vector3{screen.x, screen.y, 0});
    const float along = Vector3::Dot(keeper->GKPlane.normal, ray.direction());
    return ray.GetPoint(-keeper->GKPlane.GetDistanceToPoint(ray.origin()) / along);
  };
  const Vector3 chest =
      (keeper->GKGraphics ? keeper->GKGraphics->transform() : keeper->transform())->position() + Vector3{0, 1.2f, 0};
  const Vector3 want = (keeper->perfectPlungeTarget - chest).normalized();
  const float reach = (keeper->perfectPlungeTarget - chest).magnitude() /
                      Rerora::Goalkeeper::GoalkeeperBehaviour::kPlungeLengthMultiplier;
  const float pixels = reach / std::max(Rerora::Player::InputUtils::screenToUnits(), 1e-4f);
  const Vector2 from{static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.3f};
  Vector2 to = from;
  float best = -2;
  for (int32_t degree = 45; degree <= 135; ++degree) {
    const float a = static_cast<float>(degree) * 3.14159265f / 180.0f;
    const Vector2 end = from + Vector2{std::cos(a), std::sin(a)} * pixels;
    const float match = Vector3::Dot((onPlane(end) - onPlane(from)).normalized(), want);
    if (match > best) {
      best = match;
      to = end;
    }
  }
  Begin(from, to, 0.066f);
  ++keeperSwipes_;
  Record("tutorial: the keeper's swipe towards the ball");
}

namespace {

engine::GameObject* ShownNamed(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go != nullptr && go->activeInHierarchy() ? go : nullptr;
}

engine::GameObject* ChildOf(engine::GameObject* root, const std::string& path) {
  if (root == nullptr) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t != nullptr && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

}  // namespace

void HeadlessPlayer::LobbyLesson(const std::string& state) {
  lessonWait_ += engine::Time::unscaledDeltaTime();
  if (lessonWait_ < kReadingTime) return;
  // The chain's popups: the free kicks are taken up, the shooting race is left for later.
  if (engine::GameObject* popup = ShownNamed("UIFreeKicksUnlockedPopup")) {
    if (TapObject(ChildOf(popup, "Panel/KeepPlayingButton"), "keep playing on the free-kicks popup")) lessonWait_ = 0;
    return;
  }
  if (engine::GameObject* popup = ShownNamed("ShootingRaceUnlockedPopup")) {
    if (TapObject(ChildOf(popup, "Panel/QuitButton"), "close on the shooting-race popup")) lessonWait_ = 0;
    return;
  }
  const std::string page = UIManager::ActivePageName();
  const bool wantsMatch = state == "FreeKicksTutorialMain" ||
                          (state == "WaitForSecondMatchTutorial" && TutorialManager::GetTutorialStep() != 1);
  if (!wantsMatch) return;
  // The free-kick tier, as the main page's pointer shows it.
  if (page == "MainPage") {
    if (TapObject(ShownNamed("BtFreeKicks"), "the free kicks on the main page")) lessonWait_ = 0;
    return;
  }
  if (page == "TiersPage") {
    const UITiersScroller* scroller = engine::FindObjectOfType<UITiersScroller>();
    UITierItem* card = scroller != nullptr ? scroller->CurrentCard() : nullptr;
    if (card == nullptr || card->GetTierData() == nullptr) return;
    // A tier that is not ready on the device takes no match; the player gives up after a few tries.
    if (tierTaps_ >= kTierTapsBeforeGivingUp) return;
    engine::Transform* play = card->transform()->Find("Inner/PlayButton");
    if (play != nullptr && TapObject(play->gameObject(), "play on tier " + std::to_string(card->GetTierData()->id))) {
      lessonWait_ = 0;
      if (++tierTaps_ == kTierTapsBeforeGivingUp)
        GiveUp("first session", "tutorial: tier " + std::to_string(card->GetTierData()->id) + " starts no match; the player stops here");
    }
  }
}

}  // namespace freekick::app
