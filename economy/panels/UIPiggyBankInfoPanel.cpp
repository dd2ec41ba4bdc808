/*
 * Fills the panel with one instantiated row per entry of the manager's bag points, in the order
 * the manager returns them. Show rebuilds the rows from scratch, and each row's Setup draws the
 * picture and the points of its bag. The list of active rows is what lets DestroyAllEntries find
 * them again, on the next Show or once the exit animation has ended.
 */
#include "economy/panels/UIPiggyBankInfoPanel.h"

#include "economy/CorvellPiggyBankManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIData.h"

void UIPiggyBankInfoElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bagImage", bagImage);
  v.Field("piggyPointText", piggyPointText);
}

void UIPiggyBankInfoElement::Setup(int32_t bagID, int32_t piggyPoints) {
  if (bagImage)
    if (const UIData* data = UIData::Get()) bagImage->SetSprite(data->GetSpriteById(bagID, 1));
  if (!piggyPointText) return;
  std::string text = LocalizationManager::Localized("piggy_bank_info_piggy_points");
  const std::string points = std::to_string(piggyPoints);
  // Puts the number in place of each '$', so with 25 points "+$ pts" becomes "+25 pts". The search
  // resumes behind the inserted digits, and a text without '$' stays as it is.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + points.size()))
    text.replace(at, 1, points);
  piggyPointText->SetText(text);
}

void UIPiggyBankInfoPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("elementTemplate", elementTemplate);
  v.Field("layoutGroupTransform", layoutGroupTransform);
}

void UIPiggyBankInfoPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  // Without this, a second Show with no exit in between would append a duplicate set of rows.
  DestroyAllEntries();
  const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  if (piggy == nullptr) return;
  const auto original = engine::Template::Load(elementTemplate);
  if (!original) {
    engine::Debug::LogError("[PiggyBank] the info panel has no row template: " + elementTemplate);
    return;
  }
  engine::GameObject* parent = layoutGroupTransform ? layoutGroupTransform->gameObject() : gameObject();
  for (const PiggyBank::PiggyBankPointsConfigData& row : piggy->GetPiggyBankBagPoints()) {
    engine::GameObject* go = engine::Instantiate(original, parent);
    UIPiggyBankInfoElement* element = go != nullptr ? go->GetComponent<UIPiggyBankInfoElement>() : nullptr;
    // This copy is not in the list yet, so DestroyAllEntries could not reach it and it is
    // destroyed here. The loop ends because every further copy would come from the same template.
    if (element == nullptr) {
      engine::Debug::LogError("[PiggyBank] the info row template has no UIPiggyBankInfoElement: " + elementTemplate);
      if (go != nullptr) engine::Object::Destroy(go);
      return;
    }
    element->Setup(static_cast<int32_t>(row.id), static_cast<int32_t>(row.points));
    activeElementsList.emplace_back(element);
  }
}

void UIPiggyBankInfoPanel::DestroyAllEntries() {
  for (const engine::Ref<UIPiggyBankInfoElement>& row : activeElementsList)
    if (row) engine::Object::Destroy(row->gameObject());
  activeElementsList.clear();
}

void UIPiggyBankInfoPanel::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
  // The rows go only now, so they stay visible while the panel animates out.
  DestroyAllEntries();
}

ENGINE_REGISTER_TYPE(UIPiggyBankInfoElement, engine::Behaviour);
ENGINE_REGISTER_TYPE(UIPiggyBankInfoPanel, UIDynamic::UIDynamicPanel);
