/*
 * Offers a paid continue after a lost minigame and applies the refill once the purchase arrives.
 * The lose reason is stored when the texts are set up, and later decides both what the refill
 * changes and how the panel comes back. Pressing continue hides the panel and raises
 * awaitingRefill; from then on either the purchase callback grants the refill or the per-frame
 * update reopens the panel. Declining ends the minigame instead. Both the displayed amount and the
 * granted one come from the career stage, with a default when there is none.
 */
#include "match_ui/continue/UIContinuePlayPanel.h"

#include <cmath>

#include "config/records/CareerStageData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIOptionsPopupIngame.h"
#include "lobby/UIQuitConfirmPopup.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIIngamePage.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "match_ui/pause/UIPausePopup.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

using Reason = UIContinuePlayPanel::LoseReason;

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Compares with the object's own flag first, so SetActive runs only on a real change.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// Needs both the element's own shown state and an active hierarchy: an element under a
// switched-off parent counts as not up.
bool Up(const UIDynamic::UIElement* element) {
  return element != nullptr && element->IsShown() && element->gameObject()->activeInHierarchy();
}

// Yields null when there is no manager, no such element, or one that exists but isn't up, so
// callers need a single null test.
template <class T>
T* ShownElement() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  T* element = dynamic != nullptr ? dynamic->GetElement<T>() : nullptr;
  return Up(element) ? element : nullptr;
}

}  // namespace

float UIContinuePlayPanel::RefillValue() {
  const GameManager* game = GameManager::Instance();
  const auto stage = game != nullptr ? game->CurrentCareerStageData : nullptr;
  return stage ? stage->tryAgainValue : kDefaultRefill;
}

// Returns -1 when no price can be had, which the setup turns into a dash and a disabled button.
// Zero stays a valid price.
int32_t UIContinuePlayPanel::ChargedPrice() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return -1;
  try {
    return config->GetProductCost(tryAgainProductId).cost;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("UIContinuePlayPanel: no price for the continue: ") + error.what());
    return -1;
  }
}

// The base panel's fields are visited before this panel's own.
void UIContinuePlayPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfContinueLabel", tfContinueLabel);
  v.Field("tfContinueValue", tfContinueValue);
  v.Field("tfCloseLabel", tfCloseLabel);
  v.Field("btClose", btClose);
  v.Field("btContinue", btContinue);
  v.Field("lifeInterfaceRoot", lifeInterfaceRoot);
  v.Field("extraLifeText", extraLifeText);
  v.Field("timeInterfaceRoot", timeInterfaceRoot);
  v.Field("extraTimeText", extraTimeText);
  v.Field("redBoxInterfaceRoot", redBoxInterfaceRoot);
  v.Field("extraChanceText", extraChanceText);
}

const engine::MessageTable& UIContinuePlayPanel::Messages() const {
  // Built once, on the first call, and chained to the base table so inherited messages stay
  // reachable.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIContinuePlayPanel::Signal_OnContinueRelease),
       engine::Message("Signal_OnButtonClose", &UIContinuePlayPanel::Signal_OnButtonClose),
       engine::Message("OnBackButtonAction", &UIContinuePlayPanel::OnBackButtonAction)});
  return table;
}

// Must run before a purchase completes, since the stored reason selects the refill. A value
// outside 0 to 2 is logged and treated as 0, so the cast always gets a number in that range.
void UIContinuePlayPanel::SetupLoseReason(int32_t loseReason) {
  if (loseReason < 0 || loseReason > 2) {
    engine::Debug::LogError("UIContinuePlayPanel: unknown lose reason " + std::to_string(loseReason));
    loseReason = 0;
  }
  lastLoseReason = static_cast<Reason>(loseReason);
  // The price shown is the one the purchase charges, with or without a career stage.
  SetupUIForGameType(lastLoseReason, static_cast<int32_t>(RefillValue()), ChargedPrice());
}

void UIContinuePlayPanel::SetupUIForGameType(LoseReason loseReason, int32_t amountRefilled, int32_t price) {
  SetText(tfContinueLabel.get(), lobby::Localized("menu_continue"));
  SetText(tfContinueValue.get(), price >= 0 ? std::to_string(price) : std::string("-"));
  // A price of 0 shows "0" and can be pressed; -1 shows "-" and cannot.
  if (btContinue) btContinue->SetInteractable(price >= 0);
  // The three roots are compared with the same reason, so at most one is shown.
  SetShown(redBoxInterfaceRoot.get(), loseReason == Reason::RedBoxDown);
  SetShown(lifeInterfaceRoot.get(), loseReason == Reason::LifeLimit);
  SetShown(timeInterfaceRoot.get(), loseReason == Reason::TimeLimit);
  switch (loseReason) {
    case Reason::RedBoxDown:
      // The amount here is fixed at one chance; amountRefilled plays no part in this case.
      SetText(extraChanceText.get(), "+ 1\n" + lobby::Localized("timed_bags_probability_chance"));
      SetText(tfTitle.get(), lobby::Localized("challenge_boxes_failed"));
      SetText(tfDescr.get(), lobby::Localized("noshots_popup_desc"));
      break;
    case Reason::LifeLimit:
      SetText(extraLifeText.get(), "+" + std::to_string(amountRefilled));
      SetText(tfTitle.get(), lobby::Localized("noshots_popup_title"));
      SetText(tfDescr.get(), lobby::Localized("noshots_popup_desc"));
      break;
    case Reason::TimeLimit:
      // The "$" in the localized text is the slot for the number: with 15, a text of "$ sec" would
      // become "+15 sec".
      SetText(extraTimeText.get(),
              "+" + lobby::ReplacedAll(lobby::Localized("time_second_single_text"), "$", std::to_string(amountRefilled)));
      SetText(tfTitle.get(), lobby::Localized("time_out_popup_title"));
      SetText(tfDescr.get(), lobby::Localized("time_out_popup_desc"));
      break;
  }
}

// Clears the pending purchase first, so an open panel is never also waiting to reopen itself.
void UIContinuePlayPanel::Show() {
  awaitingRefill = false;
  if (UIRoot* root = UIRoot::Instance()) {
    if (root->IngamePage) {
      engine::Transform* page = root->IngamePage->transform();
      gameObject()->transform()->SetSiblingIndex(page->GetSiblingIndex() + 1);
    }
  }
  if (auto* dynamic = Dynamic()) {
    // At once: the shell runs one exit at a time.
    if (ShownElement<UIPausePopup>() != nullptr) dynamic->Hide<UIPausePopup>(false);
    if (ShownElement<UIOptionsPopupIngame>() != nullptr) dynamic->Hide<UIOptionsPopupIngame>(false);
  }
  // Closed through its own keep-playing handler rather than a plain Hide, so whatever that button
  // does happens here too.
  if (UIQuitConfirmPopup* quit = ShownElement<UIQuitConfirmPopup>()) quit->Signal_BtKeepPlayingRelease();
  UIDynamic::UIDynamicPanel::Show();
}

void UIContinuePlayPanel::Hide(bool animate) {
  if (UIIngamePage* ingame = UIIngamePage::Instance()) ingame->HideNotices();
  UIDynamic::UIDynamicPanel::Hide(animate);
}

void UIContinuePlayPanel::Signal_OnContinueRelease() {
  if (auto* dynamic = Dynamic()) dynamic->Hide<UIContinuePlayPanel>(true);
  Sound("click", false);
  awaitingRefill = true;
  // After a reopening the counter still stands at 2. Without this reset the next attempt's first
  // quiet frame would make it 3 and reopen the panel at once.
  framesWithoutPurchase_ = 0;
  if (GameManager* game = GameManager::Instance()) game->BuyProductByPurchaseId(tryAgainProductId, 0, 0.0f);
}

void UIContinuePlayPanel::Signal_OnButtonClose() {
  // Dropping the flag keeps Update from reopening the panel after the player has declined.
  awaitingRefill = false;
  if (auto* dynamic = Dynamic()) dynamic->Hide<UIContinuePlayPanel>(true);
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->ShowEndMinigame(0);
}

void UIContinuePlayPanel::ClosePopupInternal() {
  // An exit already under way is left to finish; the purchase callback can get here after the
  // continue button has started one.
  if (exiting) return;
  UIDynamic::UIDynamicPanel::ClosePopupInternal();
}

// A closed panel keeps its object (only its canvas goes off), so this runs
// while the purchase is on its way.
void UIContinuePlayPanel::Update() {
  UIDynamic::UIDynamicPanel::Update();
  if (!awaitingRefill || IsShown()) return;
  const bool waiting = ShownElement<UIWaitingPanel>() != nullptr || UIRoot::IsInShopPage();
  // Any frame with the waiting panel or shop up starts the count again. Quiet, waiting, quiet,
  // quiet gives 1, 0, 1, 2, and only the last reopens.
  framesWithoutPurchase_ = waiting ? 0 : framesWithoutPurchase_ + 1;
  // Two quiet frames: the purchase failed or the shop closed without one.
  if (framesWithoutPurchase_ < 2) return;
  awaitingRefill = false;
  // Goes back through UIRoot with the stored reason, so the same offer is made again.
  UIRoot::ShowContinuePlayPanel(static_cast<int32_t>(lastLoseReason));
}

// Grants the refill, then clears the waiting panel and this one. The flag drops first so that
// Update cannot take the finished purchase for a failed one.
void UIContinuePlayPanel::OnTryAgainRefillProductPurchased() {
  awaitingRefill = false;
  const float v = RefillValue();
  // Shots and lives take the whole part, matching the truncated number on the panel, while the
  // clock takes the unrounded value: 2.9 adds 2 lives but sets 2.9 on the timer.
  const int32_t whole = static_cast<int32_t>(v);
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  UIIngamePage* ingame = UIIngamePage::Instance();
  if (match != nullptr) {
    auto& data = match->GetStateData();
    auto& mini = data.miniGameData;
    Rerora::BoxTakedownChallengeManager* boxes = data.miniGameType == Rerora::MiniGameType::BoxTakedown
                                                     ? Rerora::BoxTakedownChallengeManager::Instance()
                                                     : nullptr;
    // Tested before the lose reason, so a goalkeeper game gets extra shots whatever the reason
    // was.
    if (data.miniGameType == Rerora::MiniGameType::Goalkeeper) {
      mini.redBlueConfig.shotCount += whole;
      if (ingame != nullptr) {
        ingame->UpdateShotCountGfx(mini.redBlueConfig.shotCount);
        ingame->ShowTimeCountdown();
      }
    } else if (lastLoseReason == Reason::LifeLimit) {
      mini.lifesRemaining += whole;
      // The box challenge showed its loss once; without this its points and next loss go unseen.
      if (boxes != nullptr) boxes->OnTryAgain();
      if (ingame != nullptr) {
        ingame->UpdateLifes(mini.lifesRemaining);
        ingame->ShowTimeCountdown();
      }
    } else if (lastLoseReason == Reason::TimeLimit) {
      // The time is replaced, not added: a refill of 15 on a limit of 60 leaves 15 in both fields,
      // with the offset moved to the present match time.
      mini.timeLimit = v;
      mini.timeRemaining = v;
      mini.timeOffset = match->GetMatchTime();
      if (ingame != nullptr) ingame->ShowTimeCountdown();
    } else if (boxes != nullptr) {
      // The bought try-again gives the box challenge its inputs and a new set of boxes;
      // the countdown's end restarts the clock its loss paused.
      boxes->OnTryAgain();
      if (ingame != nullptr) ingame->ShowTimeCountdown();
    } else {
      engine::Debug::LogWarning("UIContinuePlayPanel: no box challenge to retry");
    }
  }
  if (auto* dynamic = Dynamic()) dynamic->Hide<UIWaitingPanel>(true);
  ClosePopupInternal();
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlayExultSound(true);
    audio->PlaySound("menu_button_collect", false);
  }
}

ENGINE_REGISTER_TYPE(UIContinuePlayPanel, UIDynamic::UIDynamicPanel);
