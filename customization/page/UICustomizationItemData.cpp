#include "customization/page/UICustomizationItemData.h"

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/UIRoot.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void UICustomizationItemData::Fields(engine::FieldVisitor& v) {
  v.Field("selectedStroke", selectedStroke);
  v.Field("newGo", newGo);
  v.Field("womanOnly", womanOnly);
  v.Field("manOnly", manOnly);
  v.Field("loadingGO", loadingGO);
  v.Field("disequipGo", disequipGo);
  v.Field("tfName", tfName);
}

const engine::MessageTable& UICustomizationItemData::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPressed", &UICustomizationItemData::Signal_OnPressed)});
  return table;
}

void UICustomizationItemData::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Signal_OnPressed(); });
}

void UICustomizationItemData::Setup(CustomizationItemData* customizationData, bool resetLoadingState) {
  if (customizationData == nullptr) return;
  customizationItemData_ = customizationData;
  Show(loadingGO, resetLoadingState);
  isDisequippable_ = customizationData->type == nullptr || customizationData->type->unequipFallback == nullptr;
  if (tfName) tfName->SetText(customizationData->tag.empty() ? std::to_string(customizationData->id) : customizationData->tag);
  if (!customizationData->model) {
    if (auto* catalogue = CharacterCustomizationManager::Get()) catalogue->RequestLoadPackage(customizationData->id);
  }
  UpdateStatus("", true);
}

void UICustomizationItemData::UpdateStatus(const std::string& onlyForPackage, bool /*animateIcon*/) {
  CustomizationItemData* item = customizationItemData_;
  if (item == nullptr) return;
  if (!onlyForPackage.empty() && item->package != onlyForPackage) return;
  const int32_t mask = item->availableForCharacters;
  Show(womanOnly, (mask & 12) != 0 && (mask & 3) == 0);
  Show(manOnly, (mask & 3) != 0 && (mask & 12) == 0);
  UICustomizePage* page = UICustomizePage::Active();
  const CharacterFilterFlag character = page != nullptr ? page->GetSelectedCharacter() : CharacterFilterFlag::Striker;
  const UserPlayerPrefsHandler* newItems = UserPlayerPrefsHandler::Get();
  const bool isNew = newItems != nullptr && newItems->ItemIsInList(item->id);
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  const bool worn = applier != nullptr && applier->IsEquipped(character, item->id, false);
  Show(newGo, isNew && !worn);
  Show(selectedStroke, worn);
  Show(disequipGo, worn && isDisequippable_);
  if (item->model) Show(loadingGO, false);
}

void UICustomizationItemData::Signal_OnPressed() {
  CustomizationItemData* item = customizationItemData_;
  if (item == nullptr || !UIRoot::IsInputValid() || !item->model) return;
  UICustomizePage* page = UICustomizePage::Active();
  const PlayerData* player = PlayerData::Instance();
  const bool owned = player != nullptr && player->OwnProduct(item->id);
  if (!owned && (page == nullptr || !page->showAllItems)) return;
  if (page == nullptr) return;
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr) return;
  // A worn item whose type falls back to another is not taken off by a tap.
  if (applier->BestFitIsEquipped(item, {page->GetSelectedCharacter()}) && !isDisequippable_) return;
  page->OnEquipmentItemClick(this);
}

ENGINE_REGISTER_TYPE(UICustomizationItemData, engine::Component);
