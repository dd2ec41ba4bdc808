#include "app/LobbyBindings.h"

#include "app/Subsystems.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "ui/ReroraBackButton.h"
#include "ui/UIRoot.h"

namespace freekick::app {

void BindLobby(UnwiredList& waiting) {
  // The back key quits from the lobby only once its enter animation has played.
  ReroraBackButton::hooks().isMainPageEnterDone = [] {
    const UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->MainPage.get() : nullptr;
    const UIMainPage* page = go != nullptr ? go->GetComponent<UIMainPage>() : nullptr;
    return page == nullptr || page->IsPageEnterAnimDone();
  };

  // What the main page's buttons reach in areas not built yet: until then a
  // press plays its sound and goes to its page, and the rest does nothing.
  const char* page = "UIMainPage::Hooks::";
  auto hook = [&](const char* name, const std::string& needs) { waiting.Hook(std::string(page) + name, needs); };
  hook("setShowMoreExpensiveTier", Needs(by::kCareer, "UITiersPage.ShowMoreExpensiveTier"));
}

}  // namespace freekick::app
