#pragma once
// The ad break: a dimming panel that fades in, waits a moment, shows the
// interstitial and, when the advert ends or its time-out passes, fades out
// while the page the player asked for opens.

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
namespace Vel_ServicesUtils {
class Timer;
}  // namespace Vel_ServicesUtils

class UIAdBreakPanel : public engine::MonoBehaviour {
 public:
  UIAdBreakPanel();
  ~UIAdBreakPanel() override;

  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;
  engine::Ref<engine::ui::Image> myPanel;
  float fadeInSeconds = 1.0f;
  float fadeOutSeconds = 0.0f;
  float waitSeconds = 1.0f;
  float panelAlphaValue = 0.8f;

  // The panel on the interface's registry, if it is there.
  static UIAdBreakPanel* Registered();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnShow();
  void OnHide();
  void ParseValues();
  void SetAlphaPanel();
  // Starts a fade, replacing any running one.
  void Fade(float target, std::function<void()> callback, bool shouldWait);
  void SetCanvasGroup(bool value);
  void ShowInterstitialsVideo();
  // Counts an interstitial without showing one (a developer's shortcut).
  void SimulateInterstitialShown();

  bool Fading() const { return fade_.valid(); }
  bool TimedOut() const { return timeoutExceeded_; }

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine FadeCO(float target, std::function<void()> callback, bool shouldWait);

  engine::RoutineHandle fade_;
  bool timeoutExceeded_ = false;
  std::unique_ptr<Vel_ServicesUtils::Timer> timeoutTimer_;
};
