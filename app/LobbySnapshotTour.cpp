#include "app/LobbySnapshotTour.h"

#include <filesystem>

#include "career/tiers/UITiersPage.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ScreenCapture.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/UIMainMorePopup.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

UIMainPage* MainPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->MainPage.get() : nullptr;
  return go != nullptr ? go->GetComponent<UIMainPage>() : nullptr;
}

bool LobbyIdle() {
  const UIMainPage* page = MainPage();
  return page != nullptr && UIManager::ActivePageName() == "MainPage" && page->pageToGo.empty() &&
         !UIRoot::WaitConnectionPanelIsEnabled() && page->IsPageEnterAnimDone();
}

}  // namespace

class LobbySnapshotTour : public engine::MonoBehaviour {
 public:
  std::filesystem::path folder;

  void Start() override { StartRoutine(Tour(this)); }

 private:
  static engine::Routine Tour(LobbySnapshotTour* self) {
    co_await engine::WaitUntil{LobbyIdle};
    co_await engine::WaitForSecondsRealtime{1.5f};
    UIRoot::RemoveAcquisitionFeedback();
    co_await engine::WaitForSecondsRealtime{0.5f};

    UIMainPage* page = MainPage();
    UIStartPageMenu* menu = page != nullptr && page->startPageMenu ? page->startPageMenu->GetComponent<UIStartPageMenu>() : nullptr;
    if (menu != nullptr) {
      for (const StartPageButtonsConfiguration& layout : menu->allButtonsConfigurations) {
        menu->ExitStartPageMenu();
        // Each layout's own buttons, whichever set the player's groups show.
        for (const auto& button : layout.buttons) {
          if (button) button->gameObject()->SetActive(true);
        }
        menu->GenerateButtonsWithConfiguration(&layout, {});
        co_await engine::WaitForSecondsRealtime{1.0f};
        const std::string file = (self->folder / ("MainPage-" + layout.name + ".png")).string();
        if (engine::ui::ScreenCapture::CaptureScreenshot(file)) engine::Debug::Log("freekick: snapshot of the layout " + layout.name + ": " + file);
      }
      menu->ExitStartPageMenu();
      menu->EnterStartPageMenu();
    }

    UIRoot::ShowMainMorePopup();
    co_await engine::WaitForSecondsRealtime{1.5f};
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIMainMorePopup>(true);
    co_await engine::WaitForSecondsRealtime{1.0f};

    if (page != nullptr) page->GoToPageInternal("UIModeSelectionPage");
    co_await engine::WaitForSecondsRealtime{1.5f};
    // The free kicks' tiers, as the mode page's entry opens them.
    UITiersPage::ShowForMode(2);
    co_await engine::WaitForSecondsRealtime{2.0f};
    UIManager::GoToPage("MainPage");
    engine::Debug::Log("freekick: the lobby's snapshot tour is done");
  }
};

void StartLobbySnapshotTour(const std::string& folder) {
  engine::GameObject* go = engine::GameObject::Create("LobbySnapshotTour");
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<LobbySnapshotTour>()->folder = folder;
}

}  // namespace freekick::app

ENGINE_REGISTER_TYPE(freekick::app::LobbySnapshotTour, engine::Component);
