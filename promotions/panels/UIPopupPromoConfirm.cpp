/*
 * Fills a purchase confirmation from a list of granted records, plays it in and out through an
 * animator, and gives the callback passed at opening a yes or no. OnShow sorts the records with
 * SlotOf, builds the cells and resets the answer; Update then keeps the layout current and watches
 * for the end of the exit. The buy and close handlers only settle `bought` and start the exit
 * through ClosePopupInternal; Report runs the callback later, once the animator is back in its
 * resting state. ForceClose skips that wait. The code checks that the price can be paid but takes
 * no money itself.
 */
#include "promotions/panels/UIPopupPromoConfirm.h"

#include <algorithm>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/panels/PrizeCells.h"
#include "rewards/panels/UIPrizeItem.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UIRuvivaScroller.h"

ENGINE_REGISTER_TYPE(UIPopupPromoConfirm, UIScenePanel);

namespace {

using Record = protocol::user_info_update;

// Accepts null, and calls SetActive only when the object's own flag has to change.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The shop when it is the popup in front.
UIShopScrollerPage* VisibleShop() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
}

constexpr float kShopScrollSeconds = 0.3f;

}  // namespace

// Records that are not products return at once, whatever their amount, so the tests below see only
// products. Their order matters: a catalogue item with an amount of 0 is dropped because the
// amount is tested before the catalogue is asked. A product that passes every test but has no
// catalogue entry, or meets no catalogue at all, is listed as a prize.
UIPopupPromoConfirm::Slot UIPopupPromoConfirm::SlotOf(const Record& record) {
  if (record.type() != Record::Product) return Slot::prize;
  const int32_t id = record.product_id();
  if (PlayerData::ProductIsBall(id)) return Slot::none;
  // A ticket with an event running is not settled here; it goes on to the remaining tests like any
  // other product.
  if (PlayerData::ProductIsSpecialEventTicket(id)) {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    if (events == nullptr || !events->HasActiveEvent()) return Slot::none;
  }
  if (PlayerData::ProductIsPomItem(id) || PlayerData::ProductIsPromotion(id)) return Slot::none;
  if (record.delta_amount() < 1) return Slot::none;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue != nullptr && catalogue->GetCustomizationItem(id) != nullptr) return Slot::equipment;
  return Slot::prize;
}

void UIPopupPromoConfirm::OnShow(const std::vector<Record>& products, int32_t priceValue, bool hard,
                                 const std::string& title, OnCloseAction onClose) {
  UIScenePanel::OnShow();
  onCloseAction = std::move(onClose);
  hardCurrency = hard;
  price = priceValue;
  bought = false;
  // Prize cells are made anew for each opening; equipment cells are reused.
  for (const engine::Ref<UIPrizeItem>& cell : prizeItemList)
    if (cell) engine::DestroyImmediate(cell->gameObject());
  // Emptied together with the destroyed cells, so CellAt below fills the list from index 0 and
  // OnHide walks only cells of this opening.
  prizeItemList.clear();

  if (tfTitle) tfTitle->SetText(title);
  if (tfCurrencyIcon) {
    if (const UIData* data = UIData::Get())
      tfCurrencyIcon->SetSprite(hardCurrency ? data->hardCurrencyBaseIcon : data->softCurrencyBaseIcon);
  }
  if (tfPrice) tfPrice->SetText(std::to_string(price));

  std::vector<int32_t> equipment;
  // Points into the caller's `products`, so these pointers must not outlive this call; they are
  // used up by the loop below.
  std::vector<const Record*> prizes;
  for (const Record& record : products) {
    switch (SlotOf(record)) {
      case Slot::equipment: equipment.push_back(record.product_id()); break;
      case Slot::prize: prizes.push_back(&record); break;
      case Slot::none: break;
    }
  }

  showMainProduct = !equipment.empty();
  if (equipmentRect) SetShown(equipmentRect->gameObject(), showMainProduct);
  if (showMainProduct) {
    SetShown(mainProductItem.get(), false);
    if (multipleEquipmentGrid) {
      SetShown(multipleEquipmentGrid->gameObject(), true);
      // Read once, before the next line can overwrite the live count. With a scene count of 4,
      // five items set 3 columns and a later single item sets 4 again; reading the live count at
      // each opening would bring back 3.
      if (!gridColumns_) gridColumns_ = multipleEquipmentGrid->constraintCount;
      multipleEquipmentGrid->constraintCount = equipment.size() > 4 ? 3 : *gridColumns_;
    }
    prize_cells::ShowEquipment(equipItemList, equipment, infoEquipItemTemplate.get(),
                               multipleEquipmentGrid ? multipleEquipmentGrid->transform() : nullptr);
  }

  if (prizeItemsRootRect) SetShown(prizeItemsRootRect->gameObject(), !prizes.empty());
  engine::Transform* prizeParent = prizeItemsRootRect ? prizeItemsRootRect->transform() : nullptr;
  for (size_t i = 0; i < prizes.size(); ++i) {
    UIPrizeItem* cell = prize_cells::CellAt(prizeItemList, i, infoPrizeItemTemplate.get(), prizeParent, "prizeItem_");
    if (cell == nullptr) break;
    SetShown(cell->gameObject(), true);
    cell->FillProduct(*prizes[i]);
    if (cell->bgGrey) SetShown(cell->bgGrey->gameObject(), false);
  }

  // A laid-out area does not have a height of -1, so the next Layout gets past its equality test
  // and places everything anew, even when this pack is exactly as tall as the last one.
  prizeItemsRootHeight = -1.0f;
  equipItemsRootHeight = -1.0f;
  Sound("menu_roulette_win");
  if (UIShopScrollerPage* shop = VisibleShop(); shop != nullptr && shop->shopScroller) shop->shopScroller->ResetScroll();
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  // Opening again during an exit has to cancel that exit, or Update would go on to report and hide
  // the new opening.
  exiting = false;
}

// Stacks the two areas and sizes the body around them. With prizes 200 high and equipment 100
// high, the body becomes 200 + 250 + 100 = 550, the prize area sits at y = -10 - 50 = -60 and the
// equipment area at y = -130 - 50 = -180. A hidden area counts as 0, whatever height its rect
// still holds.
void UIPopupPromoConfirm::Layout() {
  const float h1 = prizeItemsRootRect && prizeItemsRootRect->gameObject()->activeSelf()
                       ? prizeItemsRootRect->rect().height
                       : 0.0f;
  const float h2 = showMainProduct && equipmentRect ? equipmentRect->rect().height : 0.0f;
  // Exact float comparison is enough here, since the remembered values are plain copies of earlier
  // readings. It spares frames in which neither height changed.
  if (h1 == prizeItemsRootHeight && h2 == equipItemsRootHeight) return;
  if (prizeItemsRootRect) prizeItemsRootRect->SetAnchoredPosition({0.0f, -10.0f - h2 * 0.5f});
  if (mainRect) mainRect->SetSizeDelta({mainRect->sizeDelta().x, h1 + 250.0f + h2});
  if (equipmentRect) equipmentRect->SetAnchoredPosition({0.0f, -130.0f - h2 * 0.5f});
  prizeItemsRootHeight = h1;
  equipItemsRootHeight = h2;
}

// Both outcomes end in the exit, so the opener gets its answer even when the player is sent to the
// shop. A missing PlayerData counts as not being able to pay.
void UIPopupPromoConfirm::Signal_OnBuyRelease() {
  if (exiting) return;
  const PlayerData* player = PlayerData::Instance();
  const auto currency = hardCurrency ? PlayerData::CurrencyType::HardCurrency : PlayerData::CurrencyType::SoftCurrency;
  if (player != nullptr && player->CanAfford(currency, price)) {
    bought = true;
    if (UIManager* pages = UIManager::Instance())
      pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    Sound("menu_button_collect");
  } else {
    bought = false;
    const std::string area = hardCurrency ? "Cash" : "Coins";
    // Set before PushPopup, so that the area is already in place while the shop starts. A shop
    // already in front is scrolled there directly instead.
    UIShopScrollerPage::areaToBeShownAtStartup = area;
    if (UIShopScrollerPage* shop = VisibleShop()) {
      shop->AnimateShopScrollerTo(area, kShopScrollSeconds);
    } else {
      UIShopScrollerPage::shopOpenedFromFooter = false;
      if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
    }
  }
  ClosePopupInternal();
}

// Once leaving, the answer is settled: a back press during the exit does not
// take back a purchase the player already confirmed.
void UIPopupPromoConfirm::OnClose() {
  if (exiting) return;
  bought = false;
  ClosePopupInternal();
}

// Callers settle `bought` before coming here, because once `exiting` is set further buy and close
// presses are ignored.
void UIPopupPromoConfirm::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

// An answer already given stands: if a confirmed buy is still playing its exit, the opener hears
// true. Clearing `exiting` keeps a later Update from ending the same exit again.
void UIPopupPromoConfirm::ForceClose() {
  if (!exiting) bought = false;
  exiting = false;
  Report();
  UIRoot::HidePopupPromoConfirm();
}

// The callback is taken out of the member before it runs, so a second Report finds nothing to
// call. The explicit null is needed because a moved-from std::function is left in an unspecified
// state.
void UIPopupPromoConfirm::Report() {
  OnCloseAction action = std::move(onCloseAction);
  onCloseAction = nullptr;
  if (action) action(bought);
}

void UIPopupPromoConfirm::Update() {
  Layout();
  if (!exiting) return;
  // Without an animator the exit has nothing to wait for.
  engine::Animator* a = anim.get();
  // Both sides are full path hashes of a state on layer 0; until they match, the popup stays up
  // and the opener hears nothing.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != UIDynamic::PopupRestingStateHash()) return;
  exiting = false;
  Report();
  UIRoot::HidePopupPromoConfirm();
}

// The cells stay in their lists after Free: the next opening refills the equipment cells and
// destroys the prize cells.
void UIPopupPromoConfirm::OnHide() {
  UIScenePanel::OnHide();
  for (auto* cells : {&equipItemList, &prizeItemList})
    for (const engine::Ref<UIPrizeItem>& cell : *cells)
      if (cell) cell->Free();
}

void UIPopupPromoConfirm::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("equipmentRect", equipmentRect);
  v.Field("multipleEquipmentGrid", multipleEquipmentGrid);
  v.Field("mainProductItem", mainProductItem);
  v.Field("tfPrice", tfPrice);
  v.Field("tfCurrencyIcon", tfCurrencyIcon);
  v.Field("prizeItemsRootRect", prizeItemsRootRect);
  v.Field("mainRect", mainRect);
  v.Field("infoPrizeItemTemplate", infoPrizeItemTemplate);
  v.Field("infoEquipItemTemplate", infoEquipItemTemplate);
  v.Field("anim", anim);
}

const engine::MessageTable& UIPopupPromoConfirm::Messages() const {
  using P = UIPopupPromoConfirm;
  static const engine::MessageTable table(UIScenePanel::Messages(),
                                          {engine::Message("Signal_OnBuyRelease", &P::Signal_OnBuyRelease),
                                           engine::Message("OnClose", &P::OnClose),
                                           engine::Message("OnBackButtonAction", &P::OnBackButtonAction)});
  return table;
}
