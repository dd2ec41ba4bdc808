#pragma once
// The yes-or-no confirmation panel: a title, one or two descriptions and two
// buttons. The answer reaches the callback once the exit has ended; the back
// key and any page change answer no.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPanel.h"

class UIManager;

class UIYesOrNoPanel : public UIDynamic::UIDynamicPanel {
 public:
  using YesOrNoResponse = std::function<void(bool isYes)>;

  static constexpr float DEFAULT_HEIGHT = 365.0f;
  static constexpr float SHRINKED_HEIGHT = 302.0f;

  // Keys of the texts; empty yes and no keys mean "menu_yes" and "menu_no".
  void Configure(const std::string& titleId, const std::string& descrId, const std::string& secondDescrId,
                 const std::string& yesId, const std::string& noId, YesOrNoResponse callback);
  void SetupSecondDescription(const std::string& descrId);

  void Signal_BtYesRelease();
  void Signal_BtNoRelease();
  void OnBackButtonAction() { Signal_BtNoRelease(); }

  void Show() override;
  void Hide(bool animate) override;
  void OnExitAnimationEnded() override;
  void OnDestroy() override;

  bool confirmed() const { return confirmed_; }

  engine::Ref<engine::ui::RectTransform> bg;
  engine::Ref<engine::ui::Text> tfDescr, tfSecondDescr, tfNo, tfYes, tfTitle;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Unsubscribe();

  YesOrNoResponse callback_;
  // Only the buttons say yes: a reused panel starts each question at no.
  bool confirmed_ = false;
  engine::Ref<UIManager> subscribedTo_;
  engine::EventToken pageToken_ = 0;
};
