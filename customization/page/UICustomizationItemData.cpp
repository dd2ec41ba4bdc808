/*
 * Shows one customisation item in a reusable cell and handles taps on it. Setup clears what the
 * previous item left behind, binds the new one, asks for its package if the model is absent, and
 * ends in UpdateStatus, which can be called again whenever ownership, equipment or loading
 * changes. Without a model the cell runs a delayed spinner; with one it shows the icon, faded in
 * if loadingGO was still active. The two fades are routines whose handles and "should start" flags
 * carry them across disabling and enabling. Taps go to the active page, or to a deal try-on when
 * there is none.
 */
#include "customization/page/UICustomizationItemData.h"

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/UICustomizePage.h"
#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

namespace {

// White with zero alpha: the fades write white and vary only the alpha, so the spinner starts
// invisible without a tint.
const engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// An unset reference is skipped, so callers need no test of their own.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void UICustomizationItemData::Fields(engine::FieldVisitor& v) {
  v.Field("selectedStroke", selectedStroke);
  v.Field("newGo", newGo);
  v.Field("womanOnly", womanOnly);
  v.Field("manOnly", manOnly);
  v.Field("loadingGO", loadingGO);
  v.Field("disequipGo", disequipGo);
  v.Field("tfIDDebug", tfIDDebug);
  v.Field("commonGo", commonGo);
  v.Field("premiumGo", premiumGo);
  v.Field("vipGo", vipGo);
  v.Field("officialKitGo", officialKitGo);
  v.Field("unwearableTapGo", unwearableTapGo);
  v.Field("officialKitLogo", officialKitLogo);
  v.Field("icon", icon);
  v.Field("rawIcon", rawIcon);
  v.Field("iconTint", iconTint);
  v.Field("bg", bg);
  v.Field("tfPremium", tfPremium);
  v.Field("tfVip", tfVip);
  v.Field("tfUsing", tfUsing);
  v.Field("loadingSpinner", loadingSpinner);
  v.Field("iconAppearanceAnimDuration", iconAppearanceAnimDuration);
  v.Field("iconAppearanceMinDelay", iconAppearanceMinDelay);
  v.Field("spinnerAppearanceDelay", spinnerAppearanceDelay);
}

// Adds Signal_OnPressed to the messages of the base class. The table is static, so it is built on
// the first call and then shared by the cells.
const engine::MessageTable& UICustomizationItemData::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPressed", &UICustomizationItemData::Signal_OnPressed)});
  return table;
}

void UICustomizationItemData::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Signal_OnPressed(); });
}

// A null item changes nothing: the cell keeps its previous item and look. Otherwise routines and
// colours are reset before the new item is stored, because a reused cell may still be in the
// middle of a fade for the old one.
void UICustomizationItemData::Setup(CustomizationItemData* customizationData, bool resetLoadingState) {
  if (customizationData == nullptr) return;
  StopSpinnerRoutine();
  if (loadingSpinner) loadingSpinner->SetColor(kClearWhite);
  StopIconRoutine();
  if (officialKitLogo) officialKitLogo->SetColor(engine::Color::white());
  if (icon) icon->SetColor(engine::Color::white());
  if (rawIcon) rawIcon->SetColor(engine::Color::white());
  iconAppearanceAnimStartTime_ = 0.0f;
  shouldStartIconRoutine_ = shouldStartSpinnerRoutine_ = false;
  customizationItemData_ = customizationData;
  // The active state of loadingGO doubles as the mark that the cell is waiting, and UpdateStatus
  // reads it to choose between fading and showing at once. With resetLoadingState true, even an
  // item whose model is already there fades in.
  Show(loadingGO, resetLoadingState);
  // Allows one spinner start for this binding. UpdateStatus clears it, so repeated refreshes
  // without a model do not restart the spinner.
  canAnimateLoadingIcon_ = true;
  iconAppearanceSetupTime_ = engine::Time::time();
  // An item can be taken off when it has no type, or when its type names no fallback to put in its
  // place.
  isDisequippable_ = customizationData->type == nullptr || customizationData->type->unequipFallback == nullptr;
  if (tfIDDebug) tfIDDebug->gameObject()->SetActive(false);
  const auto rarity = static_cast<int32_t>(customizationData->rarity);
  if (rarity == 1 && tfPremium) tfPremium->SetText(LocalizationManager::Localized("items_premium_tag"));
  if (rarity == 2 && tfVip) tfVip->SetText(LocalizationManager::Localized("items_vip_tag"));
  // These must be set before UpdateStatus runs, because SetupIconPositions reads the active state
  // of premiumGo and vipGo to place the icon.
  Show(commonGo, rarity == 0);
  Show(premiumGo, rarity == 1);
  Show(vipGo, rarity == 2);
  if (!customizationData->model) {
    if (auto* catalogue = CharacterCustomizationManager::Get()) catalogue->RequestLoadPackage(customizationData->id);
  }
  // The empty package name passes the package filter for whatever item is bound.
  UpdateStatus("", true);
}

// Can be called repeatedly on a bound cell; it does nothing before Setup has stored an item, or
// when a package is named and the item belongs to another one.
void UICustomizationItemData::UpdateStatus(const std::string& onlyForPackage, bool animateIcon) {
  CustomizationItemData* item = customizationItemData_;
  if (item == nullptr) return;
  if (!onlyForPackage.empty() && item->package != onlyForPackage) return;
  const int32_t mask = item->availableForCharacters;
  // Bits 4 and 8 form one group, bits 1 and 2 the other. A mask of 4 shows womanOnly, 2 shows
  // manOnly, and 5 touches both groups, so neither badge shows.
  Show(womanOnly, (mask & 12) != 0 && (mask & 3) == 0);
  Show(manOnly, (mask & 3) != 0 && (mask & 12) == 0);
  UICustomizePage* page = UICustomizePage::Active();
  // Without an active page the worn state is judged for the Striker.
  const CharacterFilterFlag character = page != nullptr ? page->GetSelectedCharacter() : CharacterFilterFlag::Striker;
  const UserPlayerPrefsHandler* newItems = UserPlayerPrefsHandler::Get();
  const bool isNew = newItems != nullptr && newItems->ItemIsInList(item->id);
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  const bool worn = applier != nullptr && applier->IsEquipped(character, item->id, false);
  // The new badge gives way to the worn stroke: an item that is both new and worn shows only the
  // stroke.
  Show(newGo, isNew && !worn);
  Show(selectedStroke, worn);
  Show(disequipGo, worn && isDisequippable_);
  if (tfUsing) tfUsing->SetText(LocalizationManager::Localized("ball_equipped"));
  if (const CharacterCustomizationModelSO* model = item->model.get()) {
    // Both routines and their pending flags are cleared before a fresh choice is made, so an old
    // spinner or fade cannot go on writing colours over the state set below.
    StopSpinnerRoutine();
    StopIconRoutine();
    shouldStartIconRoutine_ = shouldStartSpinnerRoutine_ = false;
    // Read before loadingGO is hidden on the next step, since the choice to fade depends on it. A
    // refresh with animateIcon false during a fade therefore ends it and shows the icon at full
    // alpha.
    const bool loading = loadingGO && loadingGO->activeSelf();
    if (!animateIcon && loading) Show(loadingGO, false);
    // A cell that waited for its model fades its icon in; any other shows it at once.
    if (animateIcon && loading) {
      StartIconRoutine();
      // The icon stays invisible until the routine has waited out its delay and starts writing
      // alpha itself.
      SetIconAlpha(0.0f);
    } else {
      SetIconAlpha(1.0f);
    }
    if (officialKitLogo && model->officialKitSprite) {
      officialKitLogo->SetSprite(model->officialKitSprite);
      officialKitLogo->SetNativeSize();
    }
    Show(officialKitGo, model->officialKitSprite != nullptr);
    // A model uses either a ready sprite on icon or a texture drawn for rawIcon. The chosen
    // graphic is activated and the other deactivated, which is also how the fade routine knows
    // which one to animate.
    if (icon && !model->blitIcon && model->EquipIcon) {
      icon->SetSprite(model->EquipIcon);
      icon->gameObject()->SetActive(true);
      if (rawIcon) rawIcon->gameObject()->SetActive(false);
      const engine::Rect main = model->EquipIcon->rect();
      // The tint has its own size only when the model has a tint sprite and asks for its size;
      // otherwise it takes the size of the main icon.
      const bool tintSize = model->EquipIconTint && model->useIconTintSize;
      const engine::Rect tint = tintSize ? model->EquipIconTint->rect() : main;
      SetupTint(*model, main.width, main.height, tint.width, tint.height, icon.get());
    } else if (rawIcon && model->blitIcon && model->EquipIconTexture && model->EquipIconMask &&
               model->EquipIconBlitMaterial) {
      rawIcon->gameObject()->SetActive(true);
      if (icon) icon->gameObject()->SetActive(false);
      // The cell keeps its texture while the icon's size stays the same.
      std::shared_ptr<engine::Texture> texture = rawIcon->texture();
      // A new texture is made only when there is none or the size differs: a 256 by 256 one is
      // redrawn for another 256 by 256 icon, but replaced for a 128 by 128 one. The old one is
      // freed first, as SetTexture would drop the cell's reference to it.
      if (!texture || texture->width() != model->EquipIconTexture->width() ||
          texture->height() != model->EquipIconTexture->height()) {
        FreeRenderTexture();
        rawIcon->SetTexture(model->GenerateRenderTextureForIcon());
      }
      model->BlitIconOnRenderTexture(std::dynamic_pointer_cast<engine::RenderTexture>(rawIcon->texture()));
      // SetIconAlpha does not touch rawIcon, so its starting alpha is set here: 0 when a fade is
      // about to run, 1 otherwise.
      engine::Color color = icon ? icon->color() : engine::Color::white();
      color.a = (animateIcon && loading) ? 0.0f : 1.0f;
      rawIcon->SetColor(color);
      const auto width = static_cast<float>(model->EquipIconTexture->width());
      const auto height = static_cast<float>(model->EquipIconTexture->height());
      const bool tintSize = model->EquipIconTint && model->useIconTintSize;
      const engine::Rect tint = tintSize ? model->EquipIconTint->rect() : engine::Rect{0.0f, 0.0f, width, height};
      SetupTint(*model, width, height, tint.width, tint.height, rawIcon.get());
    }
  } else {
    Show(officialKitGo, false);
    StopIconRoutine();
    // Runs once per Setup. Later refreshes that still find no model leave the spinner at whatever
    // point it has reached.
    if (canAnimateLoadingIcon_) {
      canAnimateLoadingIcon_ = false;
      Show(loadingGO, true);
      if (loadingSpinner) loadingSpinner->SetColor(kClearWhite);
      shouldStartIconRoutine_ = false;
      StartSpinnerRoutine();
    }
    // Hides the pictures so that a reused cell does not show the previous item's icon while this
    // one loads.
    if (icon) icon->gameObject()->SetActive(false);
    if (rawIcon) rawIcon->gameObject()->SetActive(false);
    if (iconTint) iconTint->gameObject()->SetActive(false);
  }
  // Not wearable with the official kit the page's character wears.
  if (unwearableTapGo) {
    UICustomizePage* registered = UICustomizePage::Registered();
    const bool kit = registered != nullptr && applier != nullptr && applier->HasOfficialKit(registered->GetSelectedCharacter());
    unwearableTapGo->SetActive(item->unavailableIfOfficialKitEquipped && kit);
  }
}

void UICustomizationItemData::SetupTint(const CharacterCustomizationModelSO& model, float width, float height,
                                         float tintWidth, float tintHeight, engine::ui::Graphic* mainIcon) {
  if (iconTint) {
    iconTint->gameObject()->SetActive(model.EquipIconTint != nullptr);
    if (model.EquipIconTint) {
      iconTint->SetSprite(model.EquipIconTint);
      iconTint->SetColor(model.useIconTintColor ? model.EquipIconTintColor : engine::Color::white());
    }
  }
  // The background takes the tint colour even when the model has no tint sprite or leaves the tint
  // image white.
  if (bg) bg->SetColor(model.EquipIconTintColor);
  SetupIconPositions(mainIcon, width, height, iconTint.get(), tintWidth, tintHeight);
}

// The local pointer holds the texture while rawIcon lets go of it, so the graphic no longer refers
// to it when it is released and destroyed. Only a RenderTexture gets the Release call.
void UICustomizationItemData::FreeRenderTexture() {
  if (!rawIcon) return;
  std::shared_ptr<engine::Texture> texture = rawIcon->texture();
  if (!texture) return;
  rawIcon->SetTexture(nullptr);
  if (auto* drawn = dynamic_cast<engine::RenderTexture*>(texture.get())) drawn->Release();
  engine::Object::Destroy(texture.get());
}

// Changes alpha only and keeps each image's colour. rawIcon is not covered; UpdateStatus sets its
// alpha separately.
void UICustomizationItemData::SetIconAlpha(float alpha) {
  for (engine::ui::Image* image : {icon.get(), officialKitLogo.get()}) {
    if (image == nullptr) continue;
    engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
  }
}

// Routines are started only on a cell active in the hierarchy; otherwise the flag asks OnEnable to
// do it. UpdateStatus stops the previous fade before calling this, so no running handle is
// overwritten.
void UICustomizationItemData::StartIconRoutine() {
  if (gameObject()->activeInHierarchy()) {
    iconRoutine_ = StartRoutine(AnimateIconAppearanceRoutine());
  } else {
    shouldStartIconRoutine_ = true;
  }
}

// Works like StartIconRoutine. Setup has stopped any earlier spinner before it allows a new start
// through canAnimateLoadingIcon_.
void UICustomizationItemData::StartSpinnerRoutine() {
  if (gameObject()->activeInHierarchy()) {
    spinnerRoutine_ = StartRoutine(AnimateSpinnerAppearanceRoutine());
  } else {
    shouldStartSpinnerRoutine_ = true;
  }
}

// Emptying the handle matters as much as stopping the routine, since OnDisable and OnEnable take a
// valid handle to mean a fade in progress.
void UICustomizationItemData::StopIconRoutine() {
  if (iconRoutine_.valid()) StopRoutine(iconRoutine_);
  iconRoutine_ = {};
}

void UICustomizationItemData::StopSpinnerRoutine() {
  if (spinnerRoutine_.valid()) StopRoutine(spinnerRoutine_);
  spinnerRoutine_ = {};
}

// The engine stops a cell's routines with its object; they resume when it shows again.
void UICustomizationItemData::OnDisable() {
  // Turns live handles into pending flags. If both are valid only the icon fade is marked to
  // resume, because it would stop the spinner anyway.
  if (spinnerRoutine_.valid()) {
    if (iconRoutine_.valid()) {
      iconRoutine_ = {};
      shouldStartIconRoutine_ = true;
    } else {
      shouldStartSpinnerRoutine_ = true;
    }
    spinnerRoutine_ = {};
  } else if (iconRoutine_.valid()) {
    iconRoutine_ = {};
    shouldStartIconRoutine_ = true;
  }
}

void UICustomizationItemData::OnEnable() {
  // A pending icon fade takes precedence, so the spinner starts only when no icon fade is waiting.
  if (shouldStartSpinnerRoutine_ && !spinnerRoutine_.valid() && !shouldStartIconRoutine_) {
    spinnerRoutine_ = StartRoutine(AnimateSpinnerAppearanceRoutine());
  }
  if (shouldStartIconRoutine_ && !iconRoutine_.valid()) iconRoutine_ = StartRoutine(AnimateIconAppearanceRoutine());
  shouldStartIconRoutine_ = shouldStartSpinnerRoutine_ = false;
}

// Waits until iconAppearanceMinDelay has passed since Setup, then fades the icon in and the
// spinner out together. The delay is counted from Setup and not from the start of the routine, so
// a cell that is hidden and shown again does not wait it out anew.
engine::Routine UICustomizationItemData::AnimateIconAppearanceRoutine() {
  // Both routines write the spinner's colour, so the spinner's own fade has to end before this one
  // takes over.
  StopSpinnerRoutine();
  shouldStartSpinnerRoutine_ = false;
  co_await engine::NextFrame{};
  while (engine::Time::time() - iconAppearanceSetupTime_ < iconAppearanceMinDelay) co_await engine::NextFrame{};
  iconAppearanceAnimStartTime_ = engine::Time::time();
  // The spinner fades from the alpha it has reached. If the model came before the spinner
  // appeared, this is 0 and it simply stays invisible.
  const float spinnerAlpha = loadingSpinner ? loadingSpinner->color().a : 0.0f;
  co_await engine::NextFrame{};
  // The floor keeps the division below valid when the duration is set to zero.
  const float duration = std::max(iconAppearanceAnimDuration, 1e-4f);
  while (engine::Time::time() - iconAppearanceAnimStartTime_ <= iconAppearanceAnimDuration) {
    const float t = (engine::Time::time() - iconAppearanceAnimStartTime_) / duration;
    // Starts at 0.15 instead of 0: halfway through, at t 0.5, alpha is 0.575.
    const float alpha = engine::Mathf::Lerp(0.15f, 1.0f, t);
    engine::ui::Graphic* shown = icon && icon->gameObject()->activeSelf() ? static_cast<engine::ui::Graphic*>(icon.get())
                                                                          : rawIcon.get();
    if (shown != nullptr) shown->SetColor(engine::Color{1, 1, 1, alpha});
    if (officialKitLogo && officialKitLogo->gameObject()->activeSelf()) officialKitLogo->SetColor(engine::Color{1, 1, 1, alpha});
    if (loadingSpinner) loadingSpinner->SetColor(engine::Color{1, 1, 1, engine::Mathf::Lerp(spinnerAlpha, 0.0f, t)});
    co_await engine::NextFrame{};
  }
  // The loop can end on a frame short of t 1, so full white is written here to finish the fade
  // exactly.
  if (icon) icon->SetColor(engine::Color::white());
  if (rawIcon && !(icon && icon->gameObject()->activeSelf())) rawIcon->SetColor(engine::Color::white());
  if (officialKitLogo && officialKitLogo->gameObject()->activeSelf()) officialKitLogo->SetColor(engine::Color::white());
  // Hidden only now, as its active state tells UpdateStatus that the cell is still appearing. From
  // here on a refresh shows the icon at once.
  Show(loadingGO, false);
  // A finished routine clears its own handle; otherwise OnDisable would take it for an interrupted
  // fade and play it again.
  iconRoutine_ = {};
  shouldStartIconRoutine_ = false;
}

// Holds the spinner back for spinnerAppearanceDelay, then fades it in over the same duration as
// the icon. A model that arrives during the delay makes UpdateStatus stop this routine, so quick
// loads show no spinner. Unlike the icon's delay, this one begins again each time the routine
// starts.
engine::Routine UICustomizationItemData::AnimateSpinnerAppearanceRoutine() {
  spinnerAppearanceAnimStartTime_ = engine::Time::time();
  co_await engine::NextFrame{};
  while (engine::Time::time() - spinnerAppearanceAnimStartTime_ < spinnerAppearanceDelay) co_await engine::NextFrame{};
  const float duration = std::max(iconAppearanceAnimDuration, 1e-4f);
  while (engine::Time::time() - spinnerAppearanceAnimStartTime_ - spinnerAppearanceDelay <= iconAppearanceAnimDuration) {
    // The delay is subtracted so that t starts near 0: with a delay of 0.5 and a duration of 0.2,
    // t is 0.5 at 0.6 seconds.
    const float t = (engine::Time::time() - spinnerAppearanceAnimStartTime_ - spinnerAppearanceDelay) / duration;
    if (loadingSpinner) loadingSpinner->SetColor(engine::Color{1, 1, 1, engine::Mathf::Lerp(0.0f, 1.0f, t)});
    co_await engine::NextFrame{};
  }
  if (loadingSpinner) loadingSpinner->SetColor(engine::Color::white());
  spinnerRoutine_ = {};
  shouldStartSpinnerRoutine_ = false;
}

void UICustomizationItemData::SetupIconPositions(engine::ui::Graphic* mainIcon, float width, float height,
                                                 engine::ui::Image* tint, float tintWidth, float tintHeight) {
  if (mainIcon == nullptr) return;
  auto* rect = mainIcon->GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return;
  // Premium and VIP cells count as framed: their icon sits lower, at -9 instead of -2, and is
  // scaled to 0.98, so an icon 100 wide appears 98 wide.
  const bool framed = (premiumGo && premiumGo->activeSelf()) || (vipGo && vipGo->activeSelf());
  rect->SetAnchoredPosition(framed ? engine::Vector2{0.0f, -9.0f} : engine::Vector2{0.0f, -2.0f});
  const float scale = framed ? 0.98f : 1.0f;
  rect->SetLocalScale(engine::Vector3{scale, scale, scale});
  rect->SetSizeDelta(engine::Vector2{width, height});
  if (tint == nullptr) return;
  if (auto* tintRect = tint->GetComponent<engine::ui::RectTransform>()) {
    // The tint copies the icon's scale and position, so the two stay aligned even when their sizes
    // differ.
    tintRect->SetLocalScale(rect->localScale());
    tintRect->SetSizeDelta(engine::Vector2{tintWidth, tintHeight});
    tintRect->SetAnchoredPosition(rect->anchoredPosition());
  }
}

// Ignores the tap while input is blocked or the model is not loaded.
void UICustomizationItemData::Signal_OnPressed() {
  CustomizationItemData* item = customizationItemData_;
  if (item == nullptr || !UIRoot::IsInputValid() || !item->model) return;
  UICustomizePage* page = UICustomizePage::Active();
  const PlayerData* player = PlayerData::Instance();
  const bool owned = player != nullptr && player->OwnProduct(item->id);
  const UICustomizePage* registered = UICustomizePage::Registered();
  // An item the player does not own passes only when the registered page has showAllItems set.
  // Absent player data counts as not owned.
  if (!owned && (registered == nullptr || !registered->showAllItems)) return;
  if (page == nullptr) {
    TryOnFromDeal(item);
    return;
  }
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr) return;
  // A worn item whose type falls back to another is not taken off by a tap.
  if (applier->BestFitIsEquipped(item, {page->GetSelectedCharacter()}) && !isDisequippable_) return;
  page->OnEquipmentItemClick(this);
}

// A deal's description lets the player try the item on its role's character.
void UICustomizationItemData::TryOnFromDeal(CustomizationItemData* item) {
  const UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->dailyDealsDescriptionPanel || !root->dailyDealsDescriptionPanel->activeInHierarchy()) return;
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr) return;
  // An item that fits both roles is tried on the Striker; one without the Striker bit goes to the
  // Goalkeeper.
  const bool forStriker = (item->availableForCharacters & static_cast<int32_t>(CharacterFilterFlag::Striker)) != 0;
  const CharacterFilterFlag role = forStriker ? CharacterFilterFlag::Striker : CharacterFilterFlag::Goalkeeper;
  // As on the page, a worn item with a fallback stays on, so the toggle below can only put such an
  // item on.
  if (applier->BestFitIsEquipped(item, {role}) && !isDisequippable_) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  // The returned worn state sets the stroke directly, without a full UpdateStatus.
  const bool worn = applier->BestFitEquipUnequip(item, rerora::PlayerCustomizationDataManager::EquipAction::Toggle, {role});
  Show(selectedStroke, worn);
  if (worn && tfUsing) tfUsing->SetText(LocalizationManager::Localized("ball_equipped"));
}

ENGINE_REGISTER_TYPE(UICustomizationItemData, engine::Component);
