#pragma once
// A drop-down list: items made from a template or found among the content's
// children ("dropDownItem0", "dropDownItem1", ...), a label showing the
// chosen one, and notices for a changed choice and for opening and closing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIDropDownItem;

class UIDropDown : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::RectTransform> bg;
  engine::Ref<engine::ui::Text> tfLabel;
  // The chosen index, when the user picks an item.
  engine::Event<int32_t> onActualItemIdxChanged;
  // The new open state.
  engine::Event<bool> onDropDownOpened;
  // Template name under data/templates/, or a template set from code.
  std::string itemTemplateName;
  std::shared_ptr<engine::Template> itemTemplate;
  bool autoFitContentSize = true;

  void Initialize();
  UIDropDownItem* AddItem(const std::string& text, const std::string& valueStr);
  void ClearItems();
  UIDropDownItem* GetItem(int32_t idx);
  int32_t GetItemIdxByText(const std::string& text);
  int32_t GetValue();
  void SetValue(int32_t idx);
  void Signal_OnItemClick(int32_t idx);
  void Signal_OnDropDownClick();
  bool IsOpen() const { return isOpen; }
  void Close();
  void FitContentSize();
  void UpdateSelected();
  int32_t ItemCount() const { return static_cast<int32_t>(dropItemList.size()); }
  float ItemHeight() const { return itemHeight; }

  void Awake() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool initialized = false;
  bool isOpen = false;
  int32_t value = 0;
  float itemHeight = -1.0f;
  std::vector<engine::Ref<UIDropDownItem>> dropItemList;
};
