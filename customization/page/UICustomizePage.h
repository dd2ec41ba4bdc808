#pragma once
// The kits page of the customise area: one character at a time on its 3D
// scene, the items of the selected group in a list, and every tap routed to
// the player's equipment applier. The page keeps no equipment of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
class CustomizationItemData;
class ItemsListAdapter;
class UICustomizationItemData;
class UIPage;

class UICustomizePage : public engine::MonoBehaviour {
 public:
  static constexpr const char* equipsTabName = "Equips";
  static constexpr const char* ballsTabName = "Balls";
  static constexpr const char* StatsTabName = "Stats";
  static int32_t pageExitId();
  // The page registered in the interface root, when it is the active page.
  static UICustomizePage* Active();
  // The page registered in the interface root, shown or not.
  static UICustomizePage* Registered();

  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::Animator> anim;
  engine::Ref<ItemsListAdapter> itemsListAdapter;
  bool showAllItems = false;
  // The shirt's name and number.
  engine::Ref<engine::ui::InputField> tfPlayerNameText, ifPlayerNumberText;

  CharacterFilterFlag selectedCharacter = CharacterFilterFlag::ManStriker;
  bool characterInitialized = false;
  bool pageInitialized = false;
  EquipmentUICategories selectedEquipmentCategory = EquipmentUICategories::style;
  EquipmentUIGroups selectedEquipmentSlot = EquipmentUIGroups::skins;
  std::vector<CustomizationItemData*> scrollerEntries;
  bool exiting = false;
  std::string pageToGo;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void SetupSelection(CharacterFilterFlag character);
  void OnUserChanged();
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  void Signal_OnBackRelease();
  void OnEquipmentItemClick(UICustomizationItemData* uiCustomizationItem);
  // Selects a category and shows its remembered group; both are kept.
  void SelectCategory(EquipmentUICategories category);
  // Shows the items of a group of the selected category and remembers it.
  void SelectGroup(EquipmentUIGroups group);
  void RefreshScroller();
  // The selected character's shirt texts into the two fields.
  void SetupTexts();
  void OnEndEditName(const std::string& text);
  void OnEndEditNumber(const std::string& text);

  CharacterFilterFlag GetSelectedCharacter() const { return selectedCharacter; }
  bool SelectedCharacterIsStriker() const { return (static_cast<int32_t>(selectedCharacter) & 5) != 0; }
  bool SelectedCharacterIsGoalkeeper() const { return (static_cast<int32_t>(selectedCharacter) & 10) != 0; }
  bool SelectedCharacterIsMale() const { return (static_cast<int32_t>(selectedCharacter) & 3) != 0; }
  bool SelectedCharacterIsFemale() const { return (static_cast<int32_t>(selectedCharacter) & 12) != 0; }

 private:
  void GoToPageInternal(const std::string& pageName);
  engine::Ref<UIPage> page_;
  int32_t TextSlot() const;
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
};
