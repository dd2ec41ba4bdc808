/*
 * Fills the popup from one rule and turns a press on continue into a timed chain of steps. Setup
 * writes the texts, hides parts without content, creates the header and wires the button;
 * BuildActions lists the steps and DelayedActionsCall runs them in order. The press raises
 * actionRunning_, and the end of the chain lowers it, or OnDisable does when the popup itself
 * hosted the routine. The closures reach the popup through a Ref and check it at each use, because
 * the popup may be gone after a wait.
 */
#include "lobby/WhatsNewPopup.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "lobby/IWhatsNewElement.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"

namespace {

bool HasText(const engine::ui::Text* text) { return text != nullptr && !text->text().empty(); }

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void WhatsNewPopup::Setup(const WhatsNew::WhatsNewConfigRulesData& rules) {
  canClose = rules.canClose;
  SetShown(closeButton.get(), canClose);

  SetText(title.get(), rules.titleId);
  SetText(update.get(), updateTextLocaleId, rules.updateVersion);
  SetText(description.get(), rules.descriptionId);
  SetText(continueText.get(), rules.buttonId);

  // A component that SetText hid keeps its earlier text, which still counts here.
  SetShown(spaceUnderDescription.get(), HasText(description.get()));
  SetShown(body.get(), HasText(title.get()) || HasText(update.get()) || HasText(description.get()));

  CreateHeader(rules);

  std::vector<DelayedActionData> actions = BuildActions(rules, WhatsNew::WhatsNewData::GetButtonActionByRules(rules));
  // The first step of the chain hides this button, so a Setup for another showing has to bring it
  // back.
  if (engine::ui::Button* button = continueButton.get()) {
    SetShown(button->gameObject(), true);
    // Without this, a repeated Setup would keep the earlier listener, which could answer the press
    // with the old rule's steps.
    button->onClick.RemoveAllListeners();
    engine::Ref<WhatsNewPopup> self(this);
    button->onClick.AddListener([self, actions] {
      WhatsNewPopup* popup = self.get();
      if (popup == nullptr || popup->actionRunning_) return;
      popup->actionRunning_ = true;
      // The manager stays active after the popup's exit disables it, so the
      // steps after the hide still run.
      UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance();
      engine::Component* host = manager != nullptr && manager->isActiveAndEnabled() ? static_cast<engine::Component*>(manager)
                                                                                   : static_cast<engine::Component*>(popup);
      // Tells OnDisable whether the chain stops with the popup or goes on in the manager.
      popup->routineOnPopup_ = host == popup;
      host->StartRoutine(DelayedActionsCall(self, actions));
    });
  }
}

void WhatsNewPopup::SetText(engine::ui::Text* component, const std::string& localeId,
                            const std::string& valueToReplaceToSpecialChar) {
  if (component == nullptr) return;
  // Filled by the lookup inside the condition below. Without a manager or an id it stays empty, so
  // the component is hidden with no warning.
  std::string text;
  // A text the language lacks is hidden like an empty one: the lookup would show its id.
  if (const LocalizationManager* texts = LocalizationManager::Instance(); texts != nullptr && !localeId.empty() &&
                                                                          !texts->TryGetLocaleString(localeId, text)) {
    engine::Debug::LogWarning("[WhatsNew] no text for '" + localeId + "'");
    text.clear();
  }
  // The value "0" hides the component even when a text was found; this is how a rule switches the
  // update line off.
  if (text.empty() || valueToReplaceToSpecialChar == "0") {
    SetShown(component->gameObject(), false);
    return;
  }
  if (!valueToReplaceToSpecialChar.empty()) {
    std::string replaced;
    // "Version $ is here" with the value "2.5" becomes "Version 2.5 is here". The inserted value
    // is not scanned again, so a "$" inside it stays. With an empty value this loop is skipped and
    // the text keeps its "$".
    for (char c : text) {
      if (c == '$') {
        replaced += valueToReplaceToSpecialChar;
      } else {
        replaced += c;
      }
    }
    text = std::move(replaced);
  }
  component->SetText(std::move(text));
}

bool WhatsNewPopup::AddHeaderTemplate(const std::string& templateName) {
  for (const std::string& name : headerTemplates) {
    if (name == templateName) return false;
  }
  headerTemplates.push_back(templateName);
  return true;
}

void WhatsNewPopup::CreateHeader(const WhatsNew::WhatsNewConfigRulesData& rules) {
  // An empty list turns headers off silently, while a name missing from a filled list is logged
  // below. In both cases the rest of the popup is still set up.
  if (rules.headerTemplateName.empty() || headerTemplates.empty()) return;
  bool listed = false;
  for (const std::string& name : headerTemplates) listed = listed || name == rules.headerTemplateName;
  if (!listed) {
    engine::Debug::LogWarning("[WhatsNew] no header template named " + rules.headerTemplateName);
    return;
  }
  std::shared_ptr<engine::Template> source = engine::Template::Load(rules.headerTemplateName);
  engine::GameObject* created = source ? engine::Instantiate(source, header.get()) : nullptr;
  // A created header stays in place even when the rule has no extra data for it.
  if (created == nullptr || rules.extraDataElement.empty()) return;
  if (auto* element = created->GetComponent<WhatsNew::IWhatsNewElement>()) element->Setup(rules.extraDataElement);
}

std::vector<WhatsNewPopup::DelayedActionData> WhatsNewPopup::BuildActions(const WhatsNew::WhatsNewConfigRulesData& rules,
                                                                          std::function<void()> continueAction) {
  engine::Ref<WhatsNewPopup> self(this);
  const bool particles = rules.showCollectParticles;
  std::vector<DelayedActionData> actions;
  // Has no delay, so the sound and the particles answer the press itself. Hiding the button also
  // keeps it from being pressed during the waits.
  actions.push_back({0.0f, [self, particles] {
                       Sound("menu_button_collect", false);
                       WhatsNewPopup* popup = self.get();
                       if (popup == nullptr) return;
                       if (engine::ui::Button* button = popup->continueButton.get()) SetShown(button->gameObject(), false);
                       if (particles) SetShown(popup->collectParticles.get(), true);
                     }});
  // Hides by type, so it needs no reference to this popup. Without a manager nothing is hidden and
  // the chain goes on.
  actions.push_back({rules.secondsBeforePopupClosing, [] {
                       if (auto* manager = UIDynamic::UIDynamicManager::Instance()) manager->Hide<WhatsNewPopup>(true);
                     }});
  if (rules.fadeToBlackBeforeAction) {
    actions.push_back({0.25f, [] { UIFader::FadeToBlack(FADE_TO_BLACK_SECONDS, 0.0f); }});
  }
  // Each delay counts from the step before it. With closing after 1.5 s, the action runs at 1.5 +
  // 0.35 = 1.85 s, or with the fade at 1.5 + 0.25 + 0.3 = 2.05 s, when the fade has had its full
  // time.
  const float lastDelay = rules.fadeToBlackBeforeAction ? FADE_TO_BLACK_SECONDS : POPUP_ANIMATION_EXIT_SECONDS;
  actions.push_back({lastDelay, [self, continueAction = std::move(continueAction)] {
                       if (WhatsNewPopup* popup = self.get()) SetShown(popup->collectParticles.get(), false);
                       // Runs even if the popup is gone by now; only the particles depend on it.
                       if (continueAction) continueAction();
                     }});
  return actions;
}

// Static, with its arguments taken by value, so the coroutine frame owns the list and the
// reference across the waits. A reference parameter could dangle once the listener has returned.
engine::Routine WhatsNewPopup::DelayedActionsCall(engine::Ref<WhatsNewPopup> popup,
                                                  std::vector<DelayedActionData> actions) {
  for (const DelayedActionData& entry : actions) {
    // A delay of about 0 skips the wait altogether, so such a step follows the previous one
    // without suspending.
    if (!engine::Mathf::Approximately(entry.secondsBeforeStarting, 0.0f))
      co_await engine::WaitForSeconds{entry.secondsBeforeStarting};
    if (entry.action) entry.action();
  }
  if (WhatsNewPopup* self = popup.get()) self->actionRunning_ = false;
}

void WhatsNewPopup::OnExitAnimationEnded() {
  // Empties the slot that CreateHeader fills, so this showing's header is not still there beside
  // the next one.
  if (engine::GameObject* parent = header.get(); parent != nullptr && parent->transform()->childCount() > 0)
    engine::Object::Destroy(parent->transform()->GetChild(0)->gameObject());
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

// Also drops the continue listener, so a popup enabled again needs Setup before its button
// answers. When the manager hosts the chain, actionRunning_ stays raised here and falls at the end
// of the chain.
void WhatsNewPopup::OnDisable() {
  if (engine::ui::Button* button = continueButton.get()) button->onClick.RemoveAllListeners();
  // The engine stops the popup's own routines here; the press is over.
  if (routineOnPopup_) actionRunning_ = false;
  // Cleared in either case, since it describes one press and the next press chooses its host anew.
  routineOnPopup_ = false;
  UIDynamic::UIDynamicPopup::OnDisable();
}

void WhatsNewPopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("header", header);
  visitor.Field("body", body);
  visitor.Field("title", title);
  visitor.Field("update", update);
  visitor.Field("description", description);
  visitor.Field("continueText", continueText);
  visitor.Field("spaceUnderDescription", spaceUnderDescription);
  visitor.Field("continueButton", continueButton);
  visitor.Field("bgButton", bgButton);
  visitor.Field("collectParticles", collectParticles);
  visitor.Field("headerTemplates", headerTemplates);
}

ENGINE_REGISTER_TYPE(WhatsNewPopup, UIDynamic::UIDynamicPopup);
