/*
 * Shows a description and a row of prize quantities, and closes on continue without collecting
 * anything. Fill stores the data and writes it to the labels that are set; the continue signal,
 * which the back button also calls, plays a click and closes.
 */
#include "events/cups/UIKnockoutCollectPopup.h"

#include <utility>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectPopup, UIDynamic::UIDynamicPopup);

void UIKnockoutCollectPopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfDescription", tfDescription);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("itemTexts", itemTexts);
}

const engine::MessageTable& UIKnockoutCollectPopup::Messages() const {
  // Built once on first use and shared by all instances, on top of the parent's messages.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIKnockoutCollectPopup::Signal_OnContinueRelease)});
  return table;
}

void UIKnockoutCollectPopup::Fill(std::string text, std::vector<KnockoutCollectItemData> shown) {
  description = std::move(text);
  items = std::move(shown);
  if (tfDescription) tfDescription->SetText(description);
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_continue"));
  // Slots without a prize are hidden: with three texts and two items, the third is switched off.
  for (size_t i = 0; i < itemTexts.size(); ++i) {
    engine::ui::Text* label = itemTexts[i].get();
    if (label == nullptr) continue;
    label->gameObject()->SetActive(i < items.size());
    if (i < items.size()) label->SetText(std::to_string(items[i].itemQuantity));
  }
}

void UIKnockoutCollectPopup::Signal_OnContinueRelease() {
  Sound("click", false);
  ClosePopupInternal();
}
