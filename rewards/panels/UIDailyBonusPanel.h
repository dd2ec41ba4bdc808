#pragma once
// The first-session gift: an amount of coins or cash that the server makes
// available; the player collects it with one button (or the back key), and a
// forced removal of every panel pays it too. It is paid once.

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIDailyBonusPanel : public UIDynamic::UIDynamicPanel {
 public:
  static constexpr float kCloseDelay = 1.0f;

  // ---- shared by the class: the gift shown ----
  static inline std::string title;
  static inline std::string descr;
  static inline int32_t amount = 0;
  static inline bool isHardCurrency = false;
  static inline int32_t productIdx = 0;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfRewardDescr;
  engine::Ref<engine::ui::Button> collectBtn;
  engine::Ref<engine::ui::Text> tfCollect;
  engine::Ref<engine::ui::Image> iconProduct;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;

  void Setup(const std::string& _title, const std::string& _descr, int32_t _amount, bool _isGold, int32_t _productIdx);
  void Signal_OnCollectRelease();
  void ManageBackButton() override { Signal_OnCollectRelease(); }
  void OnForcedRemove();
  void OnExitAnimationEnded() override;
  bool Collected() const { return collected; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // True when it paid.
  bool Pay();
  engine::Routine ClosePopupInternalDelayed(float delay);

  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  engine::RoutineHandle closing_{};
  bool collected = false;
};
