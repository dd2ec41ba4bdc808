/*
 * Holds a current and a maximum amount and writes them as rich text, shown like 2/5, to the
 * counter label. SetUp comes first, since it sets the maximum that PlusOne stops at, and each
 * change of amount ends in UpdateUI. Either label may be absent; the numbers are kept all the
 * same.
 */
#include "rewards/picker/UIPickerCounter.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIPickerCounter, engine::Component);

void UIPickerCounter::SetUp(const std::string& headerString, int32_t maxVal) {
  if (engine::ui::Text* header = headerTf.get()) header->SetText(UIDynamic::LocalizedText(headerString) + ":");
  maxAmount = maxVal;
  currentAmount = 0;
  UpdateUI();
}

void UIPickerCounter::UpdateUI() {
  engine::ui::Text* text = counterText.get();
  if (text == nullptr) return;
  text->SetText("<size=" + sizeInfo + "><color=" + colorInfo + ">" + std::to_string(currentAmount) + "</color></size>" +
                "/<size=" + sizeInfo + "><color=" + colorLabel + ">" + std::to_string(maxAmount) + "</color></size>");
}

void UIPickerCounter::PlusOne() {
  // At 3 of 3 another step stays at 3.
  currentAmount = std::min(currentAmount + 1, maxAmount);
  UpdateUI();
}

void UIPickerCounter::MinusOne() {
  // Stops at 0, so an extra removal cannot show a negative count.
  currentAmount = std::max(currentAmount - 1, 0);
  UpdateUI();
}

void UIPickerCounter::SetCurrentAmount(int32_t val) {
  // Not clamped: a page that counts past its maximum shows it.
  currentAmount = val;
  UpdateUI();
}

void UIPickerCounter::Fields(engine::FieldVisitor& v) {
  v.Field("headerTf", headerTf);
  v.Field("counterText", counterText);
  v.Field("colorLabel", colorLabel);
  v.Field("colorInfo", colorInfo);
  v.Field("sizeInfo", sizeInfo);
}
