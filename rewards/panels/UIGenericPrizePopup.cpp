/*
 * Announces one prize, picked by product id, in the view that suits its kind. The opener calls
 * FeedData, which fills static fields, and Show then writes the texts and lets FillItem hide the
 * views and turn on the right one. OnCollectRelease takes one press, passes the closing to the
 * opener's callback or schedules it itself, and flies icons for coins and cash. The end of the
 * exit runs the cached callback and frees a season-pass badge. From Awake to OnDestroy the popup
 * also listens for downloaded bundles, so art that arrives late can still appear.
 */
#include "rewards/panels/UIGenericPrizePopup.h"

#include <algorithm>

#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/emotes/UIEmoteItem.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

// Null is accepted, so a scene may leave out a view. SetActive is skipped when the object is
// already in the wanted state.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// The item views carry their picture on their own image, when they have one.
void ShowViewIcon(engine::GameObject* view, std::shared_ptr<engine::Sprite> sprite) {
  // The view is shown even when there is no sprite; it then keeps the picture it already has.
  SetShown(view, true);
  if (view == nullptr || !sprite) return;
  if (auto* image = view->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace

// Built on first use, so another feature can install its functions during static initialisation
// without depending on the order.
UIGenericPrizePopup::Hooks& UIGenericPrizePopup::hooks() {
  static Hooks h;
  return h;
}

// The tests run from top to bottom, so an id that satisfied two of them would take the upper one;
// keep that in mind when adding a kind. An id that matches none gives nothing, and FillItem then
// leaves the views hidden.
UIGenericPrizePopup::ItemKind UIGenericPrizePopup::KindOf(int32_t id) {
  if (PlayerData::ProductIsBallQuantity(id)) return ItemKind::ballCards;
  if (PlayerData::ProductIsSkillQuantity(id)) return ItemKind::statCards;
  if (PlayerData::ProductIsCustomizationItem(id)) return ItemKind::customizationItem;
  if (PlayerData::ProductIsBallCustomization(id)) return ItemKind::ballCustomization;
  if (PlayerData::ProductIsEmote(id)) return ItemKind::emote;
  if (PlayerData::ProductIsBag(id)) return ItemKind::bag;
  if (PlayerData::ProductIsSoftCurrency(id)) return ItemKind::coins;
  if (PlayerData::ProductIsHardCurrency(id)) return ItemKind::cash;
  if (PlayerData::ProductIsSeasonPassBadge(id)) return ItemKind::passBadge;
  if (PlayerData::ProductIsPremiumLuckyShot(id)) return ItemKind::premiumLuckyShot;
  if (PlayerData::ProductIsTrickshotTicket(id)) return ItemKind::tricksTicket;
  return ItemKind::nothing;
}

// Two icons more than the amount, kept between 1 and kMaxBurst: 0 gives 2, 5 gives 7, and both 8
// and 500 give 10. A negative amount such as -5 still gives 1.
int32_t UIGenericPrizePopup::BurstSize(int32_t amount) { return std::clamp(amount + 2, 1, kMaxBurst); }

// Coins and cash get two seconds, which leaves time for the burst that OnCollectRelease launches.
// Other prizes have no burst and need just a tenth of a second.
float UIGenericPrizePopup::CollectWait(int32_t id) {
  return PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id) ? 2.0f : 0.1f;
}

// Must run before Show. The fields are static and are read again on collect and at the end of the
// exit, so feeding new data while a popup is open changes what that popup acts on. Either callback
// may be empty.
void UIGenericPrizePopup::FeedData(int32_t id, const std::string& title, const std::string& desc,
                                   const std::string& quantityDesc, std::function<void()> callback,
                                   std::function<void(float, int32_t)> collectReleaseCallback, int32_t itemQuantity) {
  itemId = id;
  titleText = title;
  descText = desc;
  quantityDescText = quantityDesc;
  cachedCallback = std::move(callback);
  onCollectReleaseCallback = std::move(collectReleaseCallback);
  quantity = itemQuantity;
}

// The content is filled before the base class shows the popup. The button is enabled again because
// the collect of an earlier showing left it disabled.
void UIGenericPrizePopup::Show() {
  SetText(tfTitle.get(), titleText);
  SetText(tfDesc.get(), descText);
  SetText(tfQuantity.get(), quantityDescText);
  FillItem();
  if (collectBt) collectBt->SetInteractable(true);
  Sound("menu_congratulation_panel", false);
  Sound("menu_roulette_win", false);
  UIDynamic::UIDynamicPopup::Show();
}

// An empty name reveals the rays and the image but leaves the sprite alone; the bag and badge
// cases use this and set the sprite themselves.
void UIGenericPrizePopup::ShowSingle(const std::string& spriteName) {
  SetShown(raysGO.get(), true);
  if (engine::ui::Image* image = singleImg.get()) {
    SetShown(image->gameObject(), true);
    const UIData* data = UIData::Get();
    if (!spriteName.empty() && data != nullptr) image->SetSprite(data->GetSpriteByName(spriteName));
  }
}

// Starts from everything hidden, since the popup may last have shown a prize of another kind, and
// then turns on what the new kind needs.
void UIGenericPrizePopup::FillItem() {
  for (engine::GameObject* view :
       {itemGO.get(), skillGO.get(), ballGO.get(), ballCustomizationItemGO.get(), emoteItemGO.get(), raysGO.get()}) {
    SetShown(view, false);
  }
  if (engine::ui::Image* image = singleImg.get()) {
    SetShown(image->gameObject(), false);
    // The ticket case shrinks the image to 0.8 and tilts it by 10 degrees. Without this reset the
    // next prize would inherit both.
    image->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    image->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
  if (tfQuantity) SetShown(tfQuantity->gameObject(), !quantityDescText.empty());

  shownKind_ = KindOf(itemId);
  const UIData* data = UIData::Get();
  const UIData::Hooks& icons = UIData::hooks();
  switch (shownKind_) {
    case ItemKind::ballCards:
      ShowViewIcon(ballGO.get(), icons.ballIcon ? icons.ballIcon(itemId, true) : nullptr);
      break;
    case ItemKind::statCards: {
      // The picture takes two lookups: the hook turns the id into an icon name, and UIData turns
      // the name into a sprite. If either is absent the view appears with the picture it has.
      const std::optional<std::string> icon = icons.skillIconName ? icons.skillIconName(itemId, true) : std::nullopt;
      ShowViewIcon(skillGO.get(), icon && data != nullptr ? data->GetSkillIcon(*icon) : nullptr);
      break;
    }
    case ItemKind::customizationItem: {
      // No sprite is passed because the cell fills itself in Setup. The view is on even if the
      // catalogue doesn't know the item.
      ShowViewIcon(itemGO.get(), nullptr);
      const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
      CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
      auto* cell = itemGO ? itemGO->GetComponent<UICustomizationItemData>() : nullptr;
      if (item == nullptr) {
        engine::Debug::LogWarning("UIGenericPrizePopup: no customization item " + std::to_string(itemId));
      } else if (cell != nullptr) {
        cell->Setup(item, false);
      }
      break;
    }
    case ItemKind::ballCustomization: {
      ShowViewIcon(ballCustomizationItemGO.get(), nullptr);
      const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
      auto* cell = ballCustomizationItemGO ? ballCustomizationItemGO->GetComponent<UIBallCustomizationItem>() : nullptr;
      // A tap means nothing here.
      if (cell != nullptr && cosmetics != nullptr) cell->Setup(cosmetics->GetBallCustomizationItemById(itemId), nullptr);
      break;
    }
    case ItemKind::emote: {
      ShowViewIcon(emoteItemGO.get(), nullptr);
      // The popup's emote cell loads the won emote's picture itself; a tap means nothing here.
      if (auto* cell = emoteItemGO ? emoteItemGO->GetComponent<UIEmoteItem>() : nullptr) cell->Setup(itemId, nullptr);
      break;
    }
    case ItemKind::bag: {
      ShowSingle(std::string());
      const std::optional<BagData::BagCategory> category = icons.bagCategory ? icons.bagCategory(itemId) : std::nullopt;
      if (category && data != nullptr && singleImg) singleImg->SetSprite(data->GetBagSprite(*category));
      break;
    }
    case ItemKind::coins: ShowSingle("icon_coins_3"); break;
    case ItemKind::cash: ShowSingle("icon_cash_03"); break;
    case ItemKind::passBadge: {
      ShowSingle(std::string());
      // Without its art in memory yet, the badge shows once OnBadgeLoaded hears of it.
      std::shared_ptr<engine::Sprite> badge = hooks().holdBadgeSprite ? hooks().holdBadgeSprite(*this, itemId) : nullptr;
      if (badge && singleImg) singleImg->SetSprite(std::move(badge));
      break;
    }
    case ItemKind::premiumLuckyShot: ShowSingle("sp_LuckyShot_icon"); break;
    case ItemKind::tricksTicket:
      ShowSingle("trickshot_entry_ticket");
      if (singleImg) {
        singleImg->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        singleImg->transform()->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
      }
      break;
    case ItemKind::nothing: break;
  }
}

// Takes one press per showing. The disabled button is the mark that the prize was collected, and
// Show clears it; in a scene without a button the running close routine serves as the mark
// instead.
void UIGenericPrizePopup::OnCollectRelease() {
  engine::ui::Button* button = collectBt.get();
  if (button != nullptr && !button->interactable()) return;
  if (button == nullptr && engine::IsRoutineRunning(closing_)) return;
  if (button != nullptr) button->SetInteractable(false);
  Sound("menu_button_collect", false);
  if (engine::ParticleSystem* fx = collectFx.get()) fx->Play();

  const float wait = CollectWait(itemId);
  if (onCollectReleaseCallback) {
    // From here the opener is responsible for hiding the popup once the wait has passed.
    onCollectReleaseCallback(wait, itemId);
  } else {
    // Nobody will hide it: close after the same wait.
    closing_ = StartRoutine(HideAfter(wait));
  }

  const ItemKind kind = KindOf(itemId);
  // Only currencies go on to the burst and the interface refresh; for other kinds the work is
  // done.
  if (kind != ItemKind::coins && kind != ItemKind::cash) return;
  // The icons fly from the prize's picture, or from the popup itself when the scene has no single
  // image.
  const engine::Vector3 from =
      singleImg ? singleImg->transform()->position() : gameObject()->transform()->position();
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
    if (kind == ItemKind::coins) {
      // A prize of 5 coins sends 7 icons and one of 500 sends 10; the number is for show and is
      // not the amount won.
      feedback->SpawnCoins(BurstSize(quantity), from, 0.1f);
    } else {
      feedback->SpawnCash(BurstSize(quantity), from, 0.1f);
    }
  }
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

engine::Routine UIGenericPrizePopup::HideAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIGenericPrizePopup>(true);
}

void UIGenericPrizePopup::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
  if (cachedCallback) {
    // A copy is called because the callback may feed the next prize. That would replace
    // cachedCallback and destroy the function while it was still running.
    std::function<void()> callback = cachedCallback;
    callback();
  }
  // The counterpart of holdBadgeSprite in FillItem: the popup held the badge's art while it was on
  // show.
  if (KindOf(itemId) == ItemKind::passBadge && hooks().freeBadgeSprite) hooks().freeBadgeSprite(*this, itemId);
}

void UIGenericPrizePopup::OnManagedContentBundleLoaded(const std::string& bundleName,
                                                       const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  // Bundles may arrive for items other than the one on show, or during another kind of prize. A
  // hidden item view ignores them, and a visible one passes the bundle's name to its cell.
  if (!itemGO || !itemGO->activeSelf()) return;
  if (auto* cell = itemGO->GetComponent<UICustomizationItemData>()) cell->UpdateStatus(bundleName, true);
}

void UIGenericPrizePopup::OnBadgeLoaded(int32_t badgeId, std::shared_ptr<engine::Sprite> sprite) {
  // The id is compared because the art may arrive after the popup has moved on to another prize,
  // whose picture must not be replaced.
  if (badgeId == itemId && singleImg && sprite) singleImg->SetSprite(std::move(sprite));
}

void UIGenericPrizePopup::Awake() {
  UIDynamic::UIDynamicPopup::Awake();
  // The manager is given this object's address, so OnDestroy has to take it back; otherwise a
  // later bundle would be reported to a destroyed popup.
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->AddListener(this);
}

void UIGenericPrizePopup::OnDestroy() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
  UIDynamic::UIDynamicPopup::OnDestroy();
}

// Lists the scene's references. The prize data is absent because it comes from FeedData.
void UIGenericPrizePopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDesc", tfDesc);
  visitor.Field("tfQuantity", tfQuantity);
  visitor.Field("raysGO", raysGO);
  visitor.Field("singleImg", singleImg);
  visitor.Field("itemGO", itemGO);
  visitor.Field("skillGO", skillGO);
  visitor.Field("ballGO", ballGO);
  visitor.Field("ballCustomizationItemGO", ballCustomizationItemGO);
  visitor.Field("emoteItemGO", emoteItemGO);
  visitor.Field("collectBt", collectBt);
  visitor.Field("collectFx", collectFx);
}

// The back action is bound to collect, so the back key follows the same path as the button,
// including its guard against a second press.
const engine::MessageTable& UIGenericPrizePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("OnCollectRelease", &UIGenericPrizePopup::OnCollectRelease),
       engine::Message("OnBackButtonAction", &UIGenericPrizePopup::OnCollectRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UIGenericPrizePopup, UIDynamic::UIDynamicPopup);
