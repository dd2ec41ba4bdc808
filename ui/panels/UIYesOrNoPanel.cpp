/*
 * Asks a question with two buttons and reports the answer through a callback once the panel has
 * finished leaving. Configure fills in the labels and stores the callback; a button records the
 * answer in confirmed_ and asks the manager for an animated hide; OnExitAnimationEnded then passes
 * the answer on. While shown, the panel also listens for page changes and hides itself when one
 * happens, which counts as "no" unless Yes was tapped before.
 */
#include "ui/panels/UIYesOrNoPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

using UIDynamic::LocalizedText;

namespace {

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& key) {
  if (label) label->SetText(LocalizedText(key));
}

void HideThePanel() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIYesOrNoPanel>(true);
}

}  // namespace

// The ids are localization keys, not finished text. An empty yesId or noId falls back to the
// "menu_yes" or "menu_no" key.
void UIYesOrNoPanel::Configure(const std::string& titleId, const std::string& descrId, const std::string& secondDescrId,
                               const std::string& yesId, const std::string& noId, YesOrNoResponse callback) {
  confirmed_ = false;
  SetLabel(tfTitle, titleId);
  SetLabel(tfDescr, descrId);
  SetLabel(tfYes, yesId.empty() ? "menu_yes" : yesId);
  SetLabel(tfNo, noId.empty() ? "menu_no" : noId);
  SetupSecondDescription(secondDescrId);
  callback_ = std::move(callback);
}

void UIYesOrNoPanel::SetupSecondDescription(const std::string& descrId) {
  if (tfSecondDescr) {
    tfSecondDescr->gameObject()->SetActive(!descrId.empty());
    tfSecondDescr->SetText(LocalizedText(descrId));
  }
  // Only the height depends on the second description; the width is kept as it is.
  if (bg) bg->SetSizeDelta({bg->sizeDelta().x, descrId.empty() ? SHRINKED_HEIGHT : DEFAULT_HEIGHT});
}

// A panel on its way out has answered already: a second tap changes nothing.
void UIYesOrNoPanel::Signal_BtYesRelease() {
  if (exiting) return;
  confirmed_ = true;
  Sound("click", false);
  HideThePanel();
}

void UIYesOrNoPanel::Signal_BtNoRelease() {
  if (exiting) return;
  confirmed_ = false;
  Sound("click", false);
  HideThePanel();
}

void UIYesOrNoPanel::Show() {
  // Starts from "no", so any way of closing other than the Yes button reports false.
  confirmed_ = false;
  UIDynamicPanel::Show();
  // Drops a subscription left from an earlier Show, so that showing twice in a row does not leave
  // two handlers behind.
  Unsubscribe();
  if (UIManager* pages = UIManager::Instance()) {
    // Remembers which manager issued the token, because Unsubscribe has to hand it back to that
    // same one.
    subscribedTo_ = pages;
    pageToken_ = pages->OnChangingPage.Subscribe(
        [](UIManager*, const UIManager::OnChangingPageEventArgs&) { HideThePanel(); });
  }
}

void UIYesOrNoPanel::Hide(bool animate) {
  UIDynamicPanel::Hide(animate);
  Unsubscribe();
}

void UIYesOrNoPanel::OnExitAnimationEnded() {
  UIDynamicPanel::OnExitAnimationEnded();
  // Runs after the base class has handled the end of the exit, not at the moment of the tap.
  if (callback_) callback_(confirmed_);
}

void UIYesOrNoPanel::OnDestroy() {
  // Covers a panel destroyed while still shown, when Hide has not removed the subscription.
  Unsubscribe();
  UIDynamicPanel::OnDestroy();
}

// Can be called repeatedly: the first call empties subscribedTo_, and later ones find no manager
// to unsubscribe from.
void UIYesOrNoPanel::Unsubscribe() {
  if (UIManager* pages = subscribedTo_.get()) pages->OnChangingPage.Unsubscribe(pageToken_);
  subscribedTo_ = {};
  pageToken_ = 0;
}

void UIYesOrNoPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamicPanel::Fields(visitor);
  visitor.Field("bg", bg);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfSecondDescr", tfSecondDescr);
  visitor.Field("tfNo", tfNo);
  visitor.Field("tfYes", tfYes);
  visitor.Field("tfTitle", tfTitle);
}

const engine::MessageTable& UIYesOrNoPanel::Messages() const {
  // Built once on the first call and shared by all instances; it extends the base table with
  // handlers found by name.
  static const engine::MessageTable table(UIDynamicPanel::Messages(),
                                          {
                                              engine::Message("Signal_BtYesRelease", &UIYesOrNoPanel::Signal_BtYesRelease),
                                              engine::Message("Signal_BtNoRelease", &UIYesOrNoPanel::Signal_BtNoRelease),
                                              engine::Message("OnBackButtonAction", &UIYesOrNoPanel::OnBackButtonAction),
                                          });
  return table;
}

ENGINE_REGISTER_TYPE(UIYesOrNoPanel, UIDynamic::UIDynamicPanel);
