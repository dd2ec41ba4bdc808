/*
 * Runs the panel that asks for a game update or lets its prize be collected. Setup() stores the
 * values, then fills the texts, the currency icon and the buttons from them. One flag, skippable,
 * shapes the rest: when set, the panel has a close button and leaves after "continue"; when not,
 * it stays up and the back button quits the game.
 */
#include "lobby/UIUpgradeGamePanel.h"

#include "config/ConfigurationManager.h"
#include "core/StringUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "platform/UrlOpener.h"
#include "ui/shell/BackButtonManager.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

// A template may leave a text unassigned; it is then passed over.
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// The strings are the keys under which the template's values are found, so a renamed key would
// leave its field unfilled.
void UIUpgradeGamePanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfPrize", tfPrize);
  v.Field("tfBottomDescr", tfBottomDescr);
  v.Field("continueBtn", continueBtn);
  v.Field("closeBtn", closeBtn);
  v.Field("tfContinue", tfContinue);
  v.Field("iconProduct", iconProduct);
  v.Field("iconDanger", iconDanger);
  v.Field("iconNoAccess", iconNoAccess);
  v.Field("amount", amount);
  v.Field("isHardCurrency", isHardCurrency);
  v.Field("productIdx", productIdx);
  v.Field("skippable", skippable);
}

const engine::MessageTable& UIUpgradeGamePanel::Messages() const {
  // Built once, on the first call, on top of the base panel's table. Two message names lead to the
  // same close handler, so either kind of button works.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIUpgradeGamePanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnButtonClose", &UIUpgradeGamePanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnContinueRelease", &UIUpgradeGamePanel::Signal_OnContinueRelease),
       engine::Message("OnBackButtonAction", &UIUpgradeGamePanel::OnBackButtonAction)});
  return table;
}

void UIUpgradeGamePanel::Setup(bool canSkip, const std::string& title, const std::string& descr,
                               const std::string& bottom_descr, int32_t prize, bool isGold, int32_t product) {
  // Stored first, because the prize line, PlaceIcon() and the button choices below read the fields
  // and not the arguments.
  amount = prize;
  skippable = canSkip;
  isHardCurrency = isGold;
  productIdx = product;
  SetText(tfTitle.get(), title);
  SetText(tfDescr.get(), descr);
  // A prize of 500 with isGold false reads as 500, a space, the "menu_coins" text and an
  // exclamation mark.
  SetText(tfPrize.get(), Quillon::Core::StringUtils::FormatGroupSeparator(amount) + " " +
                             lobby::Localized(isHardCurrency ? "menu_cash" : "menu_coins") + "!");
  SetText(tfBottomDescr.get(), bottom_descr);
  PlaceIcon();
  SetText(tfContinue.get(), lobby::Localized(skippable ? "upgrade_update_now" : "upgrade_collect_now"));
  if (continueBtn) SetShown(continueBtn->gameObject(), true);
  if (closeBtn) SetShown(closeBtn->gameObject(), skippable);
  SetShown(iconDanger.get(), skippable);
  SetShown(iconNoAccess.get(), !skippable);
  Sound("menu_panel", false);
}

void UIUpgradeGamePanel::PlaceIcon() {
  engine::ui::Image* holder = iconProduct.get();
  if (holder == nullptr) return;
  engine::Transform* parent = holder->gameObject()->transform();
  // A second set-up replaces the icon rather than stacking another.
  if (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
  const UIData* data = UIData::Get();
  const auto* icons = data != nullptr ? (isHardCurrency ? &data->hardCurrencyIconGos : &data->softCurrencyIconGos) : nullptr;
  // The order matters: the list must exist before its size is read, and the index must be in range
  // before the entry is. With six icons, 0 to 5 pass and 6 is logged as an error.
  if (icons == nullptr || productIdx < 0 || productIdx >= static_cast<int32_t>(icons->size()) || !(*icons)[productIdx]) {
    engine::Debug::LogError("UIUpgradeGamePanel: no " + std::string(isHardCurrency ? "hard" : "soft") +
                            " currency icon at index " + std::to_string(productIdx));
    // The image only marks the place for the icon. It is switched off on both paths, so its own
    // picture does not show.
    holder->SetEnabled(false);
    return;
  }
  engine::GameObject* icon = engine::Instantiate(*(*icons)[productIdx]);
  icon->transform()->SetParent(parent, true);
  // Attaching with true keeps the icon's place and size in the world, so both are reset afterwards
  // to sit centred on the holder at normal scale.
  icon->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  holder->SetEnabled(false);
}

void UIUpgradeGamePanel::Signal_OnCloseRelease() {
  // A second tap while the panel is leaving would play the click and ask for the hide again.
  if (exiting) return;
  Sound("click", false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIUpgradeGamePanel>(true);
}

// A missing or refused store address is only logged. The step after it runs in every case, so a
// skippable panel closes even when no page was opened.
void UIUpgradeGamePanel::Signal_OnContinueRelease() {
  Sound("click", false);
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || config->storePageUrl.empty()) {
    engine::Debug::LogWarning("UIUpgradeGamePanel: no store page is set");
  } else if (!ConfigurationManager::IsOpenableUrl(config->storePageUrl)) {
    engine::Debug::LogWarning("UIUpgradeGamePanel: the store page setting is not a plain web address");
  } else {
    platform::UrlOpener::Open(config->storePageUrl);
  }
  // A required update stays on screen.
  if (skippable) {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIUpgradeGamePanel>(true);
  }
}

// Back means "close" only while the close button is visible. With a required update, or with no
// close button assigned, it quits the game, so back cannot be used to get past the panel.
void UIUpgradeGamePanel::OnBackButtonAction() {
  if (closeBtn && closeBtn->gameObject()->activeInHierarchy()) {
    Signal_OnCloseRelease();
    return;
  }
  if (BackButtonManager* back = BackButtonManager::instance()) back->QuitGame();
}

ENGINE_REGISTER_TYPE(UIUpgradeGamePanel, UIDynamic::UIDynamicPanel);
