/*
 * Feeds field-player records into a recycled list and keeps a "+N" text and a shadow in step with
 * its scroll position. Initialize loads the records and sets the marker once; from then on
 * LateUpdate checks it each frame. The elements field carries the count from Initialize to the
 * marker.
 */
#include "clubs/pages/UIPlayerFieldListAdapter.h"

#include <string>

#include "clubs/pages/ClubPageViews.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {
using clubs_pages::Shown;
constexpr int32_t kMarkerFrom = 6;
constexpr int32_t kShownBeside = 5;
}  // namespace

void UIPlayerFieldListAdapter::Fields(engine::FieldVisitor& v) {
  ClubPickerListAdapter::Fields(v);
  v.Field("rightShadow", rightShadow);
  v.Field("hiddenElementText", hiddenElementText);
}

void UIPlayerFieldListAdapter::Initialize(const std::vector<FieldPlayerElementData>& records) {
  Restart();
  // Must be set before UpdateHiddenMarker runs, which reads this count and not the list.
  elements = static_cast<int32_t>(records.size());
  OnDataRetrieved(records);
  Refresh(false);
  UpdateHiddenMarker();
}

void UIPlayerFieldListAdapter::UpdateOnlineStatus() {
  ForEachVisible([](FieldPlayerElement& item, const FieldPlayerElementData&) { item.UpdateOnlineStatus(); });
}

void UIPlayerFieldListAdapter::UpdateHiddenMarker() {
  engine::GameObject* marker = hiddenElementText ? hiddenElementText->gameObject() : nullptr;
  if (elements < kMarkerFrom) {
    Shown(rightShadow.get(), false);
    Shown(marker, false);
    isHiddenElementVisible = false;
    return;
  }
  // The flag limits the show and hide calls to the frames where the first item enters or leaves
  // view.
  const bool firstShown = GetItemViewsHolderIfVisible(0) != nullptr;
  if (firstShown && !isHiddenElementVisible) {
    Shown(rightShadow.get(), true);
    Shown(marker, true);
    isHiddenElementVisible = true;
  } else if (!firstShown && isHiddenElementVisible) {
    Shown(rightShadow.get(), false);
    Shown(marker, false);
    isHiddenElementVisible = false;
  }
  // Six elements give "+1", five give no marker at all; the text is written again while the first
  // item shows, so it follows a new count.
  if (firstShown && hiddenElementText) hiddenElementText->SetText("+" + std::to_string(elements - kShownBeside));
}

void UIPlayerFieldListAdapter::LateUpdate() {
  ClubPickerListAdapter::LateUpdate();
  UpdateHiddenMarker();
}

void UIPlayerFieldListAdapter::SetupRow(FieldPlayerElement& item, const FieldPlayerElementData& entry) {
  item.Setup(entry.memberId, entry.displayName, entry.rank, entry.totalCoins, entry.level, entry.role);
}

ENGINE_REGISTER_TYPE(UIPlayerFieldListAdapter, engine::ui::RecyclingListView);
