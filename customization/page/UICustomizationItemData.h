#pragma once
// One cell of the customise page's item list: the item's marks (worn, new,
// for one gender only, loading) and its tap, which the page turns into an
// equip or an unequip.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class CustomizationItemData;

class UICustomizationItemData : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> selectedStroke, newGo, womanOnly, manOnly, loadingGO, disequipGo;
  engine::Ref<engine::ui::Text> tfName;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;

  void Setup(CustomizationItemData* customizationData, bool resetLoadingState);
  // An empty package refreshes every cell; else only the cells of that package.
  void UpdateStatus(const std::string& onlyForPackage, bool animateIcon);
  void Signal_OnPressed();
  CustomizationItemData* GetCustomizationItemData() const { return customizationItemData_; }
  bool IsDisequippable() const { return isDisequippable_; }

 private:
  CustomizationItemData* customizationItemData_ = nullptr;
  bool isDisequippable_ = false;
};
