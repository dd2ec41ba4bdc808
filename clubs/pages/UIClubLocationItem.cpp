/*
 * Draws one row of the location picker and forwards taps to the panel's ItemSelected(). The row is
 * identified by locationId, where an empty id stands for "any". Its highlight is the active state
 * of bg, which Setup() brings in line with the panel's selectedLocationID, so a reused row shows
 * the right state without a further call.
 */
#include "clubs/pages/UIClubLocationItem.h"

#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIData.h"

namespace {
// Skips the call when the object already has the wanted state, and accepts null for references
// that are not set.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void UIClubLocationItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg", bg);
  v.Field("flagImage", flagImage);
  v.Field("name", name);
  v.Field("clubLocationPopup", clubLocationPopup);
  v.Field("anyHolderGO", anyHolderGO);
  v.Field("locationHolderGO", locationHolderGO);
}

const engine::MessageTable& UIClubLocationItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(), {engine::Message("Signal_OnItemSelected", &UIClubLocationItem::Signal_OnItemSelected)});
  return table;
}

void UIClubLocationItem::Setup(UIClubLocationPanel* locationPopup, const std::string& data, bool shouldShowAnyOption) {
  clubLocationPopup = locationPopup;
  locationId = data;
  isAnyOption = data.empty();
  // Both conditions are needed: an empty id gets the "any" layout only if that option is offered.
  // Each branch sets both holders, since the row may have shown the other layout before.
  if (isAnyOption && shouldShowAnyOption) {
    Show(anyHolderGO.get(), true);
    Show(locationHolderGO.get(), false);
  } else {
    Show(locationHolderGO.get(), true);
    Show(anyHolderGO.get(), false);
    if (engine::ui::Image* flag = flagImage.get()) {
      const UIData* images = UIData::Get();
      if (images != nullptr) flag->SetSprite(images->GetCountryFlagSprite(locationId));
    }
    if (engine::ui::Text* label = name.get()) label->SetText(clubs_pages::Text(locationId));
  }
  // Comes after locationId is set, as it compares against it. With nothing selected both strings
  // are empty, so the "any" row is the highlighted one.
  SetSelected(locationPopup != nullptr && locationPopup->selectedLocationID == locationId);
}

void UIClubLocationItem::SetSelected(bool isSelected) { Show(bg.get(), isSelected); }

bool UIClubLocationItem::IsSelected() const { return bg && bg->activeSelf(); }

// Sends only the id; the panel decides whether the tap selects or deselects.
void UIClubLocationItem::Signal_OnItemSelected() {
  if (!clubs_pages::InputAccepted()) return;
  if (UIClubLocationPanel* panel = clubLocationPopup.get()) panel->ItemSelected(locationId);
}

ENGINE_REGISTER_TYPE(UIClubLocationItem, engine::Component);
