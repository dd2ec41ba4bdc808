#pragma once
// The congratulation popup of one received product: title, text, the
// product's picture and a collect button; the collection is reported to the
// caller's callback once the popup is back at rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIGiftPanel : public UIDynamic::UIDynamicPanel {
 public:
  using Callback = std::function<void(const std::string& productId)>;

  engine::Ref<engine::ui::Text> tfTitle, tfDescr;
  engine::Ref<engine::ui::Button> continueBtn;
  engine::Ref<engine::ui::Text> tfContinue;
  engine::Ref<engine::ui::Image> iconProduct;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;
  static int32_t pageExitId();
  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  Callback btnCallback;
  std::string productId;

  // Texts as given: the caller localises them.
  void OnShow(const std::string& title, const std::string& descr, const std::string& btnLabel, const std::string& product,
              Callback callback);
  void OnShow(const std::string& title, const std::string& descr, const std::string& btnLabel,
              const std::shared_ptr<engine::Sprite>& iconSprite, Callback callback);
  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void ClosePopupInternal() override;

  void EnterAnimation() override {}
  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine ClosePopupInternalDelayed(engine::Ref<UIGiftPanel> self, float delay);
};
