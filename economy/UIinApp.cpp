/*
 * Switches a price label between two states: Setup shows a price and, when one is given, the
 * earlier price, while SetNotAvailable blanks the price and puts up a notice, so each clears what
 * the other left visible.
 */
#include "economy/UIinApp.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIinApp, engine::Component);

namespace {
// A reference with no text behind it is skipped, so a label may lack any of its texts.
void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

void UIinApp::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfPrice", tfPrice);
  v.Field("tfPreviousPrice", tfPreviousPrice);
  v.Field("previousPriceGO", previousPriceGO);
  v.Field("notAvailable", notAvailable);
}

void UIinApp::Setup(const std::string& price, const std::string& previousPrice) {
  Write(tfPrice, price);
  // Clears the notice a former SetNotAvailable may have left.
  Write(notAvailable, "");
  engine::GameObject* strike = previousPriceGO.get();
  if (!previousPrice.empty()) {
    if (strike != nullptr && !strike->activeSelf()) strike->SetActive(true);
    Write(tfPreviousPrice, previousPrice);
  } else if (strike != nullptr && strike->activeSelf()) {
    strike->SetActive(false);
  }
}

void UIinApp::SetNotAvailable() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  // Without a localization manager the raw key itself becomes the visible text.
  Write(notAvailable, localization != nullptr ? localization->GetLocaleString("deal_not_available") : "deal_not_available");
  if (engine::GameObject* strike = previousPriceGO.get()) strike->SetActive(false);
  Write(tfPrice, "");
}
