/*
 * Lets the player choose location, club type, league and winnings for a club search, and keeps
 * those choices in step with the search data. Each row opens a picker whose confirm action calls
 * the matching setter, which updates the selected value, its label and clubSearchData together.
 * Two cached copies, one of the selections and one of the search data, hold the last accepted
 * state: Search overwrites them and runs the callback, while closing copies them back. Setup()
 * supplies the data, callback and tab, and has to run before a search can reach the tab.
 */
#include "clubs/filter/UIClubSearchFilterPopup.h"

#include <algorithm>
#include <utility>

#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/filter/UIClubTypeFilterPanel.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPickerOpening.h"
#include "clubs/pages/UIClubLeagueSelectionPanel.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "protocol/club_records.pb.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIClubSearchFilterPopup, UIDynamic::UIDynamicPopup);

namespace {

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// Highest league index, counting from 0: 10 leagues give 9. A missing configuration or a count of
// 0 would give -1, so the result is held at 0.
int32_t LastLeague() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return std::max(0, (config != nullptr ? config->GetNumberOfClubLeagues() : 0) - 1);
}

// Leaves the league range at its default; SetDefaultValues fills it in afterwards.
LeagueSelectionData AnyLeague() {
  LeagueSelectionData any;
  any.isAnyOption = true;
  return any;
}

// Null when there is no club manager or when its handler is of another type, so callers must
// check.
const CorvellClubsRequirementsHandler* Requirements() {
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  return clubs != nullptr ? dynamic_cast<const CorvellClubsRequirementsHandler*>(clubs->RequirementsHandler()) : nullptr;
}

// Null until both the manager and its server module exist. The pointer refers to the module's own
// settings, so callers fetch it anew for each use and don't store it.
const protocol::club_settings* Settings() {
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  const CorvellClubServerModule* module = clubs != nullptr ? clubs->GameServerModule() : nullptr;
  return module != nullptr ? &module->ClubSearchSettings() : nullptr;
}

void SetLine(engine::ui::Text* label, const char* title, const std::string& value) {
  if (label != nullptr) label->SetText(clubs_pages::ColouredLine(title, value));
}

}  // namespace

// Only the labels and the requirements row are visited here, after the base class's fields. The
// picker panels, confirm actions and selections are not.
void UIClubSearchFilterPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("locationText", locationText);
  v.Field("clubTypeText", clubTypeText);
  v.Field("requirementText", requirementText);
  v.Field("leagueText", leagueText);
  v.Field("requirementsGO", requirementsGO);
}

// Built once, on the first call, on top of the base class's table. A new button handler needs an
// entry here under the exact name its message is sent with.
const engine::MessageTable& UIClubSearchFilterPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnLocationRelease", &UIClubSearchFilterPopup::Signal_OnLocationRelease),
       engine::Message("Signal_OnClubTypeRelease", &UIClubSearchFilterPopup::Signal_OnClubTypeRelease),
       engine::Message("Signal_OnRequirementsRelease", &UIClubSearchFilterPopup::Signal_OnRequirementsRelease),
       engine::Message("Signal_OnLeagueSelectionRelease", &UIClubSearchFilterPopup::Signal_OnLeagueSelectionRelease),
       engine::Message("Signal_OnSearchRelease", &UIClubSearchFilterPopup::Signal_OnSearchRelease)});
  return table;
}

// The numbers 1 and 2 must agree with the OPEN and INVITE_ONLY values of ClubTypeFilterOptions,
// because SetDefaultValues casts those to the same index. Anything else reads as "any".
std::string UIClubSearchFilterPopup::GetLocalisedIDOfSelectedOptions(int32_t selectedTypeIndex) {
  switch (selectedTypeIndex) {
    case 1: return OPEN_ID;
    case 2: return INVITE_ONLY_ID;
    default: return CLUB_REQUIREMENT_ANY;
  }
}

void UIClubSearchFilterPopup::Awake() {
  UIDynamic::UIDynamicPopup::Awake();
  // WipeCachedData or Show may have set the defaults already; setting them again would throw away
  // choices made since.
  if (!defaultsSet_) SetDefaultValues();
}

// Takes the default search from the server's settings when there is one, and built-in values
// otherwise. It changes the selections and their cached copy but not clubSearchData, which comes
// from Setup or WipeCachedData.
void UIClubSearchFilterPopup::SetDefaultValues() {
  defaultsSet_ = true;
  const protocol::club_settings* settings = Settings();
  if (settings != nullptr && settings->has_default_search()) {
    const protocol::search_club_filter& filter = settings->default_search().filter();
    const auto holds = [&](protocol::club_type type) {
      return std::find(filter.types().begin(), filter.types().end(), type) != filter.types().end();
    };
    // No types, or both of these, mean "any"; one alone selects its own option. So {open} gives
    // OPEN, and {open, invite only} gives ANY.
    const bool open = holds(protocol::ClubTypeOpen), inviteOnly = holds(protocol::ClubTypeInviteOnly);
    using Option = UIClubTypeFilterPanel::ClubTypeFilterOptions;
    // Closed clubs alone are no option: the choice stays.
    if (filter.types().empty() || (open && inviteOnly)) {
      selectedInviteTypeIndex = static_cast<int32_t>(Option::ANY);
    } else if (open) {
      selectedInviteTypeIndex = static_cast<int32_t>(Option::OPEN);
    } else if (inviteOnly) {
      selectedInviteTypeIndex = static_cast<int32_t>(Option::INVITE_ONLY);
    }
    selectedCountryCode = filter.location();
    // Cleared first, so that a filter without winnings ends with an empty requirement and not with
    // the one chosen before.
    selectedRequirementLeague = {};
    if (filter.has_winnings()) {
      selectedRequirementLeague.winningType = WinningsRequirement::WinningType::DefinedValue;
      selectedRequirementLeague.amount = static_cast<int32_t>(filter.winnings().to());
    }
    // A range over all leagues is the same as no limit. With 10 leagues, 0 to 9 becomes "any",
    // while 0 to 4 becomes league 4 with the text id club_league_range_div_4.
    const bool fullRange = filter.league().from() == 0 && static_cast<int32_t>(filter.league().to()) == LastLeague();
    if (filter.has_league() && !fullRange) {
      selectedLeagueData = {};
      selectedLeagueData.id = static_cast<int32_t>(filter.league().to());
      selectedLeagueData.leagueLocalisationID = "club_league_range_div_" + std::to_string(filter.league().to());
    } else {
      selectedLeagueData = AnyLeague();
    }
  } else {
    // Without a default search from the server: any location, the player's own winnings, any
    // league.
    selectedInviteTypeIndex = UIClubTypeFilterPanel::DefaultOption();
    selectedCountryCode.clear();
    selectedRequirementLeague = {0, WinningsRequirement::WinningType::UsersWinnings, 0};
    selectedLeagueData = AnyLeague();
  }
  // Has to follow the branches above, because each of them replaces selectedLeagueData as a whole
  // and would lose the range.
  selectedLeagueData.minmaxLeagues = {0, LastLeague()};
  // Derived from the index, so the type list and the shown option can't differ.
  filterClubTypes = UIClubTypeFilterPanel::InviteTypesOf(selectedInviteTypeIndex);
  CacheSelection();
}

// Saves the four selections only. The search data has its own cached copy, which callers update
// themselves when it must move along.
void UIClubSearchFilterPopup::CacheSelection() {
  cachedSelectedInviteTypeIndex = selectedInviteTypeIndex;
  cachedSelectedCountryCode = selectedCountryCode;
  cachedSelectedRequirementLeague = selectedRequirementLeague;
  cachedLeagueData = selectedLeagueData;
}

// Both copies of the search data are replaced, so closing the popup afterwards can't bring back
// the filters from before the wipe.
void UIClubSearchFilterPopup::WipeCachedData(uint32_t clubsToSearch) {
  SetDefaultValues();
  clubSearchData = RYClubs::ClubSearchData(clubsToSearch);
  cachedClubSearchData = clubSearchData;
}

// The data is stored twice, so closing without a search returns to exactly what was passed in. The
// selections and labels are not derived from it.
void UIClubSearchFilterPopup::Setup(const RYClubs::ClubSearchData& data, std::function<void()> reload,
                                    UIClubsSearchTab* tab) {
  clubSearchData = data;
  cachedClubSearchData = data;
  callback = std::move(reload);
  searchTab = tab;
}

// Rewrites the labels at each opening, since closing restores the selections without touching the
// texts. The selections are cached here as well, so closing undoes only what was changed during
// this visit.
void UIClubSearchFilterPopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  if (!defaultsSet_) SetDefaultValues();
  SetLocationText();
  SetClubTypeText();
  CacheSelection();
  SetLeagueText();
  SetRequirementText();
  const protocol::club_settings* settings = Settings();
  // Read at each opening, so the row follows the current settings; without settings it stays
  // hidden.
  if (requirementsGO) requirementsGO->SetActive(settings != nullptr && settings->enable_winnings());
}

void UIClubSearchFilterPopup::Hide(bool animate) {
  UIDynamic::UIDynamicPopup::Hide(animate);
  ResetAllPanels();
}

// A picker that doesn't exist yet gives a null pointer and is skipped.
void UIClubSearchFilterPopup::ResetAllPanels() {
  if (UIClubTypeFilterPanel* type = clubTypeSelectionPanel.get()) type->Reset();
  if (UIClubRequirementsPanel* requirement = requirementsPanel.get()) requirement->Reset();
}

// An empty country code means any location; otherwise the code itself serves as the text id.
void UIClubSearchFilterPopup::SetLocationText() {
  SetLine(locationText.get(), LOCATION_TITLE_ID,
          clubs_pages::Text(selectedCountryCode.empty() ? std::string(CLUB_REQUIREMENT_ANY) : selectedCountryCode));
}

void UIClubSearchFilterPopup::SetClubTypeText() {
  SetLine(clubTypeText.get(), CLUB_TYPE_TITLE_ID, clubs_pages::Text(GetLocalisedIDOfSelectedOptions(selectedInviteTypeIndex)));
}

void UIClubSearchFilterPopup::SetLeagueText() {
  SetLine(leagueText.get(), SELECTED_LEAGUE_TITLE_ID,
          clubs_pages::Text(selectedLeagueData.isAnyOption ? std::string(CLUB_REQUIREMENT_ANY)
                                                           : selectedLeagueData.leagueLocalisationID));
}

void UIClubSearchFilterPopup::SetRequirementText() {
  std::string value;
  // An amount is formatted as a number, while the other two kinds have fixed texts.
  switch (selectedRequirementLeague.winningType) {
    case WinningsRequirement::WinningType::AnyValue: value = clubs_pages::Text(CLUB_REQUIREMENT_ANY); break;
    case WinningsRequirement::WinningType::UsersWinnings: value = clubs_pages::Text(CLUB_REQUIREMENT_USERWINNINGS); break;
    case WinningsRequirement::WinningType::DefinedValue:
      value = clubs_pages::RequirementAmountText(selectedRequirementLeague.amount);
      break;
  }
  SetLine(requirementText.get(), REQUIREMENT_TITLE_ID, value);
}

// ---------------------------------------------------------------- pickers

void UIClubSearchFilterPopup::Signal_OnLocationRelease() {
  UIClubLocationPanel* picker = clubs_pages::OpenPicker(locationPanel);
  if (picker == nullptr) return;
  // The picker may still hold the action after this popup is gone. The reference is tested when
  // the action runs, so a late confirm does nothing.
  engine::Ref<UIClubSearchFilterPopup> self(this);
  onLocationConfirmAction = [self] { if (self) self->SetLocation(); };
  picker->SetOnConfirmAction(onLocationConfirmAction);
  picker->DisplayScroller(true);
  picker->ScrollToItemWithoutSelection("");
  picker->ItemSelected(selectedCountryCode);
}

void UIClubSearchFilterPopup::Signal_OnClubTypeRelease() {
  UIClubTypeFilterPanel* picker = clubs_pages::OpenPicker(clubTypeSelectionPanel);
  if (picker == nullptr) return;
  engine::Ref<UIClubSearchFilterPopup> self(this);
  onClubTypeConfirmAction = [self] { if (self) self->SetClubType(); };
  picker->confirmAction = onClubTypeConfirmAction;
  // Set before UpdateSelections(), so the picker opens showing the current choice.
  picker->selectionID = selectedInviteTypeIndex;
  picker->UpdateSelections();
}

void UIClubSearchFilterPopup::Signal_OnRequirementsRelease() {
  engine::Ref<UIClubSearchFilterPopup> self(this);
  std::function<void()> confirm = [self] { if (self) self->SetRequirements(); };
  // The action is kept only when the panel really opened; otherwise the stored one stays as it
  // was.
  if (UIClubRequirementsPanel::Open(requirementsPanel, true, selectedRequirementLeague, confirm))
    onRequirementsConfirmAction = std::move(confirm);
}

void UIClubSearchFilterPopup::Signal_OnLeagueSelectionRelease() {
  UIClubLeagueSelectionPanel* picker = clubs_pages::OpenPicker(leagueSelectionPanel);
  if (picker == nullptr) return;
  engine::Ref<UIClubSearchFilterPopup> self(this);
  onLeagueConfirmAction = [self] { if (self) self->SetLeagues(); };
  picker->confirmAction = onLeagueConfirmAction;
  picker->SetupScrollerSection();
  picker->ScrollToItem(selectedLeagueData);
}

// Runs when the picker confirms. The search data changes now, but nothing is searched until
// Signal_OnSearchRelease, and closing the popup takes the change back.
void UIClubSearchFilterPopup::SetLocation() {
  onLocationConfirmAction = nullptr;
  const UIClubLocationPanel* picker = locationPanel.get();
  if (picker == nullptr) return;
  alreadySelectedLocation = true;
  selectedCountryCode = picker->selectedLocationID;
  SetLocationText();
  clubSearchData.location = selectedCountryCode;
}

void UIClubSearchFilterPopup::SetClubType() {
  onClubTypeConfirmAction = nullptr;
  const UIClubTypeFilterPanel* picker = clubTypeSelectionPanel.get();
  if (picker == nullptr) return;
  // The index feeds the label and the type list feeds the search; both are read from the picker in
  // one go so that they describe the same option.
  selectedInviteTypeIndex = picker->selectionID;
  filterClubTypes = picker->GetSelectedInviteTypes();
  SetClubTypeText();
  clubSearchData.inviteTypes = filterClubTypes;
}

// Turns the chosen requirement into a from/to pair. With a player maximum of 300, the player's own
// winnings give 0 to 300. A defined amount of 200 with a highest requirement of 1000 gives 200 to
// 1001. Any value is written as 0 and 0.
void UIClubSearchFilterPopup::SetRequirements() {
  onRequirementsConfirmAction = nullptr;
  const UIClubRequirementsPanel* picker = requirementsPanel.get();
  if (picker == nullptr) return;
  selectedRequirementLeague = picker->selectedRequirement;
  SetRequirementText();
  const CorvellClubsRequirementsHandler* handler = Requirements();
  switch (selectedRequirementLeague.winningType) {
    case WinningsRequirement::WinningType::UsersWinnings:
      clubSearchData.requirementsFrom = 0;
      clubSearchData.requirementsTo = handler != nullptr ? static_cast<uint32_t>(handler->GetUserWinningsMaxValue()) : 0;
      break;
    case WinningsRequirement::WinningType::AnyValue:
      clubSearchData.requirementsFrom = 0;
      clubSearchData.requirementsTo = 0;
      break;
    case WinningsRequirement::WinningType::DefinedValue:
      clubSearchData.requirementsFrom = static_cast<uint32_t>(selectedRequirementLeague.amount);
      clubSearchData.requirementsTo =
          handler != nullptr ? static_cast<uint32_t>(handler->GetMaximumRequirementValue()) + 1 : 0;
      break;
  }
}

void UIClubSearchFilterPopup::SetLeagues() {
  onLeagueConfirmAction = nullptr;
  const UIClubLeagueSelectionPanel* picker = leagueSelectionPanel.get();
  if (picker == nullptr) return;
  selectedLeagueData = picker->selectedLeague;
  SetLeagueText();
  // The ends are signed in the selection and unsigned in the search data. Without the clamp, -1
  // would turn into 4294967295.
  clubSearchData.leagueFrom = static_cast<uint32_t>(std::max(0, selectedLeagueData.minmaxLeagues.first));
  clubSearchData.leagueTo = static_cast<uint32_t>(std::max(0, selectedLeagueData.minmaxLeagues.second));
}

// Accepts the choices: both caches take the current state, so a later close returns to this
// search. The tab's flag is set before the callback, so the reload it starts already finds it, and
// the popup hides last.
void UIClubSearchFilterPopup::Signal_OnSearchRelease() {
  if (!clubs_pages::InputAccepted()) return;
  CacheSelection();
  cachedClubSearchData = clubSearchData;
  if (UIClubsSearchTab* tab = searchTab.get()) tab->searchWithFilters = true;
  if (callback) callback();
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Hide(this, true);
}

// Drops everything changed since the caches were last written, then lets the base class close the
// popup.
void UIClubSearchFilterPopup::Signal_OnButtonClose() {
  if (!clubs_pages::InputAccepted()) return;
  selectedInviteTypeIndex = cachedSelectedInviteTypeIndex;
  selectedCountryCode = cachedSelectedCountryCode;
  selectedRequirementLeague = cachedSelectedRequirementLeague;
  selectedLeagueData = cachedLeagueData;
  // Empty until Setup or WipeCachedData has run; then there is nothing to restore and
  // clubSearchData stays as it is.
  if (cachedClubSearchData) clubSearchData = *cachedClubSearchData;
  UIDynamic::UIDynamicPopup::Signal_OnButtonClose();
}
