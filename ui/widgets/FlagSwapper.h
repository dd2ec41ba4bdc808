#pragma once
// Shows one flag of a set at a time and, at intervals, slides the next one in
// while the shown one leaves on the other side.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class FlagSwapper : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> FlagA;
  engine::Ref<engine::ui::Image> FlagB;
  float SwapAnimationDuration = 0.5f;
  float TimeBetweenSwaps = 2.0f;
  std::vector<std::shared_ptr<engine::Sprite>> allFlags;
  bool randomizeNext = false;
  bool autoStart = true;

  // Null, changing nothing, without flags.
  std::shared_ptr<engine::Sprite> GetNextFlag();
  bool Sliding() const { return swapAnimationStartTime >= 0.0f; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static void Show(engine::ui::Image* image, const std::shared_ptr<engine::Sprite>& sprite);
  static void Place(engine::ui::Image* image, engine::Vector2 at);

  float swapAnimationStartTime = -1.0f;
  float swapAnimationEndTime = -1.0f;
  engine::Vector2 basePos;
  engine::Vector2 outerPos;
  int32_t currentFlagIdx = -1;
};
