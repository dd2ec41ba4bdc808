/*
 * Shows one currency product and follows its purchase from the tap to the closing animation.
 * OnShow resets the state and draws the product, and Signal_OnBuyRelease locks the panel and
 * passes the product to the shop page. The result comes back either through OnPurchaseFailed,
 * which unlocks the panel, or through ShowAcquisitionAnimation, which plays the effects and closes
 * it after a delay. Closing only starts the animation; Update removes the panel when that has
 * ended. The shared UIShopPopup::buyingObject is raised for the purchase and lowered on each of
 * these outcomes.
 */
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"

#include <charconv>

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "economy/UICoinsFeedback.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopCurrencyDescriptionPanel, UIScenePanel);

namespace {

// The sound hook is optional, so it is tested before it is called.
void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

void StepBack() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->Back(true, false, false);
}

}  // namespace

void UIShopCurrencyDescriptionPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfAmount", tfAmount);
  v.Field("tfCost", tfCost);
  v.Field("imgProductIcon", imgProductIcon);
  v.Field("currencyIcon", currencyIcon);
  v.Field("btBuy", btBuy);
  v.Field("btClose", btClose);
  v.Field("anim", anim);
  v.Field("collectEffectTemplate", collectEffectTemplate);
  v.Field("collectEffectPlaceholder", collectEffectPlaceholder);
}

const engine::MessageTable& UIShopCurrencyDescriptionPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBuyRelease", &UIShopCurrencyDescriptionPanel::Signal_OnBuyRelease),
       engine::Message("Signal_OnCloseRelease", &UIShopCurrencyDescriptionPanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UIShopCurrencyDescriptionPanel::OnBackButtonAction)});
  return table;
}

void UIShopCurrencyDescriptionPanel::OnShow(const ProductData& product) {
  UIScenePanel::OnShow();
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("ShopCurrencyDescriptionPanel"));
  currentProduct = product;
  hasProduct_ = true;
  // A purchase left over from an earlier show must not let a late failure act on the new product.
  buying_ = false;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(product.id));
  if (imgProductIcon) {
    if (const UIData* data = UIData::Get()) {
      const int32_t index = ZeviveDoVari::GetShopProductIndex(product.id);
      if (const ShopCurrencyIcon* entry = data->ShopCurrencyPicture(product.productType == "type_cash", index))
        imgProductIcon->SetSprite(entry->sprite);
    }
    // Clears any tint left on the icon, so the new picture appears in its own colours.
    imgProductIcon->SetColor(engine::Color::white());
  }
  if (UICoinsFeedback* feedback = UICoinsFeedback::Get()) feedback->CollectedColor(nullptr);
  if (tfAmount) tfAmount->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(product.amount));
  if (tfCost) tfCost->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(product.price));
  if (currencyIcon) {
    if (const UIData* data = UIData::Get())
      currencyIcon->SetSprite(product.currency == "cash" ? data->hardCurrencyBaseIcon : data->softCurrencyBaseIcon);
    // The icon's parent is hidden for the "matrix" currency and shown for the others, which also
    // undoes the hiding done for an earlier product.
    if (engine::Transform* parent = currencyIcon->transform()->parent())
      parent->gameObject()->SetActive(product.currency != "matrix");
  }
  // ShowAcquisitionAnimation disables the button, so a panel shown again has to enable it.
  if (btBuy) btBuy->SetInteractable(true);
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  interactable = true;
  exiting = false;
}

void UIShopCurrencyDescriptionPanel::Signal_OnBuyRelease() {
  // While a purchase is pending interactable is false, so a second tap cannot send it twice.
  if (!UIRoot::IsInputValid() || exiting || !interactable) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  UIShopPopup::buyingObject = true;
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  // Looked up before StepBack, so the page is the one that was in front when the button was
  // tapped.
  UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  StepBack();
  if (shop == nullptr) {
    // Nothing to buy through: nothing holds the panel busy either.
    UIShopPopup::buyingObject = false;
    return;
  }
  // Set before the shop is called: a failure reported from within that call then finds buying_
  // true and unlocks the panel. Set afterwards, the lock would remain with nobody to lift it.
  interactable = false;
  buying_ = true;
  shop->Signal_OnBuyCurrencyWithSoftPurchaseRelease(currentProduct);
}

void UIShopCurrencyDescriptionPanel::OnPurchaseFailed() {
  // Failures are ignored unless this panel started the purchase and is not yet leaving.
  if (!buying_ || exiting) return;
  buying_ = false;
  interactable = true;
  if (btBuy) btBuy->SetInteractable(true);
  UIShopPopup::buyingObject = false;
}

void UIShopCurrencyDescriptionPanel::Signal_OnCloseRelease() {
  // Also refuses to close while a purchase is pending or its effect is playing; the timed close
  // goes straight to ClosePopupInternal and is not held up by this test.
  if (!interactable) return;
  Sound("click");
  ClosePopupInternal();
}

void UIShopCurrencyDescriptionPanel::ClosePopupInternal() {
  // A second call during the exit would step the app state back twice.
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  StepBack();
}

engine::Routine UIShopCurrencyDescriptionPanel::ClosePopupInternalDelayed(float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  ClosePopupInternal();
}

void UIShopCurrencyDescriptionPanel::Update() {
  if (!exiting) return;
  engine::Animator* a = anim.get();
  // The flag is cleared before the removal, so later updates do not ask for it again.
  if (UIDynamic::PopupExitEnded(a)) {
    exiting = false;
    UIRoot::RemoveShopCurrencyDescriptionPanel();
  }
}

bool UIShopCurrencyDescriptionPanel::RepresentPurchase(const std::string& purchaseId) const {
  // Until the first OnShow there is no product, and hasProduct_ keeps a default one from matching.
  return hasProduct_ && currentProduct.id == purchaseId;
}

// Derives the number of flying icons from the digits after the last underscore, plus two: "pack_3"
// gives 5. An id without an underscore gives 2, and one whose ending is not a plain number, such
// as "pack_big", counts as 1 and gives 3.
int32_t UIShopCurrencyDescriptionPanel::IconsFor(const std::string& productId) {
  const size_t cut = productId.rfind('_');
  if (cut == std::string::npos) return 2;
  const std::string_view tail(productId.c_str() + cut + 1);
  int32_t n = 0;
  const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), n);
  // The whole ending must be consumed, so "3x" is rejected as well; an empty or overflowing number
  // also ends up as 1.
  if (error != std::errc() || end != tail.data() + tail.size()) n = 1;
  return n + 2;
}

void UIShopCurrencyDescriptionPanel::ShowAcquisitionAnimation() {
  interactable = false;
  buying_ = false;
  Sound("menu_button_collect");
  // The effect is created on the first purchase only and kept, so later ones just activate and
  // replay it.
  if (!collectEffect && !collectEffectTemplate.empty()) {
    if (std::shared_ptr<engine::Template> effect = engine::Template::Load(collectEffectTemplate)) {
      engine::GameObject* parent = collectEffectPlaceholder ? collectEffectPlaceholder->gameObject() : gameObject();
      if (engine::GameObject* made = engine::Instantiate(*effect, parent)) {
        made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        made->transform()->SetLocalRotation(engine::Quaternion::identity());
        collectEffect = made;
      }
    }
  }
  if (collectEffect) {
    collectEffect->SetActive(true);
    if (auto* particles = collectEffect->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  if (btBuy) btBuy->SetInteractable(false);
  // The close is scheduled before the coin feedback is looked up, so the panel leaves even without
  // it.
  StartRoutine(ClosePopupInternalDelayed(kCloseAfterAcquisition));
  UICoinsFeedback* feedback = UICoinsFeedback::Get();
  if (feedback != nullptr && imgProductIcon) {
    feedback->CollectedColor(imgProductIcon.get());
    // The icons start from the product picture's world position.
    const engine::Vector3 from = imgProductIcon->transform()->position();
    const int32_t icons = IconsFor(currentProduct.id);
    if (currentProduct.productType == "type_cash")
      feedback->SpawnCash(icons, from, 0.1f);
    else
      feedback->SpawnCoins(icons, from, 0.1f);
  }
  GameManager::CheckUserInfoUpdateDataDelayed();
  if (UIManager* manager = UIManager::Instance())
    manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  UIShopPopup::buyingObject = false;
}
