/*
 * Plays the reveal of a won bag, from the question mark to its flight to the footer's home button,
 * as one coroutine that OnExecute polls. OnEnter records the start position and the footer's
 * parts, then starts Reveal; the step stays Running until ResetAllValues clears revealRoutine_.
 * The flags startedAnimation and finishedAnimation tell OnDisable whether a reveal was cut short
 * and needs undoing. The rest of the sequence learns the outcome from the board's showBagDone,
 * which is written on arrival, on a reset and when there is no bag.
 */
#include "rewards/steps/ShowBag.h"

#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "match/chat/UIChatMenu.h"
#include "rewards/TimedBagManager.h"
#include "rewards/steps/RewardSteps.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(ShowBag, Quillon::BehaviourTree::BehaviourNode);

// One set of hooks for all ShowBag steps; footerHomeButton may be unbound, and OnEnter tests it
// before calling.
ShowBag::Hooks& ShowBag::hooks() {
  static Hooks h;
  return h;
}

using Quillon::BehaviourTree::NodeStatus;
using BagCategory = BagData::BagCategory;

namespace {
// Transparent black, so a blend towards white brightens as well as fades in: halfway gives 0.5 in
// all four channels.
const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void SetColor(engine::ui::Image* image, engine::Color color) {
  if (image != nullptr) image->SetColor(color);
}
void SetScale(engine::Component* component, float scale) {
  if (component != nullptr) component->transform()->SetLocalScale({scale, scale, scale});
}
void SetAlpha(engine::ui::CanvasGroup* group, float alpha) {
  if (group != nullptr) group->SetAlpha(alpha);
}
engine::GameObject* ObjectOf(engine::Component* component) {
  return component != nullptr ? component->gameObject() : nullptr;
}
}  // namespace

void ShowBag::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("timedBagAnimParent", timedBagAnimParent);
  visitor.Field("timedBagAnimPlaceholder", timedBagAnimPlaceholder);
  visitor.Field("timedBagAnimIcon", timedBagAnimIcon);
  visitor.Field("timedBagAnimShadow", timedBagAnimShadow);
  visitor.Field("timedBagAnimTextParent", timedBagAnimTextParent);
  visitor.Field("timedBagAnimBg", timedBagAnimBg);
  visitor.Field("timedBagsParticles", timedBagsParticles);
  visitor.Field("commonBagParticle", commonBagParticle);
  visitor.Field("premiumBagParticle", premiumBagParticle);
  visitor.Field("vipBagParticle", vipBagParticle);
  visitor.Field("chatMenu", chatMenu);
  visitor.Field("timedBagMovementCurve", timedBagMovementCurve);
  visitor.Field("timedBagScaleCurve", timedBagScaleCurve);
  visitor.Field("bagIconSpawnPos", bagIconSpawnPos);
  visitor.Field("before", before);
}

void ShowBag::OnEnter(const Quillon::BehaviourTree::Value&) {
  isExecuting = true;
  // Reveal dereferences the manager, the bag and its data without testing them, so all three are
  // checked here.
  const TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr || !bags->lastBagWon || !bags->lastBagWon->data) {
    // Nothing to reveal: the selector sends a match without a bag elsewhere,
    // and a graph that still comes here just goes on.
    Blackboard()->WriteProperty("showBagDone", true);
    return;
  }
  if (bagIconSpawnPos) timedBagInitialPos = bagIconSpawnPos->position();
  // Dropped first, so that an entry without a footer does not fly to the button found on an
  // earlier one.
  timedBagFinalGlow.Reset();
  timedBagFinalIcon.Reset();
  timedBagFinalPositionPlaceholder.Reset();
  if (const auto& footer = hooks().footerHomeButton) {
    const HomeButton home = footer();
    if (home.glow != nullptr) timedBagFinalGlow = home.glow->GetComponent<engine::ui::CanvasGroup>();
    if (home.icon != nullptr) {
      timedBagFinalIcon = home.icon->GetComponent<engine::ui::Image>();
      timedBagFinalPositionPlaceholder = home.icon->transform();
    }
  }
  revealRoutine_ = StartRoutine(Reveal(this));
}

NodeStatus ShowBag::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  // An empty handle means there is nothing left to wait for: either no reveal was started or
  // ResetAllValues has run.
  return revealRoutine_.valid() ? NodeStatus::Running : NodeStatus::Success;
}

void ShowBag::OnDisable() {
  // Only a reveal between its first line and its last needs undoing. The routine is stopped before
  // the values are reset, so that it cannot paint over them afterwards.
  if (startedAnimation && !finishedAnimation) {
    if (revealRoutine_.valid()) StopRoutine(revealRoutine_);
    EndBurst();
    ResetAllValues();
    // The footer outlives the page: a flight cut short must not leave its home button grown and lit.
    PutHomeButtonBack();
  }
  startedAnimation = false;
  finishedAnimation = false;
  BehaviourNode::OnDisable();
}

// Shared by the normal end and by OnDisable. The icon's colour is left alone, since Reveal makes
// it clear before showing it.
void ShowBag::ResetAllValues() {
  SetColor(timedBagAnimBg.get(), kWhite);
  if (timedBagAnimIcon) {
    if (bagIconSpawnPos) timedBagAnimIcon->transform()->SetPosition(bagIconSpawnPos->position());
    SetScale(timedBagAnimIcon.get(), 1.0f);
  }
  SetColor(timedBagAnimShadow.get(), before);
  Reward::Steps::SetActive(timedBagAnimPlaceholder.get(), true);
  Reward::Steps::SetActive(ObjectOf(timedBagAnimParent.get()), false);
  // After an early cut this can be the first write of showBagDone; after a full flight it repeats
  // the one made on arrival.
  if (Quillon::BehaviourTree::BlackBoard* board = Blackboard()) board->WriteProperty("showBagDone", true);
  // This is what lets OnExecute report Success, so it belongs at the end of the clean-up.
  revealRoutine_ = {};
}

void ShowBag::PutHomeButtonBack() {
  // The flag is set from the flight set-up until the button is back at rest, so a cut before the
  // flight leaves the footer untouched.
  if (!homeButtonTouched_) return;
  homeButtonTouched_ = false;
  SetAlpha(timedBagFinalGlow.get(), 0.0f);
  SetScale(timedBagFinalIcon.get(), 1.0f);
}

engine::Vector3 ShowBag::FlightTarget() const {
  // Without a footer the bag fades where it stands.
  return timedBagFinalPositionPlaceholder ? timedBagFinalPositionPlaceholder->position() : timedBagInitialPos;
}

void ShowBag::Burst(int32_t category) {
  Reward::Steps::PlaySound("menu_rew_bag_light");
  // Categories other than the three timed ones get the light sound but no particles, because
  // source stays null.
  engine::ParticleSystem* source = nullptr;
  switch (static_cast<BagCategory>(category)) {
    case BagCategory::timedVip:
      source = vipBagParticle.get();
      Reward::Steps::PlaySound("menu_career_crowd");
      Reward::Steps::PlaySound("goal_sound", 0.5f);
      break;
    case BagCategory::timedPremium: source = premiumBagParticle.get(); break;
    case BagCategory::timedCommon: source = commonBagParticle.get(); break;
    default: break;
  }
  if (source == nullptr) return;
  // A copy is played, not the source, so EndBurst can destroy it and the source remains for
  // another burst.
  engine::GameObject* copy = engine::Instantiate(*source->gameObject(), timedBagsParticles ? timedBagsParticles->gameObject() : nullptr);
  if (copy == nullptr) return;
  copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  copy->transform()->SetLocalRotation(engine::Quaternion::identity());
  Reward::Steps::SetActive(copy, true);
  thisBagParticle = copy->GetComponent<engine::ParticleSystem>();
  // The burst plays only while the page's chat button shows.
  const bool chatShown = chatMenu && chatMenu->showButton && chatMenu->showButton->activeInHierarchy();
  if (!thisBagParticle) return;
  if (chatShown) {
    thisBagParticle->Play();
  } else {
    thisBagParticle->Stop();  // a copy that plays on its own activation stays still
  }
}

void ShowBag::EndBurst() {
  // Returns when Burst made no copy. The Reset below makes a later call, such as OnDisable's after
  // step 5, return here as well.
  if (!thisBagParticle) return;
  thisBagParticle->Stop();
  GameUtils::DestroyChildrenRecursive(thisBagParticle->transform(), true);
  engine::Object::Destroy(thisBagParticle->gameObject());
  thisBagParticle.Reset();
}

// The step can be destroyed while the coroutine is suspended, so self is tested after every
// co_await before a member is touched. Any wait added here needs the same test.
engine::Routine ShowBag::Reveal(engine::Ref<ShowBag> self) {
  // Holds the bag for the whole reveal, even if lastBagWon changes meanwhile.
  const std::shared_ptr<TimedBag> bag = TimedBagManager::Instance()->lastBagWon;
  const auto category = static_cast<int32_t>(bag->data->Category);
  Quillon::BehaviourTree::BlackBoard* board = self->Blackboard();

  // 1. The question mark.
  self->startedAnimation = true;
  if (self->timedBagAnimIcon) self->timedBagAnimIcon->transform()->SetPosition(self->timedBagInitialPos);
  Reward::Steps::PlaySound("menu_rew_questionmark_bag");
  // Both reads raise BlackBoardError on a missing key, but levelUpComplete is read only if levelUp
  // is true.
  const bool levelledUp = Reward::Steps::ReadBool(board, "levelUp") && Reward::Steps::ReadBool(board, "levelUpComplete");
  co_await engine::WaitForSeconds{levelledUp ? kFirstWaitAfterLevelUp : kFirstWait};
  if (!self) co_return;

  // 2. The panel fades in.
  if (self->timedBagAnimIcon) {
    if (UIData* data = UIData::Get()) self->timedBagAnimIcon->SetSprite(data->GetBagSprite(static_cast<BagCategory>(category)));
  }
  Reward::Steps::SetActive(self->timedBagAnimPlaceholder.get(), true);
  Reward::Steps::SetActive(ObjectOf(self->timedBagAnimParent.get()), true);
  Reward::Steps::SetActive(ObjectOf(self->timedBagAnimIcon.get()), false);
  Reward::Steps::SetActive(ObjectOf(self->timedBagAnimShadow.get()), false);
  SetColor(self->timedBagAnimIcon.get(), kClear);
  if (self->timedBagAnimTextParent) self->timedBagAnimTextParent->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  // Each fade lowers t before it paints, so its last frame paints the end.
  SetAlpha(self->timedBagAnimParent.get(), 0.0f);
  for (float t = kPanelFade; t >= 0.0f;) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    t -= TimeManager::deltaTime();
    SetAlpha(self->timedBagAnimParent.get(), engine::Mathf::Clamp01(1.0f - t / kPanelFade));
  }
  // The finished panel stays as long again as its fade is set to take before the icon comes.
  co_await engine::WaitForSeconds{kPanelFade};
  if (!self) co_return;

  // 3. The icon fades in.
  if (self->timedBagAnimIcon) {
    if (auto* animation = self->timedBagAnimIcon->GetComponent<engine::Animation>()) animation->Play();
  }
  Reward::Steps::SetActive(ObjectOf(self->timedBagAnimIcon.get()), true);
  Reward::Steps::SetActive(ObjectOf(self->timedBagAnimShadow.get()), true);
  SetColor(self->timedBagAnimIcon.get(), kClear);
  SetColor(self->timedBagAnimShadow.get(), kClear);
  for (float t = kIconFade; t >= 0.0f;) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    t -= TimeManager::deltaTime();
    const float k = engine::Mathf::Clamp01(1.0f - t / kIconFade);
    SetColor(self->timedBagAnimIcon.get(), engine::Color::Lerp(kClear, kWhite, k));
    SetColor(self->timedBagAnimShadow.get(), engine::Color::Lerp(kClear, self->before, k));
  }

  // 4. The burst.
  if (self->timedBagAnimTextParent) self->timedBagAnimTextParent->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  Reward::Steps::SetActive(self->timedBagAnimPlaceholder.get(), false);
  self->Burst(category);
  co_await engine::WaitForSeconds{kBurst};
  if (!self) co_return;

  // 5. The shadow fades out.
  self->EndBurst();
  for (float t = kShadowFade; t >= 0.0f;) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    t -= TimeManager::deltaTime();
    SetColor(self->timedBagAnimShadow.get(),
             engine::Color::Lerp(self->before, kClear, engine::Mathf::Clamp01(1.0f - t / kShadowFade)));
  }

  // 6. Flight set-up.
  if (self->timedBagAnimTextParent) self->timedBagAnimTextParent->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
  // Set before the first change to the button, so a cut at any later frame of the flight puts it
  // back.
  self->homeButtonTouched_ = true;
  Reward::Steps::SetActive(ObjectOf(self->timedBagFinalGlow.get()), true);
  SetAlpha(self->timedBagFinalGlow.get(), 0.0f);
  SetScale(self->timedBagFinalIcon.get(), 1.0f);
  constexpr float kGlowFrom = 0.65f * kFlight;
  const engine::Vector3 start = self->timedBagInitialPos;
  Reward::Steps::PlaySound("menu_rew_bag_bounce");

  // 7. Flight.
  for (float t = 0.0f; t < kFlight;) {
    t += TimeManager::deltaTime();
    const float u = t / kFlight;
    // Asked anew each frame, so the bag follows a button that moves. Without a footer the target
    // equals the start and the bag stays put.
    const engine::Vector3 target = self->FlightTarget();
    const float move = self->timedBagMovementCurve.Evaluate(u);
    if (self->timedBagAnimIcon) {
      self->timedBagAnimIcon->transform()->SetPosition(start + (target - start) * move);
      // The curve blends between full size and the end size: 0 gives 1, and 1 gives
      // kFlightEndScale.
      SetScale(self->timedBagAnimIcon.get(), 1.0f + (kFlightEndScale - 1.0f) * self->timedBagScaleCurve.Evaluate(u));
    }
    // Uses a divisor of its own: t = 0.6 reads the curve at 0.5, whatever kFlight is.
    SetColor(self->timedBagAnimBg.get(), engine::Color::Lerp(kWhite, kClear, self->timedBagMovementCurve.Evaluate(t / 1.2f)));
    if (t >= kGlowFrom) {
      // Rises from 0 to 1 over the last 35 percent of the flight: at t = 0.825 * kFlight it is
      // 0.175 / 0.35 = 0.5, so the button is half grown and the bag half faded.
      const float g = engine::Mathf::Clamp01((t - kGlowFrom) / (kFlight - kGlowFrom));
      SetScale(self->timedBagFinalIcon.get(), engine::Mathf::Lerp(1.0f, kHomeIconGrownScale, g));
      SetAlpha(self->timedBagFinalGlow.get(), g);
      SetColor(self->timedBagAnimIcon.get(), engine::Color::Lerp(kWhite, kClear, g));
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }

  // 8. Arrival.
  Reward::Steps::PlaySound("menu_rew_bag_house");
  board = self->Blackboard();
  // Written before the settle, so anything watching the board can go on while this step is still
  // Running.
  if (board != nullptr) board->WriteProperty("showBagDone", true);

  // 9. Settle.
  for (float t = 0.0f; t < kSettle;) {
    t += TimeManager::deltaTime();
    SetAlpha(self->timedBagFinalGlow.get(), engine::Mathf::Clamp01(1.0f - t / kSettle));
    SetScale(self->timedBagFinalIcon.get(), engine::Mathf::Lerp(kHomeIconGrownScale, 1.0f, t / kSettle));
    co_await engine::NextFrame{};
    if (!self) co_return;
  }

  // 10. Rest.
  self->homeButtonTouched_ = false;
  self->ResetAllValues();
  // Tells OnDisable that there is nothing left to undo.
  self->finishedAnimation = true;
}
