/*
 * Launches coin and cash icons and steers them to the currency bar. SpawnCoins and SpawnCash start
 * a routine that takes icons from a pool one at a time; each icon then moves itself in
 * UICoin::Update and hands itself back through CoinArrived. The pools are made in Awake, so a
 * launch before that yields no icon. Speeds and destination are copied into an icon at launch, so
 * later changes to them leave icons in flight alone. A separate routine, tracked by m_Tween, fades
 * one image at a time.
 */
#include "economy/UICoinsFeedback.h"

#include <algorithm>

#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/GameAudioManager.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(UICoinsFeedback, engine::Component);
ENGINE_REGISTER_ENUM(UICoin::CoinTypes, Coin, Cash);
ENGINE_REGISTER_TYPE(UICoin, engine::Component);

namespace {

// Without an audio manager the burst simply runs silent.
void PlayMoneySound(const char* name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

}  // namespace

void UICoinsFeedback::Awake() {
  Manager<UICoinsFeedback>::Awake();
  // The templates are only patterns for the pools; left active they would run Update and fly off
  // as stray icons themselves.
  if (UICoin* t = coinTemplate.get()) t->gameObject()->SetActive(false);
  if (UICoin* t = cashTemplate.get()) t->gameObject()->SetActive(false);
  // A feedback made without its scene (only for the shared speeds) has no
  // templates and flies nothing.
  if (coinTemplate) m_kCoinsPool = std::make_unique<QueuePool<UICoin>>(coinTemplate.get(), transform(), kPooledAhead);
  if (cashTemplate) m_kCashPool = std::make_unique<QueuePool<UICoin>>(cashTemplate.get(), transform(), kPooledAhead);
  if (engine::GameObject* fx = FeedbackEffect.get()) fx->SetActive(false);
  if (engine::GameObject* fx = FeedbackEffectCash.get()) fx->SetActive(false);
}

// The currency bar writes where its icons are every frame.
Vector3 UICoinsFeedback::CoinsDestination() { return UICurrencyBar::COINS_POS; }

Vector3 UICoinsFeedback::CashDestination() { return UICurrencyBar::CASH_POS; }

void UICoinsFeedback::Restart(engine::GameObject* effect, Vector3 at) {
  if (effect == nullptr) return;
  // Off and on again so that a one-shot effect plays from its start.
  effect->SetActive(false);
  effect->SetActive(true);
  effect->transform()->SetPosition(at);
}

// The cap is applied here, but the effect and sound do not depend on the amount: zero or a
// negative amount still plays both and launches nothing, because the loop in SpawnDelayed never
// runs.
void UICoinsFeedback::SpawnCoins(int32_t iAmount, Vector3 kSpawnPos, float fDelayBetween) {
  Restart(FeedbackEffect.get(), kSpawnPos);
  PlayMoneySound("menu_money_out", 0.65f);
  StartRoutine(SpawnDelayed(std::min(iAmount, kMaxIconsPerBurst), kSpawnPos, fDelayBetween, true));
}

void UICoinsFeedback::SpawnCash(int32_t iAmount, Vector3 kSpawnPos, float fDelayBetween) {
  Restart(FeedbackEffectCash.get(), kSpawnPos);
  PlayMoneySound("menu_money_in", 1.0f);
  StartRoutine(SpawnDelayed(std::min(iAmount, kMaxIconsPerBurst), kSpawnPos, fDelayBetween, false));
}

engine::Routine UICoinsFeedback::SpawnDelayed(int32_t iAmount, Vector3 kSpawnPos, float fDelayBetween, bool bCoin) {
  for (int32_t i = 0; i < iAmount; ++i) {
    if (bCoin) {
      SpawnCoin(kSpawnPos);
    } else {
      SpawnCash(kSpawnPos);
    }
    // The wait comes after each icon, so the first one leaves at once. Ten icons 0.1 s apart leave
    // at 0.0, 0.1 and so on up to 0.9 s.
    co_await engine::WaitForSeconds{fDelayBetween};
  }
}

UICoin* UICoinsFeedback::SpawnCoin(Vector3 kSpawnPos) { return SpawnIcon(m_kCoinsPool.get(), false, kSpawnPos); }

UICoin* UICoinsFeedback::SpawnCash(Vector3 kSpawnPos) { return SpawnIcon(m_kCashPool.get(), true, kSpawnPos); }

// Returns null when the pool is absent or gives no icon, so callers of SpawnCoin and SpawnCash
// must check the result.
UICoin* UICoinsFeedback::SpawnIcon(QueuePool<UICoin>* pool, bool cash, Vector3 kSpawnPos) {
  UICoin* icon = pool != nullptr ? pool->GetItemFromPool() : nullptr;
  if (icon == nullptr) return nullptr;
  // Setup has to run on every launch, since a pooled icon still carries the speed, scale and
  // destination of its last flight.
  icon->Setup(cash ? UICoin::CoinTypes::Cash : UICoin::CoinTypes::Coin);
  icon->transform()->SetPosition(kSpawnPos);
  // Both half-widths first, then both offsets: the order of the draws is kept.
  const float sx = engine::Random::Range(CoinPosSpreadMin, CoinPosSpreadMax);
  const float sy = engine::Random::Range(CoinPosSpreadMin, CoinPosSpreadMax);
  // The first draws set how wide the scatter may be, the second pair picks a point within it. With
  // sx = 8 the icon starts between 8 left and 8 right of the spawn point, and no offset exceeds
  // CoinPosSpreadMax.
  const float dx = engine::Random::Range(-sx, sx);
  const float dy = engine::Random::Range(-sy, sy);
  icon->transform()->SetPosition(kSpawnPos + Vector3{dx, dy, 0.0f});
  if (!icon->gameObject()->activeSelf()) icon->gameObject()->SetActive(true);
  return icon;
}

void UICoinsFeedback::CoinArrived(UICoin* pCoinOrCash) {
  if (pCoinOrCash == nullptr) return;
  // The icon's own type picks the pool, so m_Type must not change between launch and arrival or
  // the icon would be released into the other pool.
  QueuePool<UICoin>* pool = pCoinOrCash->IsCash() ? m_kCashPool.get() : m_kCoinsPool.get();
  if (pool != nullptr) {
    pool->ReleaseItem(pCoinOrCash);
  } else {
    pCoinOrCash->gameObject()->SetActive(false);
  }
}

void UICoinsFeedback::CollectedColor(engine::ui::Graphic* pImage) {
  // Stopping the old fade first keeps two routines from pulling colours at the same time. Clearing
  // the handle matters when pImage is null, as nothing else overwrites it then.
  if (m_Tween.valid()) {
    StopRoutine(m_Tween);
    m_Tween = {};
  }
  if (pImage != nullptr) m_Tween = StartRoutine(TweenColor(engine::Ref<engine::ui::Graphic>(pImage)));
}

engine::Routine UICoinsFeedback::TweenColor(engine::Ref<engine::ui::Graphic> pImage) {
  // This wait also guarantees that the routine is suspended before CollectedColor stores its
  // handle, so the clearing of m_Tween at the end cannot be overwritten by a stale handle.
  co_await engine::WaitForSeconds{kFadeWait};
  for (;;) {
    // The reference is resolved again on each pass because the image may be destroyed while the
    // routine sleeps; the fade then just ends.
    engine::ui::Graphic* image = pImage.get();
    if (image == nullptr || image->color() == m_CollectedColor) break;
    // Each frame closes a share of the gap that is left, so the fade slows as it nears the target.
    // At 0.02 s per frame the share is 0.02 * 5.5 = 0.11.
    image->SetColor(engine::Color::LerpUnclamped(image->color(), m_CollectedColor,
                                                 static_cast<float>(engine::Time::deltaTime()) * kFadeRate));
    co_await engine::EndOfFrame{};
  }
  m_Tween = {};
}

// The pools and the fade handle are left out because they are runtime state; Awake builds the
// pools anew.
void UICoinsFeedback::Fields(engine::FieldVisitor& v) {
  Manager<UICoinsFeedback>::Fields(v);
  v.Field("CoinSpeedMin", CoinSpeedMin);
  v.Field("CoinSpeedMax", CoinSpeedMax);
  v.Field("CoinSpeedMultiplier", CoinSpeedMultiplier);
  v.Field("CoinPosSpreadMin", CoinPosSpreadMin);
  v.Field("CoinPosSpreadMax", CoinPosSpreadMax);
  v.Field("m_CollectedColor", m_CollectedColor);
  v.Field("FeedbackEffect", FeedbackEffect);
  v.Field("FeedbackEffectCash", FeedbackEffectCash);
  v.Field("coinTemplate", coinTemplate);
  v.Field("cashTemplate", cashTemplate);
}

// ---------------------------------------------------------------- one icon

void UICoin::Setup(CoinTypes eType) {
  m_Type = eType;
  const UICoinsFeedback* feedback = UICoinsFeedback::Get();
  // The fallbacks 2, 4 and 4 equal the default member values of UICoinsFeedback, so an icon
  // without a feedback flies as it would with an untouched one. Keep the two sets in step.
  const float lo = feedback != nullptr ? feedback->CoinSpeedMin : 2.0f;
  const float hi = feedback != nullptr ? feedback->CoinSpeedMax : 4.0f;
  m_Speed = engine::Random::Range(lo, hi);
  // Starting at or below zero makes icons rest for slightly different times. From -0.8 with a
  // multiplier of 4, the speed needs 0.2 s to reach zero.
  m_SpeedCurrent = engine::Random::Range(-0.8f, 0.0f);
  m_SpeedMutliplier = feedback != nullptr ? feedback->CoinSpeedMultiplier : 4.0f;
  m_Destination = IsCash() ? UICoinsFeedback::CashDestination() : UICoinsFeedback::CoinsDestination();
  const float scale = IsCash() ? 2.0f : 1.5f;
  transform()->SetLocalScale(Vector3{scale, scale, scale});
}

void UICoin::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Transform* t = transform();
  // The scale stays uniform, so turning it toward one is a plain blend.
  t->SetLocalScale(Vector3::Lerp(t->localScale(), Vector3::one(), 2.0f * dt));
  m_SpeedCurrent = engine::Mathf::MoveTowards(m_SpeedCurrent, m_Speed, m_SpeedMutliplier * dt);
  const float parentZ = t->parent() != nullptr ? t->parent()->position().z : 0.0f;
  // The icon flies in its parent's plane. Without this the depth gap would count in the distance
  // below and could keep the icon from ever arriving.
  m_Destination.z = parentZ;
  // The clamp holds the icon still while its speed is negative and stops it overshooting on a long
  // frame. At speed 3 and 0.02 s the fraction is 0.06, so an icon 500 units away moves 30.
  const float f = engine::Mathf::Clamp(dt * m_SpeedCurrent, 0.0f, 1.0f);
  const Vector3 p = t->position();
  t->SetPosition(Vector3{p.x + (m_Destination.x - p.x) * f, p.y + (m_Destination.y - p.y) * f, parentZ});
  if (Vector3::Distance(t->position(), m_Destination) < kArrivalDistance) {
    if (UICoinsFeedback* feedback = UICoinsFeedback::Get()) {
      feedback->CoinArrived(this);
    } else {
      gameObject()->SetActive(false);
    }
  }
  // The turn is per frame, not per second, and goes on while the coin is still resting.
  if (!IsCash()) t->Rotate(Vector3{kCoinTurnDegrees, kCoinTurnDegrees, kCoinTurnDegrees});
}

// Only the type is listed; speeds and destination are set afresh by Setup.
void UICoin::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("m_Type", m_Type);
}
