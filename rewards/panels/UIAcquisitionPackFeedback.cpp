/*
 * Shows the granted records of a pack as prize and equipment cells, and leads the player from
 * collect to the opening of the bags. OnShow sorts the records with SlotOf and fills the cells,
 * and Update fits the panel to their height in each frame. A press on continue starts
 * AnimateCollect, which sends off the icons, sets exiting and runs the continue callback. Update
 * then waits for the exit animation, runs the extra callback, removes the panel and opens the bags
 * from currentProducts. The running routine and the exiting flag together keep a second press from
 * collecting again.
 */
#include "rewards/panels/UIAcquisitionPackFeedback.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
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
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/PrizeEventServices.h"
#include "rewards/panels/AcquiredBagOpening.h"
#include "rewards/panels/PrizeCells.h"
#include "rewards/panels/UIPrizeItem.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/PromoPurchaseReceiver.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UIRuvivaScroller.h"

ENGINE_REGISTER_TYPE(UIAcquisitionPackFeedback, UIScenePanel);

namespace {

using Record = protocol::user_info_update;

// Skips the call when the state already fits, so an object is not activated or deactivated a
// second time. Null is allowed, as many scene parts are optional.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Paint(engine::ui::Image* image, const engine::Color& color) {
  if (image != nullptr) image->SetColor(color);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

// Sorts one record. The tests run from the special products to the general case, so their order
// matters: a customisation item reaches its own grid only after the amount check, and what no test
// catches is shown as a plain product.
UIAcquisitionPackFeedback::Slot UIAcquisitionPackFeedback::SlotOf(const Record& record) {
  const int32_t id = record.product_id();
  const int32_t amount = record.delta_amount();
  switch (record.type()) {
    case Record::Product: {
      if (PlayerData::ProductIsBall(id)) return Slot::none;
      // Event tickets are left out while no event is active. Knockout cup tickets are exempt from
      // that and appear either way.
      if (PlayerData::ProductIsSpecialEventTicket(id) && !PlayerData::ProductIsKnockoutCupTicket(id) &&
          !PrizeEventServices::HasActiveEvent())
        return Slot::none;
      // Both ends of the range belong to it: 60000 and 61999 are hidden, 62000 goes on to the next
      // checks.
      if (PlayerData::ProductIsPomItem(id) || (id >= 60000 && id <= 61999)) return Slot::none;
      if (amount < 1) return Slot::none;
      // The id must look like a customisation item and also be known to the catalogue. Without a
      // catalogue, or with an id it does not know, the record still appears, as a plain product
      // cell.
      const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
      if (PlayerData::ProductIsCustomizationItem(id) && catalogue != nullptr && catalogue->IsCustomizationItem(id))
        return Slot::equipment;
      return Slot::product;
    }
    // An amount of zero or less gives no cell, but OnShow still uses such a record to refresh the
    // currency bar.
    case Record::Coins:
    case Record::Cash: return amount < 1 ? Slot::none : Slot::product;
    default: return Slot::product;
  }
}

// Two of a vip bag followed by one common bag give vip, vip, common, provided both categories open
// in order. The result is empty without a configuration.
std::vector<BagData::BagCategory> UIAcquisitionPackFeedback::BagOrder(const std::vector<Record>& products) {
  std::vector<BagData::BagCategory> order;
  const ConfigurationManager* config = ConfigurationManager::Get();
  for (const Record& record : products) {
    // Amounts of zero or less must be dropped here, because the cast to size_t below would turn a
    // negative one into a huge count.
    if (!PlayerData::ProductIsBag(record.product_id()) || record.delta_amount() <= 0 || config == nullptr) continue;
    const std::shared_ptr<BagData> bag = config->GetBagInfo(record.product_id());
    // Bags the configuration does not know, and categories that do not open in order, are passed
    // over without disturbing the order of the rest.
    if (!bag || !acquired_bags::OpensInOrder(bag->category)) continue;
    order.insert(order.end(), static_cast<size_t>(record.delta_amount()), bag->category);
  }
  return order;
}

void UIAcquisitionPackFeedback::OnShow(const std::string& purchaseId, const std::vector<Record>& products,
                                       Callback continueCallback, const std::string& title, const std::string& desc) {
  UIScenePanel::OnShow();
  purchaseId_ = purchaseId;
  // Leaves before anything is stored or painted, so the continue callback given with an empty list
  // is neither kept nor run.
  if (products.empty()) {
    UIRoot::RemoveAcquisitionPackFeedback();
    return;
  }
  // Painted on each show from the serialized values, which takes back whatever SetCustomColors put
  // on the images for an earlier show.
  Paint(bg.get(), bgColor);
  Paint(bgTop.get(), innerBgColor);
  Paint(bgInner.get(), innerBgColor);
  Paint(bgInner2.get(), innerBgColor);
  Paint(stroke.get(), strokeBgColor);
  // The button's own sprite is remembered once, before a caller can replace it. Read later, it
  // could be the custom sprite of an earlier show.
  if (!btContinueSprite && btContinue) btContinueSprite = btContinue->sprite();
  if (btContinue) btContinue->SetSprite(btContinueSprite);
  currentProducts = products;
  action = std::move(continueCallback);
  if (tfTitle) tfTitle->SetText(title.empty() ? UIDynamic::LocalizedText("promo_acquisition_title") : title);
  if (tfDescr) tfDescr->SetText(desc.empty() ? UIDynamic::LocalizedText("purchase_completed_descr") : desc);
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_collect"));

  std::vector<int32_t> equipment;
  // These point into currentProducts, which is why the loop walks the member. They hold only until
  // that list changes and are not kept past this call.
  std::vector<const Record*> shown;
  for (const Record& record : currentProducts) {
    switch (SlotOf(record)) {
      case Slot::equipment: equipment.push_back(record.product_id()); break;
      case Slot::product: shown.push_back(&record); break;
      case Slot::none:
        // Coins or cash land here only with an amount below 1. There is nothing to show or to fly,
        // so the bar is brought up to date directly.
        if (record.type() == Record::Coins || record.type() == Record::Cash) {
          CurrencyBarManager* bars = CurrencyBarManager::Instance();
          if (UICurrencyBar* bar = bars != nullptr ? bars->currencyBar.get() : nullptr)
            bar->UpdateInterfaceCurrency(record.type() == Record::Coins);
        }
        break;
    }
  }

  showMainProduct = !equipment.empty();
  if (equipmentRectTransform) SetShown(equipmentRectTransform->gameObject(), showMainProduct);
  if (showMainProduct) {
    SetShown(mainProductItem.get(), false);
    if (multipleEquipmentGrid) {
      SetShown(multipleEquipmentGrid->gameObject(), true);
      // Read only the first time, since the next line overwrites the grid's value. Five or more
      // items use 3 columns, and four or fewer go back to the remembered count.
      if (!gridColumns_) gridColumns_ = multipleEquipmentGrid->constraintCount;
      multipleEquipmentGrid->constraintCount = equipment.size() > 4 ? 3 : *gridColumns_;
    }
  }
  // Also called with an empty list, because equipItemList may still hold cells from an earlier
  // show.
  prize_cells::ShowEquipment(equipItemList, equipment, equipItemTemplate.get(),
                             multipleEquipmentGrid ? multipleEquipmentGrid->transform() : nullptr);

  if (prizeItemsRootRectTransform) SetShown(prizeItemsRootRectTransform->gameObject(), !shown.empty());
  engine::Transform* prizeParent = prizeItemsRootRectTransform ? prizeItemsRootRectTransform->transform() : nullptr;
  // Runs over the longer of the two lists so that old cells are reused and spare ones hidden. With
  // 2 records and 5 cells from before, cells 0 and 1 are filled and 2 to 4 are switched off.
  for (size_t i = 0; i < std::max(shown.size(), prizeItemList.size()); ++i) {
    UIPrizeItem* cell = i < shown.size() ? prize_cells::CellAt(prizeItemList, i, prizeItemTemplate.get(), prizeParent,
                                                               "prizeItem_")
                                          : prizeItemList[i].get();
    if (cell == nullptr) continue;
    SetShown(cell->gameObject(), i < shown.size());
    if (i >= shown.size()) continue;
    cell->FillProduct(*shown[i]);
    if (cell->bgGrey) SetShown(cell->bgGrey->gameObject(), false);
  }

  // No real height equals -1, so the next Layout places everything even if the new heights match
  // those of the last show.
  prizeItemsRootHeight = -1;
  equipItemsRootHeight = -1;
  Sound("menu_roulette_win");
  // Over the shop the pack's purchase came from, the shop's list goes back to its top.
  if (UIManager* pages = UIManager::Instance()) {
    UIPopup* front = pages->FrontPopup();
    UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
    if (shop != nullptr && shop->shopScroller) shop->shopScroller->ResetScroll();
  }
  if (engine::Animator* a = anim.get()) {
    // Starts the state from time 0, so a panel shown again plays its entrance from the beginning.
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  exiting = false;
}

// Stacks the equipment above the prizes and sizes the panel around both. With prizes 200 high and
// equipment 100 high, the equipment sits at -180, the prizes at -60 and the panel is 200 + 250 +
// 100 = 550 high. A hidden part counts as 0.
void UIAcquisitionPackFeedback::Layout() {
  const float p = prizeItemsRootRectTransform && prizeItemsRootRectTransform->gameObject()->activeSelf()
                      ? prizeItemsRootRectTransform->rect().height
                      : 0.0f;
  const float e = showMainProduct && equipmentRectTransform ? equipmentRectTransform->rect().height : 0.0f;
  // Called in each frame, so it stops here while the heights stay the same. Exact comparison is
  // enough, as the stored values are plain copies of earlier readings.
  if (p == prizeItemsRootHeight && e == equipItemsRootHeight) return;
  if (prizeItemsRootRectTransform) prizeItemsRootRectTransform->SetAnchoredPosition({0.0f, -10.0f - e * 0.5f});
  if (mainRectTransform) mainRectTransform->SetSizeDelta({mainRectTransform->sizeDelta().x, p + 250.0f + e});
  if (equipmentRectTransform) equipmentRectTransform->SetAnchoredPosition({0.0f, -130.0f - e * 0.5f});
  prizeItemsRootHeight = p;
  equipItemsRootHeight = e;
}

void UIAcquisitionPackFeedback::Update() {
  Layout();
  if (!exiting) return;
  // Without an animator the exit has nothing to wait for.
  engine::Animator* a = anim.get();
  if (!UIDynamic::PopupExitEnded(a)) return;
  // Cleared before the callback, so the end of the exit is handled once and a callback that starts
  // a new exit does not have its flag wiped.
  exiting = false;
  // Taken out of the member before it runs, so a callback may set a new extracallback without
  // losing it. The explicit null is needed because a moved-from function has no specified content.
  Callback extra = std::move(extracallback);
  extracallback = nullptr;
  if (extra) extra();
  UIRoot::RemoveAcquisitionPackFeedback();
  // ClosePopupInternal can also be called from outside while the collect still waits for its
  // icons. Stopping the routine keeps it from setting exiting again after the panel has gone.
  if (engine::IsRoutineRunning(collectRoutine)) StopRoutine(collectRoutine);
  collectRoutine = {};
  // Comes after the removal and still reads currentProducts, so the removal must not destroy this
  // object at once.
  EvaluateToShowOpenBagPage();
}

void UIAcquisitionPackFeedback::OnHide() {
  UIScenePanel::OnHide();
  // Goes through all cells, including those hidden because the last list was shorter.
  for (auto* cells : {&equipItemList, &prizeItemList}) {
    for (const engine::Ref<UIPrizeItem>& cell : *cells) {
      if (cell) cell->Free();
    }
  }
}

// A collect cut off by disabling is stopped and its handle reset, so continue is not blocked by a
// routine that will not finish.
void UIAcquisitionPackFeedback::OnDisable() {
  if (engine::IsRoutineRunning(collectRoutine)) StopRoutine(collectRoutine);
  collectRoutine = {};
}

namespace {
// Every receiver on the object, disabled ones too, as a message by name would reach them.
void UpdateOnPromoPurchase(engine::GameObject& target) {
  for (PromoPurchaseReceiver* receiver : target.GetComponents<PromoPurchaseReceiver>()) receiver->UpdateOnPromoPurchase();
}
}  // namespace

void UIAcquisitionPackFeedback::Signal_OnContinueRelease() {
  // Covers both stages of a collect: the routine runs while the icons fly, and exiting holds from
  // then until the animation ends.
  if (exiting || engine::IsRoutineRunning(collectRoutine)) return;
  // A press refused here changes nothing, so the player can simply press again.
  if (!UIRoot::IsInputValid()) return;
  UIManager* pages = UIManager::Instance();
  if (pages != nullptr) {
    // Lets whatever shows balances or stock beneath the pages' object redraw. The front popup and
    // the active page get the promo update as well, each only if there is one.
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    if (UIPopup* front = pages->FrontPopup()) UpdateOnPromoPurchase(*front->gameObject());
    if (UIPage* page = pages->ActivePage()) UpdateOnPromoPurchase(*page->gameObject());
  }
  Sound("menu_button_collect");
  collectRoutine = StartRoutine(AnimateCollect());
}

engine::Routine UIAcquisitionPackFeedback::AnimateCollect() {
  // Without a spawn position no icons fly, and the routine goes on to the close without waiting.
  if (engine::Transform* from = FeedbackSpawnPosition.get()) {
    bool burst = false;
    // Walks a copy, so nothing set off by a spawn can change the list under the loop.
    for (const Record& record : std::vector<Record>(currentProducts)) {
      if ((record.type() != Record::Coins && record.type() != Record::Cash) || record.delta_amount() < 1) continue;
      UICoinsFeedback* feedback = UICoinsFeedback::Instance();
      if (feedback == nullptr) continue;
      // One icon for each unit up to kMaxBurst: 3 coins send 3 icons, 500 send 8. The amount
      // itself is not paid here.
      const int32_t icons = std::min(record.delta_amount(), kMaxBurst);
      if (record.type() == Record::Coins) {
        feedback->SpawnCoins(icons, from->position(), 0.1f);
      } else {
        feedback->SpawnCash(icons, from->position(), 0.1f);
      }
      burst = true;
    }
    // One wait serves all bursts, since they start together. A pack without coins or cash closes
    // straight away.
    if (burst) co_await engine::WaitForSeconds{kBurstWait};
  }
  // The close comes before the callback. The other way round, a callback that shows this panel
  // again would have its new showing closed at once.
  ClosePopupInternal();
  // Emptied before the call, so it runs once and a new action stored by the callback itself
  // survives.
  Callback next = std::move(action);
  action = nullptr;
  if (next) next();
}

// Only begins the exit. The removal and the bags follow from Update, once the animator has
// finished or at once if there is none.
void UIAcquisitionPackFeedback::ClosePopupInternal() {
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIAcquisitionPackFeedback::EvaluateToShowOpenBagPage() {
  const std::vector<BagData::BagCategory> order = BagOrder(currentProducts);
  if (order.empty()) return;
  // The order must be in place before the page is shown, as the page call itself carries no list.
  acquired_bags::SetOpeningOrder(order);
  acquired_bags::ShowOpenBagPage();
}

// Writes to the images and leaves the serialized colours alone, so the effect ends with the next
// OnShow. It has to follow OnShow: before the first one, a custom sprite would be remembered there
// as the button's own.
void UIAcquisitionPackFeedback::SetCustomColors(const engine::Color& bgColour, const engine::Color& innerColour,
                                                const engine::Color& strokeColour, const engine::Color&,
                                                std::shared_ptr<engine::Sprite> btSprite) {
  Paint(bg.get(), bgColour);
  Paint(bgTop.get(), innerColour);
  Paint(bgInner.get(), innerColour);
  Paint(bgInner2.get(), innerColour);
  Paint(stroke.get(), strokeColour);
  if (btContinue && btSprite) btContinue->SetSprite(std::move(btSprite));
}

// Lists the scene references and the look. State of a single showing, such as the products, the
// cached heights and the routine, stays out. A btContinueSprite set through here takes precedence
// over the picture found on the button.
void UIAcquisitionPackFeedback::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("equipmentRectTransform", equipmentRectTransform);
  visitor.Field("multipleEquipmentGrid", multipleEquipmentGrid);
  visitor.Field("mainProductItem", mainProductItem);
  visitor.Field("FeedbackSpawnPosition", FeedbackSpawnPosition);
  visitor.Field("prizeItemsRootRectTransform", prizeItemsRootRectTransform);
  visitor.Field("mainRectTransform", mainRectTransform);
  visitor.Field("prizeItemTemplate", prizeItemTemplate);
  visitor.Field("equipItemTemplate", equipItemTemplate);
  visitor.Field("anim", anim);
  visitor.Field("bgColor", bgColor);
  visitor.Field("innerBgColor", innerBgColor);
  visitor.Field("strokeBgColor", strokeBgColor);
  visitor.Field("bg", bg);
  visitor.Field("bgTop", bgTop);
  visitor.Field("bgInner", bgInner);
  visitor.Field("bgInner2", bgInner2);
  visitor.Field("stroke", stroke);
  visitor.Field("btContinue", btContinue);
  visitor.Field("amountTextColor", amountTextColor);
  visitor.Field("btContinueSprite", btContinueSprite);
}

const engine::MessageTable& UIAcquisitionPackFeedback::Messages() const {
  // Built on first use and shared by all instances. It extends the base panel's table, and the
  // strings are the names by which a sender reaches these methods, so renaming a method must not
  // change them.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIAcquisitionPackFeedback::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIAcquisitionPackFeedback::OnBackButtonAction),
          engine::Message("OnForcedRemove", &UIAcquisitionPackFeedback::OnForcedRemove),
      });
  return table;
}
