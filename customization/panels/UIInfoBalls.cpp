/*
 * Fills a static help panel with a title and a label and description for accuracy, curve and
 * power. The strings are looked up again on each Show, so a changed language is picked up the next
 * time the panel opens.
 */
#include "customization/panels/UIInfoBalls.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIInfoBalls, UIDynamic::UIDynamicPanel);

void UIInfoBalls::Show() {
  // Text references may be unset, and a missing one is skipped without holding back the others.
  auto set = [](engine::ui::Text* field, const std::string& text) {
    if (field != nullptr) field->SetText(text);
  };
  set(tfTitle.get(), LocalizationManager::Localized("ball_info_title"));
  set(tfAccuracy.get(), LocalizationManager::Localized("ball_accuracy") + ":");
  set(tfCurve.get(), LocalizationManager::Localized("ball_curve") + ":");
  set(tfPower.get(), LocalizationManager::Localized("ball_power") + ":");
  set(tfAccuracyDescr.get(), LocalizationManager::Localized("ball_info_accuracy"));
  set(tfCurveDescr.get(), LocalizationManager::Localized("ball_info_curve"));
  set(tfPowerDescr.get(), LocalizationManager::Localized("ball_info_power"));
  // The base runs last, so the texts are already in place when the panel appears.
  UIDynamic::UIDynamicPanel::Show();
}

void UIInfoBalls::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfAccuracy", tfAccuracy);
  v.Field("tfAccuracyDescr", tfAccuracyDescr);
  v.Field("tfCurve", tfCurve);
  v.Field("tfCurveDescr", tfCurveDescr);
  v.Field("tfPower", tfPower);
  v.Field("tfPowerDescr", tfPowerDescr);
}
