/*
 * Sets a label to one of two localized texts by comparing an offer's price with a threshold. The
 * price comes through a hook that other code fills in, so nothing here depends on a store class.
 */
#include "ui/widgets/UILiveOpsTextSwitcher.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UILiveOpsTextSwitcher, engine::Component);

UILiveOpsTextSwitcher::Hooks& UILiveOpsTextSwitcher::hooks() {
  static Hooks hooks;
  // The static initializer registers the reset callback just once, however often hooks() is
  // called; the callback empties the hooks when the engine resets.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void UILiveOpsTextSwitcher::Setup(const std::string& offerId) {
  // An unset hook gives -1, the same as a price not loaded, which picks the under-threshold text
  // for a threshold of 0 or more.
  const float price = hooks().localizedNumericPrice ? hooks().localizedNumericPrice(offerId) : -1.0f;
  const std::string& key = price > PriceThreshold ? OverThresholdTranslationID : UnderThresholdTranslationID;
  const LocalizationManager* texts = LocalizationManager::Instance();
  // Without a localization manager the label shows the key itself.
  if (engine::ui::Text* text = TextToSwitch.get()) text->SetText(texts != nullptr ? texts->GetLocaleString(key) : key);
}

void UILiveOpsTextSwitcher::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TextToSwitch", TextToSwitch);
  v.Field("PriceThreshold", PriceThreshold);
  v.Field("OverThresholdTranslationID", OverThresholdTranslationID);
  v.Field("UnderThresholdTranslationID", UnderThresholdTranslationID);
}
