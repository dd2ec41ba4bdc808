/*
 * Fills a label from a localized template and a tier number supplied by a callback shared by all
 * instances; without a localization manager the key itself serves as the template.
 */
#include "career/tiers/SetTierText.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(SetTierText, engine::Component);

void SetTierText::SetText() {
  engine::ui::Text* field = uiTitle.get();
  if (field == nullptr) return;
  field->gameObject()->SetActive(true);
  LocalizationManager* localization = LocalizationManager::Instance();
  std::string text = localization != nullptr ? localization->GetLocaleString(uiTitleKey) : uiTitleKey;
  const int32_t tier = lastRequestedTierPromotion ? lastRequestedTierPromotion() : 0;
  const std::string value = tier >= 1 ? std::to_string(tier) : std::string();
  // The search resumes behind the inserted number. With no tier the value is empty and it resumes
  // at the same index, so "$$" vanishes completely.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + value.size())) {
    text.replace(at, 1, value);
  }
  field->SetText(text);
}

void SetTierText::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("uiTitle", uiTitle);
  v.Field("uiTitleKey", uiTitleKey);
}
