#pragma once
// The loading indicator with its optional download progress bar: a spinner,
// an animator that fades it in and out, and a bar group that fades with the
// bar's wish. One instance, reachable from anywhere.

#include <cstdint>
#include <string>

#include "core/Manager.h"
#include "core/scene/UIBar.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UILoader : public Manager<UILoader> {
 public:
  static UILoader* Instance() { return Get(); }

  static int32_t StartLoadingHash();
  static int32_t IdleHash();
  static int32_t StopLoadingHash();
  static int32_t InactiveHash();
  static constexpr engine::Vector3 rotationAxis{0.0f, 0.0f, -1.0f};

  void LoadingStart(bool showProgressBar, bool noFade);
  // Shown from the next frame on.
  void SetProgressBar(bool visibility, float percentage);
  // An end during the start animation waits for the start to finish.
  void LoadingEnd();

  bool endRequested() const { return endRequested_; }
  bool progressBar() const { return progressBar_; }

  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::ui::RectTransform> loadSpinner;
  float spinSpeed = 1.0f;
  engine::Ref<engine::GameObject> updateBar;
  engine::Ref<engine::ui::CanvasGroup> updateBarCanvasGroup;
  engine::Ref<engine::ui::Text> updateBarText;
  engine::Ref<UIBar> updateBarUIBar;
  float updateBarFadeSpeed = 2.0f;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  int32_t CurrentState() const;
  void WriteBar();

  bool progressBar_ = false;
  float progressBarPerc_ = 0.0f;
  float oldProgressBarPerc_ = -1.0f;
  bool endRequested_ = false;
  std::string updateTextString_;
};
