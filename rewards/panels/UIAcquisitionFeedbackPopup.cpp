#include "rewards/panels/UIAcquisitionFeedbackPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIAcquisitionFeedbackPopup, UIScenePanel);

void UIAcquisitionFeedbackPopup::Setup(const std::string& _title, const std::string& _descr, int32_t _productIdx,
                                       bool _isBag) {
  title = _title;
  descr = _descr;
  productIdx = _productIdx;
  isBag = _isBag;
  amount = 0;
  customAmountDesc.clear();
  itemSprite.reset();
}

void UIAcquisitionFeedbackPopup::Setup(const std::string& _title, const std::string& _descr, int32_t _amount,
                                       bool _isGold, int32_t _productIdx, bool _updateWallet, bool _forLuckyShot) {
  Setup(_title, _descr, _productIdx, false);
  amount = _amount;
  isGold = _isGold;
  updateWallet = _updateWallet;
  forLuckyShot = _forLuckyShot;
}

void UIAcquisitionFeedbackPopup::SetCustomExtra(const std::string& amountDesc, std::shared_ptr<engine::Sprite> sp) {
  customAmountDesc = amountDesc;
  itemSprite = std::move(sp);
}

void UIAcquisitionFeedbackPopup::OnShow() {
  UIScenePanel::OnShow();
  if (titleText) titleText->SetText(title);
  if (descrText) descrText->SetText(descr);
  if (amountText) {
    amountText->SetText(!customAmountDesc.empty() ? customAmountDesc
                                                  : (amount > 0 ? "+" + std::to_string(amount) : std::string()));
  }
}

void UIAcquisitionFeedbackPopup::Signal_OnContinueRelease() {
  if (!UIRoot::IsInputValid()) return;
  std::function<void()> callback = std::move(extracallback);
  extracallback = nullptr;
  UIRoot::RemoveAcquisitionFeedback();
  if (const auto& closed = UIRoot::feedbackHooks().acquisitionClosed) closed();
  if (callback) callback();
}

void UIAcquisitionFeedbackPopup::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("descrText", descrText);
  visitor.Field("amountText", amountText);
}

const engine::MessageTable& UIAcquisitionFeedbackPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIAcquisitionFeedbackPopup::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIAcquisitionFeedbackPopup::OnBackButtonAction),
      });
  return table;
}
