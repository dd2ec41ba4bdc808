/*
 * Draws one row of the league picker and reports taps on it to the panel. Setup() keeps a copy of
 * the row's data, and Signal_OnItemSelected() hands that copy back to the panel's SelectItem().
 * The row stores no selected flag: the active state of highlightedBG is the state, written by
 * SetSelected() and read by IsSelected().
 */
#include "clubs/pages/UIClubLeagueSelectionItem.h"

#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void UIClubLeagueSelectionItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("highlightedBG", highlightedBG);
  v.Field("leagueNameText", leagueNameText);
  v.Field("leagueIcon", leagueIcon);
  v.Field("leagueSelectionPanel", leagueSelectionPanel);
}

const engine::MessageTable& UIClubLeagueSelectionItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(), {engine::Message("Signal_OnItemSelected", &UIClubLeagueSelectionItem::Signal_OnItemSelected)});
  return table;
}

// Starts unselected, because a reused row may still show the highlight of its last data. The
// panel's choice is not looked up here, so SetSelected() has to be called afterwards for the
// chosen row.
void UIClubLeagueSelectionItem::Setup(const LeagueSelectionData& data, UIClubLeagueSelectionPanel* _leaguePopup) {
  SetSelected(false);
  leagueSelectionPanel = _leaguePopup;
  leagueSelectionData = data;
  engine::ui::Image* icon = leagueIcon.get();
  engine::ui::Text* label = leagueNameText.get();
  if (data.isAnyOption) {
    if (icon != nullptr) icon->gameObject()->SetActive(false);
    if (label != nullptr) label->SetText(clubs_pages::Text(CLUB_ANY_ID));
    // The "any" row has neither icon nor text key of its own, so the division steps below must not
    // run for it.
    return;
  }
  // A division without an icon shows none rather than the previous row's.
  if (icon != nullptr) {
    icon->gameObject()->SetActive(data.leagueIcon != nullptr);
    icon->SetSprite(data.leagueIcon);
  }
  if (label != nullptr) label->SetText(clubs_pages::Text(data.leagueLocalisationID));
}

void UIClubLeagueSelectionItem::SetSelected(bool isSelected) {
  if (highlightedBG && highlightedBG->activeSelf() != isSelected) highlightedBG->SetActive(isSelected);
}

// Without a highlightedBG this is always false, whatever SetSelected() was given.
bool UIClubLeagueSelectionItem::IsSelected() const { return highlightedBG && highlightedBG->activeSelf(); }

void UIClubLeagueSelectionItem::Signal_OnItemSelected() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIClubLeagueSelectionPanel* panel = leagueSelectionPanel.get()) panel->SelectItem(leagueSelectionData);
}

ENGINE_REGISTER_TYPE(UIClubLeagueSelectionItem, engine::Component);
