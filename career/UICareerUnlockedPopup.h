#pragma once
// The popup that announces something the career unlocked. So far the least
// the registry relies on: the lucky-shot form with its three texts and sound
// flag; the career area completes it.

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPopup.h"

class UICareerUnlockedPopup : public UIDynamic::UIDynamicPopup {
 public:
  // Texts as given (callers localize them).
  void OnShowForLS(const std::string& unlockTitle, const std::string& descr, const std::string& keepPlayingText,
                   bool playSound);

  const std::string& Title() const { return title_; }
  const std::string& Description() const { return descr_; }
  const std::string& ButtonText() const { return button_; }
  bool SoundRequested() const { return playSound_; }

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfButton;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::string title_, descr_, button_;
  bool playSound_ = false;
};
