/*
 * Sets the title and description of a general stats help panel. The tutorial flag changes the
 * title alone and is kept in isTutorial; the description is the same either way.
 */
#include "customization/panels/UIInfoSkills.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

void UIInfoSkills::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
}

void UIInfoSkills::Setup(bool tutorial) {
  isTutorial = tutorial;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(tutorial ? "skills_info_unlocked_title" : "skills_info_title"));
  if (tfDescr) tfDescr->SetText(LocalizationManager::Localized("skills_info_descr"));
}

ENGINE_REGISTER_TYPE(UIInfoSkills, UIDynamic::UIDynamicPanel);
