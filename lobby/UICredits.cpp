/*
 * Fills a scrolling panel with the configured credits and tells the active page when the panel has
 * appeared and when it starts to go. Show builds and measures the text and arms a check, which
 * Update resolves once the enter animation has ended. Closing and disabling both report the
 * removal; they share a flag so that one showing reports it once.
 */
#include "lobby/UICredits.h"

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "ui/shell/UIDynamicManager.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/ActivePageMessage.h"
#include "lobby/LobbyTexts.h"

namespace {

// Without a configuration, or when the lookup throws, the result is empty, and BuildText then
// leaves out that part.
std::string Credit(const std::string& id) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return {};
  try {
    return config->GetCredits(id);
  } catch (const std::exception& error) {
    // A broken entry leaves its part out rather than the whole panel.
    engine::Debug::LogError(std::string("credits: ") + error.what());
    return {};
  }
}

}  // namespace

int32_t UICredits::pageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupEnter");
  return id;
}

// The header belongs to the thanks and goes with them; with both values empty the result is empty.
std::string UICredits::BuildText(const std::string& main, const std::string& thanks) {
  std::string text;
  if (!main.empty()) text += "<size=32><color=#FFFFFFFF>" + main + "\n\n\n</color></size>";
  if (!thanks.empty()) {
    text += "<size=50><color=#D25400FF>" + lobby::Localized("credits_category_special_thanks") + "\n\n</color></size>";
    text += "<size=32><color=#FFFFFFFF>" + thanks + "\n\n\n</color></size>";
  }
  return text;
}

void UICredits::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfCredits", tfCredits);
  v.Field("scrollBar", scrollBar);
  v.Field("scrollerContentRectTransform", scrollerContentRectTransform);
}

const engine::MessageTable& UICredits::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("ClosePopupInternal", &UICredits::ClosePopupInternal)});
  return table;
}

void UICredits::Show() {
  if (engine::ui::Text* text = tfCredits.get()) {
    text->SetText(BuildText(Credit("main"), Credit("special_thanks")));
    auto* rect = text->gameObject()->GetComponent<engine::ui::RectTransform>();
    // Measured after SetText, because the height depends on the text just set.
    const float preferred = text->preferredHeight();
    if (rect != nullptr) rect->SetSizeDelta({rect->sizeDelta().x, preferred + 10.0f});
    if (engine::ui::RectTransform* content = scrollerContentRectTransform.get()) {
      const float textY = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
      // The text hangs below the content's top, so its y is normally negative and adds to the
      // height: 1000 of text at y = -50 gives 1000 + 50 + 40 = 1090.
      content->SetSizeDelta({content->sizeDelta().x, preferred - textY + 40.0f});
      content->SetAnchoredPosition({0.0f, 425.0f});
    }
  }
  if (engine::ui::Scrollbar* bar = scrollBar.get()) bar->SetValue(1.0f);
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  UIDynamic::UIDynamicPanel::Show();
}

void UICredits::Update() {
  if (checkIfEnterFinished && !exiting) {
    if (engine::Animator* a = anim.get()) {
      const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
      // The hash check keeps the end of some other animation state from counting as the entrance.
      if (state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f) {
        UIDynamic::SendToActivePage("OnCreditsPanelAppeared");
        // Cleared after sending, so the page is told once per Show and not in every frame.
        checkIfEnterFinished = false;
      }
    }
  }
  UIDynamic::UIDynamicPanel::Update();
}

void UICredits::ClosePopupInternal() {
  if (exiting) return;
  // Set before the base class closes the panel, so that an OnDisable caused by the closing does
  // not send the message again.
  startRemoveMsgSent = true;
  UIDynamic::SendToActivePage("OnStartRemoveCreditsPanel");
  // The shell's hide has already put the application state back to the options.
  UIDynamic::UIDynamicPanel::ClosePopupInternal();
}

// After a regular close the flag is already set and nothing is sent. Without a UIManager, as
// during a shutdown, there is no page to tell.
void UICredits::OnDisable() {
  // Switched off without its closing: the options' scroll area still comes back.
  if (!startRemoveMsgSent && UIManager::Instance() != nullptr) {
    startRemoveMsgSent = true;
    UIDynamic::SendToActivePage("OnStartRemoveCreditsPanel");
  }
}

void UICredits::Signal_OnButtonClose() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UICredits>(true);
}

ENGINE_REGISTER_TYPE(UICredits, UIDynamic::UIDynamicPanel);
