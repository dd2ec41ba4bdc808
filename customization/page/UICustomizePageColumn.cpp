// The customise page's categories, group column and item list.

#include <algorithm>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizePage.h"
#include "customization/page/UIEquipmentCategory.h"
#include "customization/page/UIEquipmentSlot.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"

namespace {

using Applier = rerora::PlayerCustomizationDataManager;
// Offset in anchored-position units: button 0 keeps the template's own place and button 3 sits 270
// lower.
constexpr float kSlotButtonsPitch = 90.0f;

}  // namespace

void UICustomizePage::SelectCategory(EquipmentUICategories category) { OnChangeCategoryTo(category); }

// Takes the group as given: the locked test is made in FillEquipmentSlotTabs, not here. The field
// is set before RefreshScroller because the list is filtered by it.
void UICustomizePage::SelectGroup(EquipmentUIGroups group) {
  selectedEquipmentSlot = group;
  CharacterCustomizationUIManager::SetLastSelectedUIGroup(selectedEquipmentCategory, group);
  for (const engine::Ref<UIEquipmentSlot>& ref : instantiatedEquipmentSlots) {
    if (UIEquipmentSlot* slot = ref.get()) slot->SetSelected(slot->group == group);
  }
  RefreshScroller();
}

void UICustomizePage::OnChangeCategory(UIEquipmentCategory* equipmentCategory) {
  if (equipmentCategory != nullptr) OnChangeCategoryTo(equipmentCategory->cat);
}

// The category is stored first because FillEquipmentSlotTabs reads the field, both for the groups
// to show and for the remembered group to return to.
void UICustomizePage::OnChangeCategoryTo(EquipmentUICategories category) {
  selectedEquipmentCategory = category;
  CharacterCustomizationUIManager::SetLastSelectedUICategory(category);
  for (const engine::Ref<UIEquipmentCategory>& ref : uiEquipmentCategories) {
    if (UIEquipmentCategory* button = ref.get()) button->SetSelected(button->cat == category);
  }
  // Requested before the new column and list are built, so the unloading is not asked for after
  // the new category's cells have been handed over.
  if (Applier* applier = Applier::Get()) applier->UnloadNonEquippedItemsAssetBundles(true);
  FillEquipmentSlotTabs();
}

void UICustomizePage::OnChangeSlot(UIEquipmentSlot* equipmentSlot) {
  if (equipmentSlot != nullptr) SelectGroup(equipmentSlot->group);
}

// Finds the locked groups, adds missing buttons, settles the selection, then sets the buttons up.
// The selection must be settled before Setup, which is told which button is selected. Buttons are
// kept from one category to the next: after a category of five groups, one of three hides buttons
// 3 and 4.
void UICustomizePage::FillEquipmentSlotTabs() {
  const std::vector<EquipmentUIGroups> groups = CharacterCustomizationUIManager::GetUIEquipGroups(selectedEquipmentCategory);
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  // Runs parallel to groups, so locked[i] belongs to groups[i]. A group is locked when the filter
  // finds nothing in it for the selected character; without a catalogue they are all locked.
  std::vector<bool> locked;
  for (EquipmentUIGroups group : groups) {
    locked.push_back(catalogue == nullptr ||
                     catalogue->GetFilteredItems(selectedCharacter, group, false, false, true, std::nullopt).empty());
  }
  engine::GameObject* original = EquipmentSlotTemplate.get();
  engine::GameObject* parent = EquipmentSlots ? EquipmentSlots.get() : gameObject();
  // Without a template no button is added, and the setup loop below works with the ones that
  // exist.
  while (instantiatedEquipmentSlots.size() < groups.size() && original != nullptr) {
    const float below = kSlotButtonsPitch * static_cast<float>(instantiatedEquipmentSlots.size());
    engine::GameObject* copy = engine::Instantiate(*original, parent);
    if (copy == nullptr) {
      engine::Debug::LogError("The customise page could not copy its group button template");
      break;
    }
    copy->SetName("Slot" + std::to_string(instantiatedEquipmentSlots.size()));
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
      // The copy starts where the template stands and moves down by subtracting from y: the third
      // copy is made when two buttons exist, so it goes 180 lower.
      rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vector2{0.0f, below});
    }
    // An entry is added even when the copy carries no UIEquipmentSlot. The list must grow at each
    // turn or the loop would not end, and its positions must keep matching those of groups; later
    // loops skip the null.
    instantiatedEquipmentSlots.emplace_back(copy->GetComponent<UIEquipmentSlot>());
  }
  // A locked group passes the selection to the one above it (the first to the
  // last). When every group is locked for the character (addons on a striker
  // with a small catalogue) the selection would go round for ever: it stops
  // once it is back where it started, and the list stays empty.
  selectedEquipmentSlot = CharacterCustomizationUIManager::GetLastSelectedUIGroup(selectedEquipmentCategory);
  const EquipmentUIGroups start = selectedEquipmentSlot;
  // With groups A, B, C, D, C remembered and B and C locked, the selection goes from C to B to A
  // and stops there, and A becomes the remembered group.
  for (size_t step = 0; step < groups.size(); ++step) {
    const auto at = std::find(groups.begin(), groups.end(), selectedEquipmentSlot);
    // A remembered group that is not among this category's groups is kept as it is, and no button
    // shows as selected.
    if (at == groups.end()) break;
    const size_t index = static_cast<size_t>(at - groups.begin());
    if (!locked[index]) break;
    // The test on index keeps the unsigned subtraction from wrapping round at 0. The list cannot
    // be empty here, since the selected group was found in it.
    const EquipmentUIGroups next = groups[index > 0 ? index - 1 : groups.size() - 1];
    if (next == start) {
      // Round once: every group is locked; the remembered one stays.
      selectedEquipmentSlot = start;
      // Needed because the steps before this one stored each group they passed through; without it
      // the last of those would stay remembered.
      CharacterCustomizationUIManager::SetLastSelectedUIGroup(selectedEquipmentCategory, start);
      break;
    }
    selectedEquipmentSlot = next;
    CharacterCustomizationUIManager::SetLastSelectedUIGroup(selectedEquipmentCategory, next);
  }
  for (size_t i = 0; i < instantiatedEquipmentSlots.size(); ++i) {
    UIEquipmentSlot* button = instantiatedEquipmentSlots[i].get();
    if (button == nullptr) continue;
    const bool shown = i < groups.size();
    button->gameObject()->SetActive(shown);
    if (shown) button->Setup(groups[i], groups[i] == selectedEquipmentSlot, locked[i], 0);
  }
  // With avoidFillScroller set, the buttons and the selection change but scrollerEntries keeps its
  // former content until RefreshScroller runs.
  if (!avoidFillScroller) RefreshScroller();
}

void UICustomizePage::RefreshScroller() {
  fillingItemsScroller = true;
  scrollerEntries.clear();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue != nullptr) {
    // The flags differ from those of the locked test in FillEquipmentSlotTabs, so an unlocked
    // button does not by itself promise a filled list.
    for (CustomizationItemData* item : catalogue->GetFilteredItems(selectedCharacter, selectedEquipmentSlot, !showAllItems,
                                                                   true, true, std::nullopt))
      scrollerEntries.emplace_back(item);
  }
  // The list opens on the first new item not worn yet, else on the last worn one, else at the start.
  const UserPlayerPrefsHandler* newItems = UserPlayerPrefsHandler::Get();
  Applier* applier = Applier::Get();
  // Both hold -1 for "none found". With items 1 and 4 worn and item 3 new, the list opens on 3;
  // with nothing new it opens on 4, and with nothing worn either, on 0.
  int32_t target = -1, lastWorn = -1;
  for (size_t i = 0; i < scrollerEntries.size(); ++i) {
    const int32_t id = scrollerEntries[i]->id;
    const bool worn = applier != nullptr && applier->IsEquipped(selectedCharacter, id, false);
    if (worn) lastWorn = static_cast<int32_t>(i);
    // The test on target keeps the first match, while lastWorn above is overwritten and so keeps
    // the last.
    if (target < 0 && !worn && newItems != nullptr && newItems->ItemIsInList(id)) target = static_cast<int32_t>(i);
  }
  if (target < 0) target = std::max(lastWorn, 0);
  fillingItemsScroller = false;
  ItemsListAdapter* list = itemsListAdapter.get();
  if (list == nullptr) return;
  list->Initialize(scrollerEntries);
  // An empty list also ends with target 0, which is no valid position in it, so scrolling is
  // skipped.
  if (!scrollerEntries.empty()) {
    list->CancelAnimations();
    list->ScrollTo(target, 0.5f, 0.5f);
  }
}

// New items for one role only badge the other role's tab until it has been looked at.
void UICustomizePage::UpdateNewIndicatorsOnSlots() {
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const bool male = SelectedCharacterIsMale();
  // One bit per character: 1 and 2 are the male striker and goalkeeper, 4 and 8 the female ones.
  const int32_t striker = male ? 1 : 4, goalkeeper = male ? 2 : 8;
  int32_t forStriker = 0, forGoalkeeper = 0;
  if (prefs != nullptr && catalogue != nullptr) {
    for (int32_t id : prefs->GetNewItemsList()) {
      if (!PlayerData::ProductIsCustomizationItem(id)) continue;
      const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
      if (item == nullptr) continue;
      const bool s = (item->availableForCharacters & striker) != 0, g = (item->availableForCharacters & goalkeeper) != 0;
      // An item both roles can wear counts for neither. For a male character a mask of 2 counts
      // for the goalkeeper, 3 for nobody, and 9 for the striker, because bit 8 belongs to the
      // female goalkeeper.
      if (g && !s) ++forGoalkeeper;
      if (s && !g) ++forStriker;
    }
  }
  // Without preferences or a catalogue the counts stay 0, so both badges are switched off, not
  // left as they were.
  if (engine::GameObject* badge = newItemGoalkeeper.get()) badge->SetActive(forGoalkeeper >= 1 && !slotGoalkeeperSeen);
  if (engine::GameObject* badge = newItemStriker.get()) badge->SetActive(forStriker >= 1 && !slotStrikerSeen);
}

void UICustomizePage::UpdateNewIndicators() {
  UpdateNewIndicatorsOnSlots();
  for (const engine::Ref<UIEquipmentCategory>& ref : uiEquipmentCategories) {
    if (UIEquipmentCategory* button = ref.get()) button->UpdateNewIndicator();
  }
  for (const engine::Ref<UIEquipmentSlot>& ref : instantiatedEquipmentSlots) {
    UIEquipmentSlot* button = ref.get();
    // Hidden buttons still hold the group of an earlier category, so they are passed over.
    if (button != nullptr && button->gameObject()->activeSelf()) button->UpdateNewIndicator();
  }
}
