#pragma once
// The popup that announces the career (or the lucky shot) unlocked. Its texts
// differ before and after the timed-bags lesson; after it, keep playing takes
// the player into the mode once the popup has left.

#include <functional>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "core/state/StepDescription.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPopup.h"

class UICareerUnlockedPopup : public UIDynamic::UIDynamicPopup {
 public:
  // Where keep playing leads once the popup has left; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("UICareerUnlockedPopup::Hooks", Quillon::Core::Area::kCareer);
    FK_HOOK(startCareer, void());
    FK_HOOK(startLuckyShot, void());
  };
  static Hooks& hooks();

  // The element's hide, beside the popup's own (click, then hide by type).
  using UIDynamic::UIDynamicPopup::Hide;

  static constexpr float kCareerEnterDelay = 2.0f;

  // The career unlock: localized texts, entering 2 s later.
  void OnShowForCareer();
  // Texts as given (callers localize them); enters at once.
  void OnShowForLS(const std::string& unlockTitle, const std::string& descr, const std::string& keepPlayingText,
                   bool playSound);
  void Signal_BtKeepPlayingRelease();
  void Signal_BtQuitRelease();
  void OnBackButtonAction() { Signal_BtQuitRelease(); }

  // Made visible without entering: each variant enters when filled.
  void Show() override;
  void OnExitAnimationEnded() override;

  const std::string& Title() const { return title_; }
  const std::string& Description() const { return descr_; }
  const std::string& ButtonText() const { return button_; }
  bool SoundRequested() const { return playSound_; }
  bool forCareer = true;
  bool forLS = false;
  bool startCareer = false;
  bool startLS = false;
  bool DelayedEnterRunning() const { return delayedEnterRunning_; }

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfButton;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetTexts(const std::string& title, const std::string& descr, const std::string& button);
  void Hide();
  static engine::Routine DelayedEnter(engine::Ref<UICareerUnlockedPopup> self);

  std::string title_, descr_, button_;
  bool playSound_ = false;
  bool delayedEnterRunning_ = false;
  std::optional<StateManagement::StepDescription> previousStep_;
};
