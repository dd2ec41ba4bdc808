#include "rewards/panels/UIAcquisitionPackFeedback.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIAcquisitionPackFeedback, UIScenePanel);

void UIAcquisitionPackFeedback::OnShow(const std::string& purchaseId,
                                       const std::vector<protocol::user_info_update>& products,
                                       Callback continueCallback, const std::string& title, const std::string& desc) {
  UIScenePanel::OnShow();
  purchaseId_ = purchaseId;
  products_ = products;
  continueCallback_ = std::move(continueCallback);
  if (products_.empty()) {
    UIRoot::RemoveAcquisitionPackFeedback();
    return;
  }
  if (titleText) titleText->SetText(title.empty() ? UIDynamic::LocalizedText("promo_acquisition_title") : title);
  if (descrText) descrText->SetText(desc.empty() ? UIDynamic::LocalizedText("purchase_completed_descr") : desc);
  if (itemsText) {
    std::string lines;
    for (const protocol::user_info_update& product : products_) {
      if (!lines.empty()) lines += "\n";
      lines += "+" + std::to_string(product.delta_amount()) + " " +
               protocol::user_info_update::type_enum_Name(product.type());
    }
    itemsText->SetText(lines);
  }
}

void UIAcquisitionPackFeedback::OnHide() {
  UIScenePanel::OnHide();
  products_.clear();
}

void UIAcquisitionPackFeedback::Signal_OnContinueRelease() {
  if (!UIRoot::IsInputValid()) return;
  Callback extra = std::move(extracallback);
  extracallback = nullptr;
  Callback next = std::move(continueCallback_);
  continueCallback_ = nullptr;
  UIRoot::RemoveAcquisitionPackFeedback();
  if (next) next();
  if (extra) extra();
}

void UIAcquisitionPackFeedback::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("descrText", descrText);
  visitor.Field("itemsText", itemsText);
}

const engine::MessageTable& UIAcquisitionPackFeedback::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIAcquisitionPackFeedback::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIAcquisitionPackFeedback::OnBackButtonAction),
      });
  return table;
}
