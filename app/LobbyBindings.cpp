#include "app/LobbyBindings.h"

#include "app/Subsystems.h"
#include "career/tiers/UITiersPage.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "ui/ReroraBackButton.h"
#include "ui/UIRoot.h"

namespace freekick::app {

void BindLobby(UnwiredList& /*waiting*/) {
  // The back key quits from the lobby only once its enter animation has played.
  ReroraBackButton::hooks().isMainPageEnterDone = [] {
    const UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->MainPage.get() : nullptr;
    const UIMainPage* page = go != nullptr ? go->GetComponent<UIMainPage>() : nullptr;
    return page == nullptr || page->IsPageEnterAnimDone();
  };

  UIMainPage::hooks().setShowMoreExpensiveTier = [](bool dearer) { UITiersPage::ShowMoreExpensiveTier = dearer; };
}

}  // namespace freekick::app
