/*
 * Puts the lucky shot's page over the lobby as a timed routine, captures it in two staged states
 * and goes back to the main page. The page can vanish while the routine waits, so it is looked up
 * again after each staging wait, and a missing page only skips the work that needs it.
 */
#include "app/LuckyShotSnapshotTour.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/ScreenCapture.h"
#include "minigames/UILuckyShotIngame.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

void Capture(const std::filesystem::path& folder, const std::string& name) {
  // The log line is built here and owned by the callback, so it does not depend on these locals
  // still existing when the callback runs.
  const std::string file = (folder / (name + ".png")).string();
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

}  // namespace

engine::Routine ShowLuckyShotPages(std::filesystem::path folder) {
  UIManager::GoToPage("LuckyShotIngame");
  co_await engine::NextFrame{};
  UILuckyShotIngame* page = UILuckyShotIngame::Instance();
  if (page == nullptr || UIManager::ActivePageName() != "LuckyShotIngame") {
    engine::Debug::LogError("freekick: the lucky shot's page did not show for its pictures");
    UIManager::GoToPage("MainPage");
    co_return;
  }
  page->SetUIForTutorial(1.5f, 0);
  co_await engine::WaitForSecondsRealtime{3.0f};
  if ((page = UILuckyShotIngame::Instance()) != nullptr) Capture(folder, "LuckyShotIngame-lesson");
  // The lesson goes without telling the lucky shot it was seen.
  if (page != nullptr && page->tutorialUI) page->tutorialUI->SetActive(false);
  // This is the pointer fetched after the three seconds; the one from before the wait may be
  // stale.
  if (page != nullptr) {
    page->UpdateWindUi(1.5f, 180, true);
    page->StartFeedback(LocalizationManager::Localized("ui_flyer_lucky_shot_bad"), engine::Color::black(),
                        engine::Color{0, 0, 0, 0}, 0.4f);
  }
  co_await engine::WaitForSecondsRealtime{1.5f};
  if (UILuckyShotIngame::Instance() != nullptr) Capture(folder, "LuckyShotIngame-miss");
  UIManager::GoToPage("MainPage");
  co_await engine::WaitForSecondsRealtime{1.0f};
}

}  // namespace freekick::app
