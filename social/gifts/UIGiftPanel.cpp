/*
 * Shows a popup with a title, a text, a product picture and a collect button, and reports back
 * when it has closed. OnShow fills it and starts the opening animation; a press plays the collect
 * effect and lowers "entering" a second later, while ClosePopupInternal lowers it at once. Both
 * ways set exiting, and from then on Update watches the animator and calls the callback with the
 * product id once the awaited state is reached.
 */
#include "social/gifts/UIGiftPanel.h"

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIGiftPanel, UIDynamic::UIDynamicPanel);

namespace {

void PlaySound(const char* name) {
  // Without an audio manager the panel just stays silent.
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

int32_t UIGiftPanel::pageExitId() {
  // The full path, layer name included, because Update compares it with fullPathHash. It is the
  // state that OnShow plays, so the hash alone can't tell opening from closing; exiting does that.
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UIGiftPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("continueBtn", continueBtn);
  v.Field("tfContinue", tfContinue);
  v.Field("iconProduct", iconProduct);
  v.Field("collectFxPlaceholder", collectFxPlaceholder);
  v.Field("collectFxTemplate", collectFxTemplate);
}

const engine::MessageTable& UIGiftPanel::Messages() const {
  static const engine::MessageTable table(UIDynamic::UIDynamicPanel::Messages(),
                                          {engine::Message("Signal_OnContinueRelease", &UIGiftPanel::Signal_OnContinueRelease),
                                           engine::Message("OnBackButtonAction", &UIGiftPanel::OnBackButtonAction)});
  return table;
}

void UIGiftPanel::Awake() {
  UIDynamic::UIDynamicPanel::Awake();
  // The effect needs both its template and its place. Without them the particle reference stays
  // empty and a press simply plays no effect.
  if (!collectFxTemplate || !collectFxPlaceholder) return;
  engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject());
  // The false keeps the copy's local values instead of its world position; the next line then sets
  // it to the placeholder's origin without rotation.
  fx->transform()->SetParent(collectFxPlaceholder->transform(), false);
  fx->transform()->SetLocalPositionAndRotation(engine::Vector3{}, engine::Quaternion::identity());
  // The template may be stored inactive, and its copy would then be inactive too.
  if (!fx->activeSelf()) fx->SetActive(true);
  collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
}

void UIGiftPanel::OnShow(const std::string& title, const std::string& descr, const std::string& btnLabel,
                         const std::string& product, Callback callback) {
  productId = product;
  std::shared_ptr<engine::Sprite> icon;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const auto info = config != nullptr ? config->GetProductInfo(product) : nullptr;
  // Only bags have a picture here; any other product, or one the configuration doesn't know, goes
  // on with an empty icon.
  if (info != nullptr && info->productType == "type_bag") {
    if (const UIData* data = UIData::Get()) icon = data->GetBagSprite(product);
  }
  // The sprite pointer picks the other overload, which does the showing. That one never sets
  // productId, so it has to be stored before this call.
  OnShow(title, descr, btnLabel, icon, std::move(callback));
}

void UIGiftPanel::OnShow(const std::string& title, const std::string& descr, const std::string& btnLabel,
                         const std::shared_ptr<engine::Sprite>& iconSprite, Callback callback) {
  btnCallback = std::move(callback);
  if (tfTitle) tfTitle->SetText(title);
  if (tfDescr) tfDescr->SetText(descr);
  if (tfContinue) tfContinue->SetText(btnLabel);
  if (iconProduct) {
    // An empty icon is set as well, so no picture from an earlier showing stays; the size is then
    // left alone.
    iconProduct->SetSprite(iconSprite);
    // The icon takes the picture's own size.
    if (iconSprite != nullptr) {
      if (engine::ui::RectTransform* rect = iconProduct->rectTransform())
        rect->SetSizeDelta({iconSprite->rect().width, iconSprite->rect().height});
    }
  }
  // A press hides the button, so a panel that is shown again needs it back.
  if (continueBtn) continueBtn->gameObject()->SetActive(true);
  PlaySound("menu_congratulation_panel");
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart");
    a->SetBool("entering", true);
  }
  // Lets a panel that was closed before take presses again and stops Update from calling back
  // while it opens.
  exiting = false;
}

void UIGiftPanel::Signal_OnContinueRelease() {
  // Once closing has begun, another press must not start a second effect and a second delayed
  // close.
  if (exiting) return;
  PlaySound("menu_button_collect");
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  if (continueBtn) continueBtn->gameObject()->SetActive(false);
  // The second of delay leaves the collect effect time to be seen before the panel goes.
  StartRoutine(ClosePopupInternalDelayed(this, 1.0f));
}

// The panel is held by an engine reference and not through this, so the routine can find out after
// the wait whether it still exists.
engine::Routine UIGiftPanel::ClosePopupInternalDelayed(engine::Ref<UIGiftPanel> self, float delay) {
  self->exiting = true;
  co_await engine::WaitForSeconds{delay};
  // The panel may have been destroyed during the wait; its animator must not be touched then.
  if (!self) co_return;
  if (engine::Animator* a = self->anim.get()) a->SetBool("entering", false);
}

// Closes without effect or delay. If a delayed close is already running, this does nothing and
// that one finishes the job.
void UIGiftPanel::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIGiftPanel::Update() {
  if (!exiting) return;
  const engine::Animator* a = anim.get();
  // The callback is expected to remove the panel; until then it is told every frame.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId() && btnCallback) btnCallback(productId);
}
