#pragma once
// The club search's filter: location, club type, entry requirement and
// league range, each a line showing the current choice that opens its
// picker. Search hands the choices to the search tab, which reloads; the
// close button goes back to the choices in force when the popup opened.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "clubs/pages/LeagueSelectionData.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class UIClubLeagueSelectionPanel;
class UIClubLocationPanel;
class UIClubRequirementsPanel;
class UIClubTypeFilterPanel;
class UIClubsSearchTab;

class UIClubSearchFilterPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* LOCATION_TITLE_ID = "clubs_location_create_tab";
  static constexpr const char* CLUB_TYPE_TITLE_ID = "clubs_club_type_create_tab";
  static constexpr const char* REQUIREMENT_TITLE_ID = "clubs_requirement";
  static constexpr const char* SELECTED_LEAGUE_TITLE_ID = "clubs_league_range";
  static constexpr const char* CLUB_REQUIREMENT_ANY = "clubs_requirement_any";
  static constexpr const char* CLUB_REQUIREMENT_USERWINNINGS = "clubs_requirement_userwinnings";
  static constexpr const char* OPEN_ID = "clubs_type_open";
  static constexpr const char* INVITE_ONLY_ID = "clubs_type_inviteonly";

  engine::Ref<engine::ui::Text> locationText, clubTypeText, requirementText, leagueText;
  engine::Ref<engine::GameObject> requirementsGO;

  bool alreadySelectedLocation = false;
  // One result per opened picker: set, not added, so a picker closed
  // without confirming leaves nothing behind for the next opening.
  std::function<void()> onLocationConfirmAction, onClubTypeConfirmAction, onRequirementsConfirmAction,
      onLeagueConfirmAction;
  engine::Ref<UIClubLocationPanel> locationPanel;
  engine::Ref<UIClubTypeFilterPanel> clubTypeSelectionPanel;
  engine::Ref<UIClubRequirementsPanel> requirementsPanel;
  engine::Ref<UIClubLeagueSelectionPanel> leagueSelectionPanel;

  RYClubs::ClubSearchData clubSearchData{50, true};
  std::function<void()> callback;
  std::vector<RYClubs::ClubInviteType> filterClubTypes;
  int32_t selectedInviteTypeIndex = 0;
  std::string selectedCountryCode;
  WinningsRequirement selectedRequirementLeague;
  LeagueSelectionData selectedLeagueData;
  int32_t cachedSelectedInviteTypeIndex = 0;
  std::string cachedSelectedCountryCode;
  WinningsRequirement cachedSelectedRequirementLeague;
  LeagueSelectionData cachedLeagueData;
  // The search data in force with the cached choices: a close puts it back,
  // so the tab's next reload does not search with what was cancelled.
  std::optional<RYClubs::ClubSearchData> cachedClubSearchData;
  engine::Ref<UIClubsSearchTab> searchTab;

  static std::string GetLocalisedIDOfSelectedOptions(int32_t selectedTypeIndex);

  void Setup(const RYClubs::ClubSearchData& data, std::function<void()> reload, UIClubsSearchTab* tab);
  void Show() override;
  void Hide(bool animate) override;
  void Signal_OnButtonClose() override;
  void WipeCachedData(uint32_t clubsToSearch);
  void SetDefaultValues();
  RYClubs::ClubSearchData GetClubSearchData() const { return clubSearchData; }

  void SetLocationText();
  void SetClubTypeText();
  void SetLeagueText();
  void SetRequirementText();
  void SetLocation();
  void SetClubType();
  void SetRequirements();
  void SetLeagues();
  void ResetAllPanels();

  void Signal_OnLocationRelease();
  void Signal_OnClubTypeRelease();
  void Signal_OnRequirementsRelease();
  void Signal_OnLeagueSelectionRelease();
  void Signal_OnSearchRelease();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void CacheSelection();
  bool defaultsSet_ = false;
};
