#include "app/ClubLeagueBindings.h"

#include "app/Subsystems.h"
#include "clubs/pages/UIClubsLeagueTab.h"

namespace freekick::app {

namespace {

constexpr const char* kClubPages = "Club pages";

}  // namespace

void BindClubLeague(UnwiredList& waiting) {
  UIClubsLeagueTab::Hooks& tab = UIClubsLeagueTab::hooks();
  tab = {};
  waiting.Hook("UIClubsLeagueTab::Hooks::showTierPopup", Needs(kClubPages, "UIClubTierPopup (the info button does nothing)"));
  waiting.Hook("UIClubsLeagueTab::Hooks::showLastWeekResults",
               Needs(kClubPages, "UIClubsLastWeekResultsPopup (the last-week button does nothing)"));
}

}  // namespace freekick::app
