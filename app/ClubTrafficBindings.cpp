#include "app/ClubTrafficBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Subsystems.h"

namespace freekick::app {

void BindClubAndMissionTraffic(UnwiredList& waiting) {
  const std::vector<std::pair<const char*, std::string>> hooks = {
      {"clubResponse", Needs(by::kClubs, "CorvellClubServerModule::OnServerMessage")},
      {"clubNotification", Needs(by::kClubs, "CorvellClubServerModule::OnServerMessageEvent")},
      {"clubLeaguesClaim", Needs(by::kClubs, "CorvellClubServerModule::OnLeagueClaimResponse")},
      {"clubLeaguesEntry", Needs(by::kClubs, "CorvellClubServerModule::OnLeagueEntryResponse")},
      {"systemMessages", Needs(by::kClubs, "CorvellClubServerModule::OnSystemMessageResponse")},
      {"clubLeagues", Needs(by::kClubs, "CorvellClubServerModule::OnLeagueResponse")},
  };
  for (const auto& [hook, needs] : hooks) waiting.Hook(std::string("FeatureServices::") + hook, needs);
}

}  // namespace freekick::app
