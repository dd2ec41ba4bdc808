#include "app/ClubBindings.h"

#include <memory>

#include "clubs/ClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/SoftTutorialManager.h"

namespace freekick::app {

bool PlayerIsInClub() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  return manager != nullptr && manager->UserIsInAClub();
}

RYClubs::UIClubLogo* ClubLogoIn(engine::GameObject* view) {
  return view != nullptr ? view->GetComponentInChildren<RYClubs::UIClubLogo>(true) : nullptr;
}

void BindClubs(UnwiredList& /*waiting*/) {
  FooterManager::hooks().inClub = PlayerIsInClub;
  SoftTutorialManager::isPlayerInClub = PlayerIsInClub;
  // Values from the server (a club's avatar) are packed in the game's layout.
  UIMatchMakingPage::hooks().clubLogo = [](engine::GameObject* logoView, int32_t logoData) {
    if (RYClubs::UIClubLogo* logo = ClubLogoIn(logoView))
      logo->Setup(std::make_shared<CorvellClubsLogoData>(logoData), false);
  };
  // The footer's clubs button shows the player's club logo, small.
  FooterManager::hooks().refreshClubLogo = [] {
    const FooterManager* footer = FooterManager::Instance();
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    RYClubs::UIClubLogo* logo = footer != nullptr ? ClubLogoIn(footer->clubLogo.get()) : nullptr;
    if (logo == nullptr) return;
    const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
    logo->Setup(club ? club->LogoData : nullptr, true);
  };
}

}  // namespace freekick::app
