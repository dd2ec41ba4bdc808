/*
 * Hands each slot view the bag its slot holds and remembers which view shows the unlocking bag, so
 * that the per-frame update touches that one alone. The whole bar is filled anew on show, at the
 * end of a boost and on an unlock answer. The boost subscription lasts from OnShow to OnHide.
 * Opening a bag passes its mode and category on through statics of the bag page and the shop
 * popup.
 */
#include "rewards/timedbags/UITimedBagsBar.h"

#include "config/records/TimedBagData.h"
#include "economy/UIShopPopup.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/timedbags/UITimedBagItem.h"

ENGINE_REGISTER_TYPE(UITimedBagsBar, engine::Component);

namespace {
// The flag is static and outlives the bar, so an engine reset clears it; left set, it would make
// GoToOpenBagPage refuse the next opening.
const bool kBarFlagResets = (engine::OnEngineReset([] { UITimedBagsBar::goingToOpenTimedBag = false; }), true);
}  // namespace

UITimedBagsBar::Hooks& UITimedBagsBar::hooks() {
  static Hooks hooks;
  return hooks;
}

void UITimedBagsBar::Fields(engine::FieldVisitor& v) {
  (void)kBarFlagResets;
  v.Field("timedBagItems", timedBagItems);
  v.Field("mainPage", mainPage);
}

void UITimedBagsBar::OnShow() {
  // Runs before the subscription check, so a repeated show still refreshes the slots without
  // subscribing twice.
  SetupTimedBagItems(false);
  if (subscribed_) return;
  if (BoostsHandler* boosts = BoostsHandler::Instance()) {
    boostEndsToken_ = boosts->OnBoostEnds.Subscribe([this](BoostsHandler::Boosts kind) { OnBoostEnds(static_cast<int32_t>(kind)); });
    // Set only when a handler was there, so that a later show can still subscribe.
    subscribed_ = true;
  }
}

void UITimedBagsBar::OnHide() {
  if (!subscribed_) return;
  if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->OnBoostEnds.Unsubscribe(boostEndsToken_);
  subscribed_ = false;
}

void UITimedBagsBar::OnDestroy() { OnHide(); }

void UITimedBagsBar::OnBoostEnds(int32_t /*kind*/) { SetupTimedBagItems(false); }

void UITimedBagsBar::SetupTimedBagItems(bool updatingForLanguage) {
  // Cleared first, so a bag that no longer waits loses its countdown refresh. If several bags
  // wait, the last slot wins.
  openingSlot = nullptr;
  const TimedBagManager* bags = TimedBagManager::Instance();
  for (int32_t slot = 0; slot < static_cast<int32_t>(timedBagItems.size()); ++slot) {
    UITimedBagItem* item = timedBagItems[slot].get();
    if (item == nullptr) continue;
    std::shared_ptr<TimedBag> bag;
    // With no manager, or a slot past the manager's list, the view still gets its Setup call, with
    // a null bag.
    if (bags != nullptr && slot < static_cast<int32_t>(bags->BagsSlots.size())) bag = bags->BagsSlots[slot];
    item->Setup(bag, updatingForLanguage);
    if (bag && bag->state == TimedBag::TimedBagState::Waiting) openingSlot = item;
  }
}

void UITimedBagsBar::Update() {
  if (UITimedBagItem* item = openingSlot.get()) item->UpdateTextOnOpening();
}

bool UITimedBagsBar::GoToOpenBagPage(const TimedBag& bag) {
  if (goingToOpenTimedBag) return false;
  goingToOpenTimedBag = true;
  UIOpenBagPage::FromTimedBags = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  // A bag without config data counts as timedCommon.
  const BagData::BagCategory category = bag.data ? bag.data->Category : BagData::BagCategory::timedCommon;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(category);
  return true;
}

UITimedBagItem* UITimedBagsBar::ItemOf(int32_t slot) const {
  if (slot < 0 || slot >= static_cast<int32_t>(timedBagItems.size())) return nullptr;
  return timedBagItems[slot].get();
}

bool UITimedBagsBar::ShowsBagToTap() const {
  if (!gameObject()->activeInHierarchy()) return false;
  for (const auto& item : timedBagItems)
    if (item && item->ShowsBagToTap()) return true;
  return false;
}
