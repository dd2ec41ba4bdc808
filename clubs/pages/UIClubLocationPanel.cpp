/*
 * Runs the country picker with its text search. DisplayScroller() sets whether "any" is offered
 * and starts FillScroller(), which filters the configured country codes by searchStr and gives the
 * result to the list adapter. Typing, whether reported by message or noticed in Update(), ends in
 * Signal_OnInputFieldChangeText(), which refills the list when the trimmed text changed. The
 * choice lives in selectedLocationID, an empty string meaning "any" or nothing chosen.
 */
#include "clubs/pages/UIClubLocationPanel.h"

#include <string>

#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/LocationListAdapter.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/Utf8.h"
#include "ui/UIRoot.h"

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Strips blanks at both ends and keeps those inside: for "  New York " first is 2 and last is 9,
// so 8 characters remain. Text made only of blanks gives an empty string, which also keeps last
// from being npos.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Country names are localised: a byte-wise lower case would leave "É" or "И" as typed.
std::string Lower(const std::string& text) { return platform::Utf8::ToLower(text); }

}  // namespace

void UIClubLocationPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("searchInputField", searchInputField);
  v.Field("tfSearch", tfSearch);
  v.Field("focusOnSearchGo", focusOnSearchGo);
  v.Field("noResultsGo", noResultsGo);
  v.Field("locationListAdapter", locationListAdapter);
  v.Field("lensGO", lensGO);
  v.Field("removeSearchFocusGo", removeSearchFocusGo);
  v.Field("giveFocusToInputSearch", giveFocusToInputSearch);
  v.Field("canDeselect", canDeselect);
  v.Field("hasAnyOption", hasAnyOption);
}

const engine::MessageTable& UIClubLocationPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnConfirmRelease", &UIClubLocationPanel::Signal_OnConfirmRelease),
       engine::Message("Signal_OnClearInputSearch", &UIClubLocationPanel::Signal_OnClearInputSearch),
       engine::Message("Signal_OnGiveFocusToInputSearch", &UIClubLocationPanel::Signal_OnGiveFocusToInputSearch),
       engine::Message("Signal_OnInputFieldChangeText", &UIClubLocationPanel::Signal_OnInputFieldChangeText)});
  return table;
}

void UIClubLocationPanel::SetAnyOption(bool _hasAnyOptions) {
  hasAnyOption = _hasAnyOptions;
  if (LocationListAdapter* list = locationListAdapter.get()) list->ShouldShowAnyOption(_hasAnyOptions);
}

// The option has to be set before the fill starts, because FillScroller() reads hasAnyOption to
// decide on the first row.
void UIClubLocationPanel::DisplayScroller(bool shouldShowAnyOption) {
  SetAnyOption(shouldShowAnyOption);
  SetupScrollerSection();
}

void UIClubLocationPanel::SetupScrollerSection() {
  StopFillScrollerRoutine();
  fillScrollerRoutine = StartRoutine(FillScroller());
}

void UIClubLocationPanel::Refill() {
  StopFillScrollerRoutine();
  StartRoutine(FillScroller());
}

void UIClubLocationPanel::ShowList() {
  if (LocationListAdapter* list = locationListAdapter.get()) SetShown(list->gameObject(), true);
}

// Does nothing without a valid handle. Otherwise it also restores the flag and the list, which the
// stopped routine can no longer do.
void UIClubLocationPanel::StopFillScrollerRoutine() {
  if (!fillScrollerRoutine.valid()) return;
  StopRoutine(fillScrollerRoutine);
  fillScrollerRoutine = {};
  fillingScroller = false;
  ShowList();
}

engine::Routine UIClubLocationPanel::FillScroller() {
  ShowList();
  SetShown(noResultsGo.get(), false);
  fillingScroller = true;
  scrollerEntries.clear();
  // An empty string is the "any" row. It is added before the search filter, so it stays in the
  // list whatever is typed, and always at index 0.
  if (hasAnyOption) scrollerEntries.emplace_back();
  const std::string key = searchStr.empty() ? std::string() : Lower(searchStr);
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  if (config == nullptr || config->ClubCountryCodes.empty()) {
    // Without a country list the picker would wait for ever: it ends with what it has.
    engine::Debug::LogWarning("Club location picker: no country list configured");
  } else {
    for (const std::string& code : config->ClubCountryCodes) {
      // The search looks at the localised name, not the code, and matches anywhere in it with both
      // sides lowered: "RAN" finds a country shown as "France". An empty search keeps every code.
      if (searchStr.empty() || Lower(clubs_pages::Text(code)).find(key) != std::string::npos) {
        scrollerEntries.push_back(code);
      }
    }
  }
  // The any row counts: with it the notice never shows.
  SetShown(noResultsGo.get(), scrollerEntries.empty() && !key.empty());
  if (LocationListAdapter* list = locationListAdapter.get()) list->Initialize(scrollerEntries, this);
  fillingScroller = false;
  co_await engine::NextFrame{};
}

// Scrolls without selecting and tells whether the code is in the current list. An empty code means
// the top and always succeeds; a code hidden by the search gives false, and then ScrollToItem()
// selects nothing.
bool UIClubLocationPanel::JumpTo(const std::string& countryCode) {
  LocationListAdapter* list = locationListAdapter.get();
  if (countryCode.empty()) {
    if (list != nullptr) list->JumpTo(0);
    return true;
  }
  bool found = false;
  for (size_t i = 0; i < scrollerEntries.size(); ++i) {
    if (scrollerEntries[i] != countryCode) continue;
    found = true;
    if (list != nullptr) list->JumpTo(static_cast<int32_t>(i));
  }
  return found;
}

void UIClubLocationPanel::ScrollToItem(const std::string& countryCode) {
  if (JumpTo(countryCode)) ItemSelected(countryCode);
}

void UIClubLocationPanel::ScrollToItemWithoutSelection(const std::string& countryCode) { JumpTo(countryCode); }

void UIClubLocationPanel::ItemSelected(const std::string& _locationID) {
  // Choosing the selected country again clears the choice if canDeselect is set: "FR" on "FR"
  // gives an empty id. With canDeselect off it stays "FR".
  selectedLocationID = _locationID == selectedLocationID && canDeselect ? std::string() : _locationID;
  if (LocationListAdapter* list = locationListAdapter.get()) list->SetSelectedItem(selectedLocationID);
}

void UIClubLocationPanel::Signal_OnConfirmRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (confirmAction) confirmAction();
  Signal_OnButtonClose();
}

void UIClubLocationPanel::Signal_OnInputFieldChangeText(const std::string& str) {
  const std::string text = Trimmed(str);
  SetShown(lensGO.get(), text.empty());
  SetShown(removeSearchFocusGo.get(), !text.empty());
  // Compared after trimming, so adding a blank at the end of "fr" does not rebuild the list. The
  // icons above are updated either way.
  if (text == searchStr) return;
  searchStr = text;
  Refill();
}

void UIClubLocationPanel::Signal_OnClearInputSearch() {
  if (!clubs_pages::InputAccepted() || exiting) return;
  clubs_pages::PlayClick();
  searchStr.clear();
  // The field is emptied without a notification because the refill is started below. With
  // searchStr already empty, Update() sees no difference and does not start another.
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
  SetShown(lensGO.get(), true);
  SetShown(removeSearchFocusGo.get(), false);
  Refill();
}

void UIClubLocationPanel::Signal_OnGiveFocusToInputSearch() {
  if (exiting) return;
  clubs_pages::PlayClick();
  if (engine::ui::InputField* field = searchInputField.get()) field->Select();
}

void UIClubLocationPanel::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Set Club Location Panel"));
  UIDynamicPanel::Show();
  searchStr.clear();
  SetShown(lensGO.get(), true);
  SetShown(removeSearchFocusGo.get(), false);
  SetShown(focusOnSearchGo.get(), false);
  // Goes with the placeholder set below: Update() reads this flag to notice the first time the
  // field gains focus.
  searchStrSetToDefault = true;
  SetShown(giveFocusToInputSearch.get(), true);
  if (engine::ui::Text* placeholder = tfSearch.get()) placeholder->SetText(clubs_pages::Text("clubs_location_search"));
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
}

void UIClubLocationPanel::Hide(bool animate) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamicPanel::Hide(animate);
}

void UIClubLocationPanel::Update() {
  UIDynamicPanel::Update();
  if (!IsShown()) return;
  engine::ui::InputField* field = searchInputField.get();
  if (field == nullptr) return;
  // Picks up text that changed without the message arriving. The handler stores the trimmed text
  // in searchStr, so the two agree again by the next frame and the call is not repeated.
  if (Trimmed(field->text()) != searchStr) Signal_OnInputFieldChangeText(field->text());
  // The flag remembers which look is in place, so each branch runs once per focus change and not
  // every frame.
  if (field->isFocused() && searchStrSetToDefault) {
    if (engine::ui::Text* placeholder = tfSearch.get()) placeholder->SetText("");
    searchStrSetToDefault = false;
    SetShown(focusOnSearchGo.get(), true);
    SetShown(giveFocusToInputSearch.get(), false);
  } else if (!field->isFocused() && !searchStrSetToDefault) {
    if (engine::ui::Text* placeholder = tfSearch.get()) placeholder->SetText(clubs_pages::Text("clubs_location_search"));
    searchStrSetToDefault = true;
    SetShown(focusOnSearchGo.get(), false);
    SetShown(giveFocusToInputSearch.get(), true);
  }
}

ENGINE_REGISTER_TYPE(UIClubLocationPanel, UIDynamic::UIDynamicPanel);
