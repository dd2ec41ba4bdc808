#include "app/IngamePageSnapshotTour.h"

#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ScreenCapture.h"
#include "app/PageSnapshots.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/ingame/UIGeneric.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// The page is up after its countdown.
bool PageShown() {
  const UIIngamePage* page = UIIngamePage::Instance();
  return page != nullptr && page->gameObject()->activeInHierarchy() && !page->IsCountdownActive() && Active(page->Page);
}

UIGeneric* Overlay() {
  UIIngamePage* page = UIIngamePage::Instance();
  return page != nullptr ? page->gameObject()->GetComponentInChildren<UIGeneric>(true) : nullptr;
}

// The bar is up with its arrow at the start (or the overlay is gone).
bool DunkBarReady() {
  const UIGeneric* bar = Overlay();
  return bar == nullptr || (Active(bar->DunkBar) && Active(bar->ArrowRed));
}

// The match-making page is up with the player's club block on it.
bool MatchMakingShowsClub() {
  const UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  return page != nullptr && UIManager::ActivePageName() == "MatchMakingPage" && page->gameObject()->activeInHierarchy() &&
         Active(page->clubLogoPlayerGO);
}

void Capture(const std::filesystem::path& folder, const std::string& name) {
  const std::string file = (folder / (name + ".png")).string();
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

}  // namespace

class IngamePageSnapshotTour : public engine::MonoBehaviour {
 public:
  std::filesystem::path folder;

  void Start() override {
    StartRoutine(Tour(this));
    StartRoutine(MatchMakingWithClub(this));
  }

 private:
  // The page's first showing is the first lesson's match, which may come before the
  // club is known or shown: a later showing with the club block replaces its picture.
  static engine::Routine MatchMakingWithClub(IngamePageSnapshotTour* self) {
    while (true) {
      co_await engine::WaitUntil{MatchMakingShowsClub};
      co_await engine::WaitForSecondsRealtime{static_cast<float>(PageSnapshots::kSettleSeconds)};
      if (MatchMakingShowsClub()) break;
    }
    Capture(self->folder, "MatchMakingPage");
  }

  static engine::Routine Tour(IngamePageSnapshotTour* self) {
    co_await engine::WaitUntil{PageShown};
    // The page's own picture settles first.
    co_await engine::WaitForSecondsRealtime{1.5f};
    UIGeneric* overlay = Overlay();
    if (overlay == nullptr || !PageShown()) {
      engine::Debug::LogWarning("freekick: the in-match page has no overlay to picture");
      co_return;
    }
    overlay->ShowDunkBar();
    // Taken once the arrow stands at its start: taps are not read yet then.
    const engine::Ref<UIGeneric> bar(overlay);
    co_await engine::WaitUntil{DunkBarReady};
    if (bar && Active(bar->DunkBar)) Capture(self->folder, "IngamePage-DunkBar");
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (!bar) co_return;
    bar->HideDunkBar();
    bar->HideFilmBars();

    bar->ShowShowtimeNotice();
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (bar && Active(bar->ShowtimeNotice)) Capture(self->folder, "IngamePage-Showtime");
    engine::Debug::Log("freekick: the in-match page's snapshot tour is done");
  }
};

void StartIngamePageSnapshotTour(const std::string& folder) {
  engine::GameObject* go = engine::GameObject::Create("IngamePageSnapshotTour");
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<IngamePageSnapshotTour>()->folder = folder;
}

}  // namespace freekick::app

ENGINE_REGISTER_TYPE(freekick::app::IngamePageSnapshotTour, engine::Component);
