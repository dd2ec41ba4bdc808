/*
 * Keeps the bar in step with CareerManager by polling it. While the bar is enabled, UpdateHealth
 * swaps the finite and infinite layouts when the mode changes, refreshes the timer texts about
 * once a second, and compares healthPrev with the current health to animate each dot that changed.
 * SetupHealthStatus rebuilds and fills the dots without a refill or loss animation and leaves
 * healthPrev alone, so a difference is still animated on the next update unless Reset is called
 * first.
 */
#include "career/panels/CareerHealthBarHandler.h"

#include <algorithm>
#include <cmath>

#include "career/core/CareerManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "platform/TimeSpan.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/widgets/ImageFillerAnimatorScript.h"

ENGINE_REGISTER_TYPE(HealthBarDotHandler, engine::Component);
ENGINE_REGISTER_TYPE(CareerHealthBarHandler, engine::Component);

namespace {

// Puts the number in place of the first '$' only: "$ min" with "05" gives "05 min". A text without
// a '$' comes back unchanged.
std::string WithNumber(const char* key, const std::string& number) {
  std::string text = LocalizationManager::Localized(key);
  const size_t at = text.find('$');
  if (at != std::string::npos) text.replace(at, 1, number);
  return text;
}

// Expects a value of zero or more: 7 gives "07", 12 gives "12".
std::string TwoDigits(int32_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

}  // namespace

// ---- one dot ----

void HealthBarDotHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("imageFiller", imageFiller);
  visitor.Field("myAnimator", myAnimator);
}

void HealthBarDotHandler::Fetch() {
  // References wired in the scene win; the search only fills those that are missing. Each public
  // state change calls this first, so a dot works as soon as it is instantiated.
  if (!imageFiller) imageFiller = gameObject()->GetComponentInChildren<ImageFillerAnimatorScript>(true);
  if (!myAnimator) myAnimator = gameObject()->GetComponent<engine::Animator>();
}

void HealthBarDotHandler::PlayState(const char* state) {
  // Recorded even when there is no animator, so it tells what was asked for, not what is playing.
  lastState = state;
  if (engine::Animator* animator = myAnimator.get()) animator->Play(state, 0, 0.0f);
}

void HealthBarDotHandler::SetFull() {
  Fetch();
  if (ImageFillerAnimatorScript* filler = imageFiller.get()) {
    // Both calls get the same value, so the dot is simply full. AnimateFull passes 1 and 0
    // instead, which makes it fill up from empty.
    filler->AnimateFill(1);
    filler->SetFill(1);
  }
  PlayState("Idle");
}

void HealthBarDotHandler::SetEmpty(bool) {
  Fetch();
  if (ImageFillerAnimatorScript* filler = imageFiller.get()) {
    filler->AnimateFill(0);
    filler->SetFill(0);
  }
  PlayState("Idle");
}

void HealthBarDotHandler::AnimateFull() {
  Fetch();
  if (ImageFillerAnimatorScript* filler = imageFiller.get()) {
    filler->AnimateFill(1);
    filler->SetFill(0);
  }
  PlayState("Refill");
}

void HealthBarDotHandler::AnimateEmpty(bool) {
  Fetch();
  PlayState("Lose");
  // Only the state change happens at once; the fill follows in the routine.
  StartRoutine(DrainLater(engine::Ref<HealthBarDotHandler>(this)));
}

// Static, with the reference held by value, because the dot can be destroyed during the wait, for
// example when InitializeDotsBar rebuilds the bar. The check after the wait then ends the routine
// before it touches the dot.
engine::Routine HealthBarDotHandler::DrainLater(engine::Ref<HealthBarDotHandler> self) {
  co_await engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  if (ImageFillerAnimatorScript* filler = self->imageFiller.get()) {
    filler->AnimateFill(0);
    filler->SetFill(1);
  }
}

// ---- the bar ----

void CareerHealthBarHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("Infinite", Infinite);
  visitor.Field("Finite", Finite);
  visitor.Field("InfiniteMatchesText", InfiniteMatchesText);
  visitor.Field("InfiniteMatchesTimerText", InfiniteMatchesTimerText);
  visitor.Field("lifesHolder", lifesHolder);
  visitor.Field("plusButton", plusButton);
  visitor.Field("lifeGO", lifeGO);
  visitor.Field("refillTextWrapper", refillTextWrapper);
  visitor.Field("tfRefillTimer", tfRefillTimer);
  visitor.Field("refillTextLayoutElement", refillTextLayoutElement);
  visitor.Field("infiniteMatchesRoot", infiniteMatchesRoot);
}

const engine::MessageTable& CareerHealthBarHandler::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnBuyChancesRelease", &CareerHealthBarHandler::Signal_OnBuyChancesRelease),
  });
  return table;
}

void CareerHealthBarHandler::Start() {
  const CareerManager* career = CareerManager::Instance();
  infiniteMatchesActive = career != nullptr && career->IsInfiniteMatchesActive();
  SetupHealthStatus(infiniteMatchesActive);
  // Stays hidden unless EnableHealthUpdate(true) was called before Start.
  if (!enableHealthUpdate) gameObject()->SetActive(false);
  started = true;
}

void CareerHealthBarHandler::OnEnable() {
  // The first enable comes before Start, which does the same set-up, so skipping it avoids
  // building the dots twice. Later enables refresh the bar, because it does not update while
  // inactive.
  if (!started) return;
  const CareerManager* career = CareerManager::Instance();
  infiniteMatchesActive = career != nullptr && career->IsInfiniteMatchesActive();
  SetupHealthStatus(infiniteMatchesActive);
}

void CareerHealthBarHandler::Attach(engine::Transform* parent, engine::Vector3 offset) {
  if (parent == nullptr) return;
  transform()->SetParent(parent, true);
  // Set after the change of parent, so the offset is measured from the new anchor.
  transform()->SetLocalPosition(offset);
}

void CareerHealthBarHandler::EnableHealthUpdate(bool value) {
  // Set before the activation, because Start reads this flag and would hide the bar again if it
  // were still false.
  enableHealthUpdate = value;
  gameObject()->SetActive(value);
}

void CareerHealthBarHandler::Reset() {
  const CareerManager* career = CareerManager::Instance();
  // Takes the current health as already shown, so no loss or refill is animated for changes up to
  // now.
  healthPrev = career != nullptr ? career->Health : 0;
}

void CareerHealthBarHandler::OnCareerStatusUpdateReceived(const protocol::career_status_data& data) {
  // The career manager stamps and keeps the status itself as it arrives.
  if (CareerManager* career = CareerManager::Instance()) career->CareerStatusUpdateReceived(data);
}

void CareerHealthBarHandler::Signal_OnBuyChancesRelease() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  const CareerManager* career = CareerManager::Instance();
  // With infinite matches running there is nothing to refill: the click sounds, but no panel
  // opens.
  if (career != nullptr && career->IsInfiniteMatchesActive()) return;
  UIRoot::ShowCareerRefillPanel(false);
}

void CareerHealthBarHandler::SetupHealthStatus(bool active) {
  if (engine::GameObject* go = Infinite.get()) go->SetActive(active);
  if (engine::GameObject* go = infiniteMatchesRoot.get()) go->SetActive(active);
  if (engine::GameObject* go = Finite.get()) go->SetActive(!active);
  const CareerManager* career = CareerManager::Instance();
  // The dots must exist before SetupDotsBar fills them, since it only walks barDots.
  InitializeDotsBar(career != nullptr ? career->MaxHealth : 0);
  SetupDotsBar(career != nullptr ? career->Health : 0);
}

void CareerHealthBarHandler::InitializeDotsBar(int32_t maxLifes) {
  // With maxDots at 8, a maximum of 10 lives gives 8 dots and a warning. A health of 9 then fills
  // all 8.
  if (maxLifes > maxDots) {
    engine::Debug::LogWarning("[Career] " + std::to_string(maxLifes) + " lives asked for; the bar shows " +
                              std::to_string(maxDots));
    maxLifes = maxDots;
  }
  maxLifes = std::max(maxLifes, 0);
  // Sized before any dot is made, so the entries stay empty references if the template or the
  // holder is missing. Code that reads barDots therefore checks each entry for null.
  barDots.assign(static_cast<size_t>(maxLifes), {});
  for (auto& dot : livesList) {
    // Destroyed at once, so the old dots are out of the holder before the new ones get their
    // sibling indices.
    if (engine::GameObject* go = dot.get()) engine::Object::DestroyImmediate(go);
  }
  livesList.clear();
  std::shared_ptr<engine::Template> source = lifeGO.empty() ? nullptr : engine::Template::Load(lifeGO);
  engine::Transform* holder = lifesHolder.get();
  for (int32_t i = 0; source && holder != nullptr && i < maxLifes; ++i) {
    engine::GameObject* go = engine::Instantiate(source, holder->gameObject());
    if (go == nullptr) break;
    go->transform()->SetSiblingIndex(i);
    go->SetName("Life" + std::to_string(i + 1));
    // Exactly five lives get smaller, narrower dots; any other number keeps the template's size.
    if (maxLifes == 5) {
      go->transform()->SetLocalScale({0.9f, 0.9f, 0});
      if (auto* element = go->GetComponent<engine::ui::LayoutElement>()) element->SetMinWidth(13);
    }
    go->SetActive(true);
    livesList.emplace_back(go);
    barDots[static_cast<size_t>(i)] = go->GetComponent<HealthBarDotHandler>();
  }
  const CareerManager* career = CareerManager::Instance();
  // Reads the career's maximum rather than the capped argument. Above three lives the text and the
  // plus button give up width to the dots.
  const bool many = career != nullptr && career->MaxHealth > 3;
  if (engine::ui::LayoutElement* element = refillTextLayoutElement.get()) element->SetMinWidth(many ? 60.0f : 80.0f);
  if (engine::ui::LayoutElement* element = plusButton.get()) element->SetMinWidth(many ? 35.0f : 40.0f);
}

void CareerHealthBarHandler::SetupDotsBar(int32_t activeN) {
  for (size_t i = 0; i < barDots.size(); ++i) {
    HealthBarDotHandler* dot = barDots[i].get();
    if (dot == nullptr) continue;
    // With 5 dots and a health of 3, dots 0 to 2 are full and dots 3 and 4 are empty.
    if (static_cast<int32_t>(i) < activeN)
      dot->SetFull();
    else
      dot->SetEmpty(false);
  }
}

void CareerHealthBarHandler::StartLifeLostFx(int32_t idx) {
  // Lives beyond the last dot are ignored: with 8 dots, losing the ninth life passes index 8 and
  // does nothing.
  if (idx < 0 || idx >= static_cast<int32_t>(barDots.size())) return;
  if (HealthBarDotHandler* dot = barDots[static_cast<size_t>(idx)].get()) dot->AnimateEmpty(true);
  for (size_t k = static_cast<size_t>(idx) + 1; k < barDots.size(); ++k)
    if (HealthBarDotHandler* later = barDots[k].get()) later->EventuallyRemoveStopwatch();
}

void CareerHealthBarHandler::StartLifeRefillFx(int32_t idx) {
  if (idx < 0 || idx >= static_cast<int32_t>(barDots.size())) return;
  if (HealthBarDotHandler* dot = barDots[static_cast<size_t>(idx)].get()) dot->AnimateFull();
  if (static_cast<size_t>(idx) + 1 < barDots.size())
    if (HealthBarDotHandler* next = barDots[static_cast<size_t>(idx) + 1].get()) next->EventuallyShowStopwatch();
}

void CareerHealthBarHandler::ShowRefillTimer() {
  if (engine::GameObject* go = refillTextWrapper.get(); go != nullptr && !go->activeSelf()) go->SetActive(true);
}

void CareerHealthBarHandler::HideRefillTimer() {
  if (engine::GameObject* go = refillTextWrapper.get(); go != nullptr && go->activeSelf()) go->SetActive(false);
}

std::string CareerHealthBarHandler::GetTimeToNextLifeString(const platform::TimeSpan& span) {
  // Shows the two largest units: 3725 seconds give 1 hour and "02" minutes, 125 seconds give "02"
  // minutes and "05" seconds, and 9 seconds give just "09" seconds.
  const int32_t h = span.Hours(), m = span.Minutes(), s = span.Seconds();
  if (h >= 1) return WithNumber("time_hour_text", std::to_string(h)) + " " + WithNumber("time_minute_single_text", TwoDigits(m)) + " ";
  if (m >= 1) return WithNumber("time_minute_single_text", TwoDigits(m)) + " " + WithNumber("time_second_single_text", TwoDigits(s));
  return WithNumber("time_second_single_text", TwoDigits(s));
}

void CareerHealthBarHandler::RequestStatusOnce() {
  // UpdateHealth comes here again every second while a timer is run out; the flag limits that to
  // one request until a running countdown clears it.
  if (careerRefillLifeRequested) return;
  careerRefillLifeRequested = true;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendCareerStatusRequest();
}

void CareerHealthBarHandler::Update() {
  if (enableHealthUpdate) UpdateHealth();
}

void CareerHealthBarHandler::UpdateHealth() {
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  const float now = TimeManager::time();
  const bool active = career->IsInfiniteMatchesActive();
  if (active != infiniteMatchesActive) {
    infiniteMatchesActive = active;
    SetupHealthStatus(active);
    // Backdated so that the one-second check below passes in this same frame and the new layout
    // does not show old texts.
    careerUpdateTimer = now - 10.0f;
  }
  // Throttles the texts only. The field starts at -1, so the first refresh comes as soon as the
  // clock is above zero.
  if (now - careerUpdateTimer > 1.0f) {
    careerUpdateTimer = now;
    if (career->IsInfiniteMatchesActive()) {
      const double left = career->CareerInfiniteMatchesElapsedTime();
      engine::ui::Text* label = InfiniteMatchesText.get();
      engine::ui::Text* timer = InfiniteMatchesTimerText.get();
      // Endless matches have no end to count down to, so both texts are blank and the server is
      // not asked.
      if (career->IsEndlessInfiniteMatchesActive()) {
        if (label != nullptr) label->SetText("");
        if (timer != nullptr) timer->SetText("");
      } else if (left >= 0) {
        // A running period is a fresh status: its run-out may ask again, even
        // with full lives, when no next-life countdown ever clears the flag.
        careerRefillLifeRequested = false;
        std::string text = LocalizationManager::Localized("career_infinite_matches_timer");
        // The time has a label of its own, so the '$' placeholder is removed instead of filled.
        text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
        if (label != nullptr) label->SetText(text);
        if (timer != nullptr) timer->SetText(UIRoot::SecondsToTimeString(static_cast<float>(left)));
      } else {
        if (label != nullptr) label->SetText("");
        if (timer != nullptr) timer->SetText("");
        // The mode is still active but its time is below zero, so the local status is out of date
        // and the server has to settle it.
        RequestStatusOnce();
      }
    } else {
      const double remaining = career->NextFreeLifeRemainingTime();
      if (remaining >= 0) {
        // A running countdown allows one new request when it runs out.
        careerRefillLifeRequested = false;
        ShowRefillTimer();
        // Whole seconds only: 59.8 is shown as 59.
        const platform::TimeSpan span = platform::TimeSpan::FromSeconds(std::floor(remaining));
        // Above three lives the text field is narrower, 60 against 80, and gets its own format.
        const std::string text = career->MaxHealth > 3 ? GetTimeToNextLifeString(span)
                                                       : GameManager::GetLimitedTimeString(span, 2, true, false, false, false);
        if (engine::ui::Text* timer = tfRefillTimer.get()) timer->SetText(text);
      } else {
        HideRefillTimer();
        // No countdown is normal with full lives. With 2 of 3 lives it means the wait is over but
        // the new life is not known here yet.
        if (career->Health < career->MaxHealth) RequestStatusOnce();
      }
    }
  }
  // Outside the one-second block, so a change is animated on the next update. During infinite
  // matches healthPrev keeps its old value, and the difference is played once they end.
  if (!infiniteMatchesActive && healthPrev != career->Health) {
    if (career->Health < healthPrev) {
      // Dots go from the right: from 3 lives to 1, k is 2 and then 1. A refill from 1 to 3 runs
      // upwards through 1 and 2.
      for (int32_t k = healthPrev - 1; k >= career->Health; --k) StartLifeLostFx(k);
    } else {
      for (int32_t k = healthPrev; k < career->Health; ++k) StartLifeRefillFx(k);
    }
    healthPrev = career->Health;
  }
}
