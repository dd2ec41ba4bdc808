/*
 * Turns a stored tag into visible text: reloading passes baseTag to the subclass, which looks it
 * up and writes the label. Enabling the object triggers this only when onEnable is set.
 */
#include "promotions/engine/LocalizedTextComponent.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "promotions/PromoManager.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(LocalizedTextComponent, engine::Behaviour);
ENGINE_REGISTER_TYPE(LocalizedLabelTextComponent, LocalizedTextComponent);

void LocalizedTextComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("onEnable", onEnable);
  v.Field("baseTag", baseTag);
}

void LocalizedTextComponent::OnEnable() {
  if (onEnable) ReloadComponent();
}

void LocalizedTextComponent::ReloadComponent() {
  SetLocalizedComponentText(baseTag);
  // Ready means that a reload has run, not that a text was found.
  isReady = true;
}

void LocalizedLabelTextComponent::SetLocalizedComponentText(const std::string& tag) {
  auto* label = GetComponent<engine::ui::Text>();
  PromoManager* manager = PromoManager::Instance();
  ILocalizationDelegate* texts = manager != nullptr ? manager->LocalizationDelegate() : nullptr;
  // With no label or no delegate the label keeps its old text.
  if (label == nullptr || texts == nullptr) return;
  label->SetText(texts->GetLocalizedString(tag));
}

}  // namespace Quillon::PromoSystem
