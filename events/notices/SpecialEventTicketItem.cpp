/*
 * Flies an event ticket onto the screen, holds it until it is released, then sends it off and
 * reports the end. InitPos must come before OnShow, because the ShowTicket routine started there
 * reads the destination and first position. canHide links the routine and Release: it is true
 * during the flight in, which blocks Release, turns false on arrival, and its return to true lets
 * the routine go on. onAnimationFinish runs near the end of the last flight.
 */
#include "events/notices/SpecialEventTicketItem.h"

#include "core/qrt/Easing.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/CameraManager.h"
#include "presentation/camera/CameraShake.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(SpecialEventTicketItem, engine::MonoBehaviour);

namespace {

constexpr float kFloatedClose = 0.06f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kTurnedClose = 1.0f;  // degrees
constexpr float kFinishNear = 0.25f;
constexpr float kLastFlightClose = 0.1f;

void Play(engine::Animation* animation, const char* clip) {
  if (animation != nullptr) animation->Play(clip);
}

void Sound(const char* name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

}  // namespace

void SpecialEventTicketItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("rigid", rigid);
  v.Field("effectAnim", effectAnim);
  v.Field("ticketAnim", ticketAnim);
  v.Field("ticket", ticket);
  v.Field("ticketBack", ticketBack);
}

void SpecialEventTicketItem::InitPos(engine::Transform* dest, engine::Vector3 startDir) {
  destination = dest;
  // startDir is an offset from where the ticket is now, not a point in the world.
  firstPos = transform()->position() + startDir;
  // Set to true so that Release ignores taps until ShowTicket clears it on arrival.
  canHide = true;
}

void SpecialEventTicketItem::OnShow() {
  gameObject()->SetActive(true);
  Play(ticketAnim.get(), "TicketFloating@");
  arrived_ = false;
  finished = false;
  StartRoutine(ShowTicket(engine::Ref<SpecialEventTicketItem>(this)));
  if (const UIData* data = UIData::Get()) {
    const std::shared_ptr<engine::Sprite> icon = data->GetSpecialEventTicketIcon();
    if (ticket) ticket->SetSprite(icon);
    if (ticketBack) ticketBack->SetSprite(icon);
  }
}

// Passes the tap to the open-bag page if that is the active one; the ticket is not released here,
// as that takes a call to Release.
void SpecialEventTicketItem::OnTicketClick() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  if (UIOpenBagPage* bagPage = page != nullptr ? page->GetComponent<UIOpenBagPage>() : nullptr)
    bagPage->Signal_OnTicketItemRelease();
}

void SpecialEventTicketItem::Release(engine::Vector3 towards) {
  // A tap before the ticket has arrived is not taken.
  if (canHide) return;
  canHide = true;
  // Sets the direction of the last flight, which ShowTicket reads once it sees canHide.
  dir = towards;
}

void SpecialEventTicketItem::Spin() {
  if (engine::Rigidbody* body = rigid.get()) {
    body->AddTorque({engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 5.0f),
                     engine::Random::Range(-10.0f, 10.0f)},
                    engine::ForceMode::Impulse);
  }
}

// Takes its own reference because the ticket can be destroyed while the routine is suspended.
// After every wait self is checked before it or the raw transform pointer is used again.
engine::Routine SpecialEventTicketItem::ShowTicket(engine::Ref<SpecialEventTicketItem> self) {
  engine::Transform* t = self->transform();
  self->Spin();
  float remaining = engine::Vector3::Distance(t->position(), self->firstPos);
  while (remaining > kFloatedClose) {
    // Covers a share of the gap left in each frame, so the ticket slows as it nears: a frame of
    // 0.02 seconds covers 8 percent. It would hardly ever land exactly, hence the kFloatedClose
    // limit.
    t->SetPosition(engine::Vector3::Lerp(t->position(), self->firstPos, engine::Mathf::Clamp01(engine::Time::deltaTime() * 4)));
    remaining = engine::Vector3::Distance(t->position(), self->firstPos);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Read once, so a destination that moves during the flight is not followed. With no destination
  // the ticket stays where it is.
  const engine::Vector3 target = self->destination ? self->destination->position() : t->position();
  float elapsed = 0;
  bool arrivalSound = false;
  while (elapsed < kFlightSeconds) {
    elapsed += engine::Time::deltaTime();
    // Elapsed time is capped at the flight's length, so the last step has a share of 1 and lands
    // exactly on the target however long the frame was. Halfway, at 0.5 seconds, the share is
    // 0.25.
    const float e = engine::Mathf::Clamp01(
        QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInQuad, std::min(elapsed, kFlightSeconds), 0, 1, kFlightSeconds));
    t->SetPosition(engine::Vector3::Lerp(t->position(), target, e));
    if (elapsed > 0.4f && !arrivalSound) {
      arrivalSound = true;
      Sound("achievement", 0.7f);
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Stops the spin from the physics body, which would otherwise work against the turn below.
  if (engine::Rigidbody* body = self->rigid.get()) body->SetIsKinematic(true);
  const auto turnTarget = [&self, t] { return self->destination ? self->destination->rotation() : t->rotation(); };
  float angle = engine::Quaternion::Angle(t->rotation(), turnTarget());
  Play(self->effectAnim.get(), "event_ticket_glow");
  // From here a tap counts, even while the ticket is still turning; the turn loop then ends early.
  self->canHide = false;
  self->arrived_ = true;
  while (angle > kTurnedClose && !self->canHide) {
    t->SetRotation(engine::Quaternion::Lerp(t->rotation(), turnTarget(), engine::Time::deltaTime() * 4));
    angle = engine::Quaternion::Angle(t->rotation(), turnTarget());
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  Play(self->effectAnim.get(), "event_ticket_glow_end");
  while (!self->canHide) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  Play(self->ticketAnim.get(), "TicketTap@");
  Sound("menu_winner_opponent", 1.0f);
  Sound("menu_panel", 1.0f);
  if (auto* cameras = Rerora::Cameras::CameraManager::Instance()) {
    if (CameraShake* shake = cameras->shake.get()) shake->RandomShake(0.016f, 5.0f, 0.33f);
  }
  co_await engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  // The body must leave the kinematic state before Spin, or the torque would have no effect.
  if (engine::Rigidbody* body = self->rigid.get()) body->SetIsKinematic(false);
  self->Spin();
  const engine::Vector3 from = t->position();
  const engine::Vector3 end{from.x + self->dir.x * 0.7f, from.y + self->dir.y * 0.7f, from.z};
  float distance = 0;
  // Runs at least once, so the finish callback is still reached when dir is zero and the ticket is
  // already at its end point.
  do {
    t->SetPosition(engine::Vector3::Lerp(t->position(), end, engine::Mathf::Clamp01(engine::Time::deltaTime() * 2)));
    distance = engine::Vector3::Distance(t->position(), end);
    // kFinishNear is larger than kLastFlightClose, so the callback runs before the loop can end,
    // while the ticket is still moving.
    if (distance < kFinishNear && self->onAnimationFinish) {
      self->finished = true;
      // Moved out and cleared before the call, so it runs once even though later frames are also
      // near, and the callback may set a new one.
      std::function<void()> done = std::move(self->onAnimationFinish);
      self->onAnimationFinish = nullptr;
      done();
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  } while (distance > kLastFlightClose);
}
