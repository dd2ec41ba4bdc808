#pragma once
// The device's back key (read as Escape): polled once per frame, followed by
// the application's focus (the game's inputs are off while it is away), and
// the native quit dialog. The game decides what the key does.

#include <string>

#include "engine/Behaviour.h"

class BackButtonManager : public engine::MonoBehaviour {
 public:
  // The one back-key manager, set when it wakes; null before.
  static BackButtonManager* instance();

  virtual void HandleBackKeyPressed() = 0;
  virtual bool InputAreDisabled() = 0;
  // The key is handled only while this answers true.
  virtual bool ShouldSkipUpdate() = 0;
  virtual void SetInputDisabled(bool isDisabled) = 0;
  virtual void OnQuitChosen() = 0;
  virtual std::string GetQuitConfirmText() = 0;
  virtual std::string GetQuitNoText() = 0;
  virtual std::string GetQuitYesText() = 0;

  // The native alert: the confirmation, "no" as its button and "yes" as the other.
  void QuitGame();
  void onExitPopupClicked(const std::string& clickedButton);

  bool hasFocus() const { return hasFocus_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool hasFocus_ = true;
};
