/*
 * Puts the localized message in place before the shared showing and, once the exit animation has
 * ended, calls the bound refusal callback ahead of the base class's own handling.
 */
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

void UITargetAdsNegativeFeedbackPanel::Show() {
  if (engine::ui::Text* text = tfFeedback.get()) text->SetText(UIDynamic::LocalizedText("target_ads_negative_feedback"));
  // The shared showing plays "menu_panel" with the enter animation.
  UIDynamic::UIDynamicPanel::Show();
}

void UITargetAdsNegativeFeedbackPanel::OnExitAnimationEnded() {
  // Calling an empty std::function throws, so the test lets the panel close with nothing bound.
  // The binding is not cleared here and is called again at the next exit.
  if (refusedVideoClosed) refusedVideoClosed();
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

void UITargetAdsNegativeFeedbackPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfFeedback", tfFeedback);
}

const engine::MessageTable& UITargetAdsNegativeFeedbackPanel::Messages() const {
  using P = UITargetAdsNegativeFeedbackPanel;
  // This message starts the same animated hiding as the back button.
  static const engine::MessageTable table(UIDynamic::UIDynamicPanel::Messages(),
                                          {engine::Message("OnEndRemoveCallback", &P::OnEndRemoveCallback)});
  return table;
}

ENGINE_REGISTER_TYPE(UITargetAdsNegativeFeedbackPanel, UIDynamic::UIDynamicPanel);
