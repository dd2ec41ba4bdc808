#pragma once
// Shows the percentage of a download on a bar, "completed" for a moment at the end, and hides
// itself when the device goes offline.

#include "core/scene/UIBar.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class UIWaitingDownloadPopup : public engine::MonoBehaviour {
 public:
  // Percent, 0 to 100, shared by every popup; whoever opens the popup sets it.
  static float DownloadProgress();
  static void SetDownloadProgress(float percent);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

  engine::Ref<engine::ui::Text> DownloadingText;
  engine::Ref<engine::ui::Text> DownloadingProgressText;
  engine::Ref<UIBar> DownloadingBar;

 private:
  float fakeTime = 0.0f;
};
