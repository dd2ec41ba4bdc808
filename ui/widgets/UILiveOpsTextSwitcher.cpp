#include "ui/widgets/UILiveOpsTextSwitcher.h"

#include "economy/ZeviveDoVari.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UILiveOpsTextSwitcher, engine::Component);

void UILiveOpsTextSwitcher::Setup(const std::string& offerId) {
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  const float price = store != nullptr ? store->GetLocalizedNumericPrice(offerId) : -1.0f;
  const std::string& key = price > PriceThreshold ? OverThresholdTranslationID : UnderThresholdTranslationID;
  const LocalizationManager* texts = LocalizationManager::Instance();
  if (engine::ui::Text* text = TextToSwitch.get()) text->SetText(texts != nullptr ? texts->GetLocaleString(key) : key);
}

void UILiveOpsTextSwitcher::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TextToSwitch", TextToSwitch);
  v.Field("PriceThreshold", PriceThreshold);
  v.Field("OverThresholdTranslationID", OverThresholdTranslationID);
  v.Field("UnderThresholdTranslationID", UnderThresholdTranslationID);
}
