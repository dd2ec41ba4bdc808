/*
 * Turns a reward amount into a burst of flying icons taken from one pool per icon type. The burst
 * methods work out a count and start a routine that spawns one icon after another with a short
 * delay. Each icon then moves itself and comes back through CoinArrived, which picks the pool by
 * the icon's type. Awake has to run before any spawning because it builds the pools.
 */
#include "ui/widgets/UIAnimatedIconFeedback.h"

#include <algorithm>
#include <stdexcept>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(UIAnimatedIconFeedback, engine::Component);

void UIAnimatedIconFeedback::Awake() {
  Manager<UIAnimatedIconFeedback>::Awake();
  if (UIAnimatedIcon* t = MissionPointTemplate.get()) t->gameObject()->SetActive(false);
  // Until these exist PoolOf gives null, and the single spawn methods return null.
  missionPointPool = std::make_unique<QueuePool<UIAnimatedIcon>>(MissionPointTemplate.get(), transform(), kPooledAhead);
  starsIconPool = std::make_unique<QueuePool<UIAnimatedIcon>>(StarsIconTemplate.get(), transform(), kPooledAhead);
  ballPerkCommonIconPool = std::make_unique<QueuePool<UIAnimatedIcon>>(ballPerkIcon.get(), transform(), kPooledAhead);
}

QueuePool<UIAnimatedIcon>* UIAnimatedIconFeedback::PoolOf(IconType iconType) {
  switch (iconType) {
    case IconType::MissionPoint: return missionPointPool.get();
    case IconType::StarsIcon: return starsIconPool.get();
    case IconType::BallPerkCommonIcon: return ballPerkCommonIconPool.get();
  }
  // Reached only by a value outside the enum; CoinArrived turns this null into an exception.
  return nullptr;
}

int32_t UIAnimatedIconFeedback::IconsToSpawn(IconType iconType, int32_t amount) {
  switch (iconType) {
    // The division drops the remainder: 12 gives 4, while 1 gives 0 and is raised to 2, and 30
    // gives 10 and is cut to 8.
    case IconType::MissionPoint: return std::clamp(amount / 3, 2, 8);
    case IconType::StarsIcon: return std::clamp(amount, 0, 3);
    case IconType::BallPerkCommonIcon: return std::clamp(amount, 0, 5);
  }
  throw std::out_of_range("iconType");
}

void UIAnimatedIconFeedback::SpawnIcons(IconType iconType, Vector3 start, Vector3 destination, int32_t deltaAmount) {
  // Needed for mission points, whose lower limit of 2 would otherwise spawn icons for no gain.
  if (deltaAmount <= 0) return;
  StartRoutine(SpawnDelayed(iconType, start, destination, IconsToSpawn(iconType, deltaAmount), delayBetweenIcons));
}

engine::Routine UIAnimatedIconFeedback::SpawnDelayed(IconType iconType, Vector3 start, Vector3 destination,
                                                     int32_t amount, float delayBetwenIcons) {
  for (int32_t i = 0; i < amount; ++i) {
    // The first icon comes before any wait, so eight icons 0.05 seconds apart span 0.35 seconds.
    SpawnIcon(iconType, start, destination);
    co_await engine::WaitForSeconds{delayBetwenIcons};
  }
}

UIAnimatedIcon* UIAnimatedIconFeedback::SpawnIcon(IconType iconType, Vector3 start, Vector3 destination) {
  // Ball perk icons need a category as well and have to go through SpawnBallPerkIcon.
  if (iconType != IconType::MissionPoint && iconType != IconType::StarsIcon) throw std::out_of_range("iconType");
  QueuePool<UIAnimatedIcon>* pool = PoolOf(iconType);
  UIAnimatedIcon* icon = pool != nullptr ? pool->GetItemFromPool() : nullptr;
  if (icon == nullptr) return nullptr;
  if (iconType == IconType::StarsIcon) {
    // The caller gives canvas coordinates for stars.
    if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject())) rect->SetAnchoredPosition(engine::Vector2{start.x, start.y});
    // Setup places the icon in world space, so the position is read back after the anchored one is
    // set.
    icon->Setup(iconType, icon->transform()->position(), destination, true);
  } else {
    // Two draws per axis: the first picks a reach, 5 to 10 by default, the second an offset within
    // it. Icons therefore gather near the start and stay within 10 of it on each axis.
    const float spreadX = engine::Random::Range(posSpreadMin, posSpreadMax);
    const float spreadY = engine::Random::Range(posSpreadMin, posSpreadMax);
    const float offsetX = engine::Random::Range(-spreadX, spreadX);
    const float offsetY = engine::Random::Range(-spreadY, spreadY);
    icon->Setup(iconType, Vector3{start.x + offsetX, start.y + offsetY, start.z}, destination, false);
  }
  // Switched on only after Setup, so its first Update has this flight's position and destination.
  icon->gameObject()->SetActive(true);
  return icon;
}

void UIAnimatedIconFeedback::SpawnBallPerkIcons(int32_t category, Vector3 start, Vector3 destination, int32_t deltaAmount) {
  if (deltaAmount <= 0) return;
  // The same limit of 5 as in IconsToSpawn.
  StartRoutine(SpawnBallPerksDelayed(category, start, destination, std::clamp(deltaAmount, 0, 5), delayBetweenIcons));
}

engine::Routine UIAnimatedIconFeedback::SpawnBallPerksDelayed(int32_t category, Vector3 start, Vector3 destination,
                                                              int32_t amount, float delayBetwenIcons) {
  for (int32_t i = 0; i < amount; ++i) {
    SpawnBallPerkIcon(category, start, destination);
    co_await engine::WaitForSeconds{delayBetwenIcons};
  }
}

UIAnimatedIcon* UIAnimatedIconFeedback::SpawnBallPerkIcon(int32_t category, Vector3 start, Vector3 destination) {
  QueuePool<UIAnimatedIcon>* pool = ballPerkCommonIconPool.get();
  UIAnimatedIcon* icon = pool != nullptr ? pool->GetItemFromPool() : nullptr;
  // The pool is typed by the base class, but only the subclass has a sprite to choose; the cast
  // also gives null for a null icon.
  auto* multiple = dynamic_cast<UIAnimatedIconMultiple*>(icon);
  if (multiple == nullptr) {
    // An item of the wrong kind goes back, so that it is not lost to the pool.
    if (icon != nullptr) pool->ReleaseItem(icon);
    return nullptr;
  }
  multiple->SetIcon(category);
  multiple->Setup(IconType::BallPerkCommonIcon, start, destination, true);
  multiple->gameObject()->SetActive(true);
  return multiple;
}

void UIAnimatedIconFeedback::CoinArrived(UIAnimatedIcon* icon) {
  if (icon == nullptr) return;
  // Relies on Setup having stored the type of the pool the icon was taken from.
  QueuePool<UIAnimatedIcon>* pool = PoolOf(icon->type());
  if (pool == nullptr) throw std::out_of_range("iconType");
  pool->ReleaseItem(icon);
}

void UIAnimatedIconFeedback::Fields(engine::FieldVisitor& v) {
  Manager<UIAnimatedIconFeedback>::Fields(v);
  v.Field("posSpreadMin", posSpreadMin);
  v.Field("posSpreadMax", posSpreadMax);
  v.Field("delayBetweenIcons", delayBetweenIcons);
  v.Field("MissionPointTemplate", MissionPointTemplate);
  v.Field("StarsIconTemplate", StarsIconTemplate);
  v.Field("ballPerkIcon", ballPerkIcon);
}
