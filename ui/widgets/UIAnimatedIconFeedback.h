/*
 * Declares the spawner that owns one pool for each icon type. Callers normally ask for a whole
 * burst, which runs as a routine over the single spawn methods. Icons call back on arrival to be
 * pooled again.
 */
#pragma once
// Spawns the flying reward icons in bursts from their pools: mission points,
// stars and ball perk icons.

#include <cstdint>
#include <memory>

#include "core/Manager.h"
#include "core/QueuePool.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/UIAnimatedIcon.h"

class UIAnimatedIconFeedback : public Manager<UIAnimatedIconFeedback> {
 public:
  using IconType = UIAnimatedIcon::IconType;
  // Passed to each of the three pools when Awake builds them.
  static constexpr int32_t kPooledAhead = 10;

  // Limits of the random reach around the start; used for mission points only.
  float posSpreadMin = 5.0f;
  float posSpreadMax = 10.0f;
  // Seconds between two icons of a burst.
  float delayBetweenIcons = 0.05f;
  engine::Ref<UIAnimatedIcon> MissionPointTemplate;
  engine::Ref<UIAnimatedIcon> StarsIconTemplate;
  engine::Ref<UIAnimatedIcon> ballPerkIcon;

  void SpawnIcons(IconType iconType, engine::Vector3 start, engine::Vector3 destination, int32_t deltaAmount);
  // Throws std::out_of_range naming "iconType" for a kind it does not know.
  static int32_t IconsToSpawn(IconType iconType, int32_t amount);
  engine::Routine SpawnDelayed(IconType iconType, engine::Vector3 start, engine::Vector3 destination, int32_t amount,
                               float delayBetwenIcons);
  // Takes mission points and stars only and throws std::out_of_range for other types. For stars,
  // start is an anchored position; null means that no icon was available.
  UIAnimatedIcon* SpawnIcon(IconType iconType, engine::Vector3 start, engine::Vector3 destination);
  void SpawnBallPerkIcons(int32_t category, engine::Vector3 start, engine::Vector3 destination, int32_t deltaAmount);
  engine::Routine SpawnBallPerksDelayed(int32_t category, engine::Vector3 start, engine::Vector3 destination,
                                        int32_t amount, float delayBetwenIcons);
  // Null when the pool has no icon or its item is not a UIAnimatedIconMultiple.
  UIAnimatedIcon* SpawnBallPerkIcon(int32_t category, engine::Vector3 start, engine::Vector3 destination);
  // Ignores null; otherwise the icon's type decides which pool gets it back.
  void CoinArrived(UIAnimatedIcon* icon);

  QueuePool<UIAnimatedIcon>* PoolOf(IconType iconType);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::unique_ptr<QueuePool<UIAnimatedIcon>> missionPointPool;
  std::unique_ptr<QueuePool<UIAnimatedIcon>> starsIconPool;
  std::unique_ptr<QueuePool<UIAnimatedIcon>> ballPerkCommonIconPool;
};
