/*
 * Declares a picker row that remembers the data it was set up with, so that a tap can return the
 * whole choice to the panel.
 */
#pragma once
// One row of the league picker: the division's icon and name, or "any".

#include "clubs/pages/LeagueSelectionData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIClubLeagueSelectionPanel;

class UIClubLeagueSelectionItem : public engine::MonoBehaviour {
 public:
  // A text key, not a text to show: Setup() passes it through clubs_pages::Text().
  static constexpr const char* CLUB_ANY_ID = "clubs_requirement_any";

  engine::Ref<engine::GameObject> highlightedBG;
  engine::Ref<engine::ui::Text> leagueNameText;
  engine::Ref<engine::ui::Image> leagueIcon;
  engine::Ref<UIClubLeagueSelectionPanel> leagueSelectionPanel;
  // A copy, so it stays valid when the panel rebuilds its list of entries.
  LeagueSelectionData leagueSelectionData;

  void Setup(const LeagueSelectionData& data, UIClubLeagueSelectionPanel* _leaguePopup);
  void SetSelected(bool isSelected);
  bool IsSelected() const;
  void Signal_OnItemSelected();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
