#pragma once
// The popup that tells the player what a purchase or a reward brought. So far
// the least the registry relies on: its content, its texts, and the extra
// callback run when the player continues; the prizes area completes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UIAcquisitionFeedbackPopup : public UIScenePanel {
 public:
  // Run once when the player continues (cleared before it runs).
  std::function<void()> extracallback;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descrText;
  engine::Ref<engine::ui::Text> amountText;

  // The shown content.
  std::string title, descr, customAmountDesc;
  int32_t amount = 0;
  int32_t productIdx = 0;
  bool isGold = false;
  bool isBag = false;
  bool updateWallet = false;
  bool forLuckyShot = false;
  std::shared_ptr<engine::Sprite> itemSprite;

  void Setup(const std::string& _title, const std::string& _descr, int32_t _productIdx, bool _isBag);
  void Setup(const std::string& _title, const std::string& _descr, int32_t _amount, bool _isGold, int32_t _productIdx,
             bool _updateWallet, bool _forLuckyShot);
  void SetCustomExtra(const std::string& amountDesc, std::shared_ptr<engine::Sprite> sp);
  void OnShow() override;

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
