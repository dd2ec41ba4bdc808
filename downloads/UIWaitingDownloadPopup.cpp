/*
 * Copies one download percentage, shared by all popups, onto a bar and a text at each update.
 * OnEnable resets what is displayed but not the shared value, so the next Update shows the real
 * progress again. At 100 the popup counts time in fakeTime while the completion message stands,
 * then deactivates its own object.
 */
#include "downloads/UIWaitingDownloadPopup.h"

#include <cmath>
#include <mutex>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"

namespace {
// The reset hook is registered once, on first use, so a restarted engine begins at 0 again.
float& Progress() {
  static float progress = 0.0f;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { progress = 0.0f; }); });
  return progress;
}

}  // namespace

float UIWaitingDownloadPopup::DownloadProgress() { return Progress(); }
void UIWaitingDownloadPopup::SetDownloadProgress(float percent) { Progress() = percent; }

void UIWaitingDownloadPopup::Start() {
  if (DownloadingText) DownloadingText->SetText(LocalizationManager::Localized("menu_updating") + " ...");
}

void UIWaitingDownloadPopup::OnEnable() {
  if (DownloadingBar) DownloadingBar->SetValue(0.0f, 100.0f);
  if (DownloadingProgressText) DownloadingProgressText->SetText("0%");
}

void UIWaitingDownloadPopup::Update() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    gameObject()->SetActive(false);
    return;
  }
  // Shown as a whole percent, rounded up; 50 is shown like any other value.
  const int32_t value = static_cast<int32_t>(std::ceil(DownloadProgress()));
  if (DownloadingBar) DownloadingBar->SetValue(static_cast<float>(value), 100.0f);
  // Because of the rounding up, 99.2 already counts as 100 and takes the completion path.
  if (value < 100) {
    if (DownloadingProgressText) DownloadingProgressText->SetText(std::to_string(value) + "%");
    return;
  }
  fakeTime += engine::Time::deltaTime();
  if (DownloadingProgressText) DownloadingProgressText->SetText(LocalizationManager::Localized("tutorial_completed"));
  if (fakeTime >= 1.0f) {
    // OnEnable leaves this value alone, so the next completion counts from -1 to 1, about two
    // seconds.
    fakeTime = -1.0f;
    gameObject()->SetActive(false);
  }
}

void UIWaitingDownloadPopup::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("DownloadingText", DownloadingText);
  visitor.Field("DownloadingProgressText", DownloadingProgressText);
  visitor.Field("DownloadingBar", DownloadingBar);
}

ENGINE_REGISTER_TYPE(UIWaitingDownloadPopup, engine::Component);
