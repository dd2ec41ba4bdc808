/*
 * Decides from the odds configuration whether a section's button shows, and on a tap opens either
 * the section's link or the odds panel. Both paths look the section up afresh, so they follow its
 * current value.
 */
#include "rewards/panels/OddsEntry.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "rewards/panels/UIOddsInfoPanel.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UI::OddsEntry, engine::Component);

namespace UI {

void OddsEntry::Fields(engine::FieldVisitor& v) {
  v.Field("Section", Section);
  v.Field("OddsButton", OddsButton);
}

const engine::MessageTable& OddsEntry::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnClick", &OddsEntry::Signal_OnClick)});
  return table;
}

void OddsEntry::OnEnable() { SetButtonVisibility(); }

// SetShopSpecificSection only stores the section, so after changing it on an enabled entry call
// this to bring the button up to date.
void OddsEntry::SetButtonVisibility() {
  if (!OddsButton) return;
  const OddsInfoEntryConfig* entry = OddsInfoData::GetOddsInfoConfig(Section);
  bool shown = entry != nullptr;
  // A button that could only open a refused link would do nothing.
  if (shown && OddsInfoData::IsDirectLink(Section)) shown = UIOddsInfoPanel::IsOpenableLink(entry->Link());
  OddsButton->SetActive(shown);
}

void OddsEntry::Signal_OnClick() {
  if (!UIRoot::IsInputValid()) return;
  const OddsInfoEntryConfig* entry = OddsInfoData::GetOddsInfoConfig(Section);
  // The configuration may have lost the section since the button was shown, so the tap checks
  // again.
  if (entry == nullptr) return;
  if (OddsInfoData::IsDirectLink(Section)) {
    UIOddsInfoPanel::OpenLink(entry->Link());
    return;
  }
  UIRoot::ShowOddsInfoPanel(static_cast<int32_t>(Section));
}

}  // namespace UI
