#pragma once
// The short announcement that the premium pass or a rank was unlocked. It
// closes itself after its duration and ignores the back key.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class UISeasonUnlockPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* kTierInstance = "UISeasonTierUnlockPopup";

  engine::Ref<engine::ui::Text> tfDescription;
  float durationBase = 2.0f;
  engine::Ref<engine::GameObject> explosionParticles;
  engine::Ref<engine::Animation> animation;
  float duration = 0.0f;
  bool isSeasonPassUnlock = false;

  void Show() override;
  void Setup(bool seasonPassUnlock);
  void EnterAnimation() override;
  void ManageBackButton() override {}

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
