#pragma once
// The legacy popup shown while the game looks for a match: a fixed title, a
// description, or an error look; closing it leaves the queue for the main page.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include "engine/Behaviour.h"
#include "ui/shell/UIPopupWatch.h"

class UIPopup;

class UILoadingPopup : public engine::MonoBehaviour {
 public:
  // Leaves matchmaking, pops the front popup and goes to the page; the
  // connection installs it. Empty: the popup is popped and the page entered here.
  static inline std::function<void(const std::string& page, bool)> leaveGameQueue;

  void OnShow(UIPopup* popup);
  void SetLoadingTitleVisibility(bool visible);
  void SetLoadingDescritpionText(const std::string& text);
  void SetErrorText(const std::string& text, engine::Color textColor, bool loadingVisible);
  void Signal_BtCloseConnectionRelease();
  void OnBackButtonAction() { Signal_BtCloseConnectionRelease(); }

  engine::Ref<engine::ui::Text> tfLoadingTitle, tfLoadingDescription, tfErrorText;
  engine::Ref<engine::GameObject> errorGroup, loadingIcon, closeButton;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  UIPopupWatch popupWatch_;
  float zRotation_ = 0.0f;
};
