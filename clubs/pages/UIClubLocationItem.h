#pragma once
// One row of the location picker: a country's flag and name, or the "any"
// layout, and the highlight of the selection.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIClubLocationPanel;

class UIClubLocationItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::ui::Image> flagImage;
  engine::Ref<engine::ui::Text> name;
  engine::Ref<UIClubLocationPanel> clubLocationPopup;
  std::string locationId;
  bool isAnyOption = false;
  engine::Ref<engine::GameObject> anyHolderGO;
  engine::Ref<engine::GameObject> locationHolderGO;

  void Setup(UIClubLocationPanel* locationPopup, const std::string& data, bool shouldShowAnyOption);
  void SetSelected(bool isSelected);
  bool IsSelected() const;
  void Signal_OnItemSelected();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
