/*
 * Fills a popup that shows the premium prizes of the ranks already reached and offers the pass for
 * sale. Show() reads the season, sets texts and price, subscribes to status changes and builds the
 * prize records before the base class displays anything. The records pass from
 * InitializeScroller() to the list adapter's data store, and from there into recycled cells
 * through UpdateViewsHolder(). Purchase goes out through a hook shared with UISeasonPassPopup. The
 * popup asks to close after a purchase request or when the season turns inactive, and Hide() ends
 * the subscription.
 */
#include "seasonpass/UISeasonPassIncentivizerPopup.h"

#include <algorithm>


#include "economy/ZeviveDoVari.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonConfigData.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/SeasonManager.h"
#include "seasonpass/SeasonPassTexts.h"
#include "seasonpass/UISeasonItemExclusiveText.h"
#include "seasonpass/UISeasonPassPopup.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISeasonPrizeIncentivizer, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(SeasonPrizeIncentivizerListAdapter, engine::ui::RecyclingListView);
ENGINE_REGISTER_TYPE(UISeasonPassIncentivizerPopup, UIDynamic::UIDynamicPopup);

namespace {
using SM = RYSeasonPass::SeasonManager;
using Kind = UISeasonItemData::UISeasonItemType;
}  // namespace

// ---------------------------------------------------------------- cell

void UISeasonPrizeIncentivizer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("exclusiveTextTemplate", exclusiveTextTemplate);
  v.Field("exclusiveTextRect", exclusiveTextRect);
  v.Field("raysGO", raysGO);
  v.Field("tfQuantity", tfQuantity);
  v.Field("icon", icon);
}

// Creates the exclusive label once, as a child of the cell, and places it at exclusiveTextRect.
// The instance stays null if there is no template or the created object lacks the component, which
// is why Setup() tests it each time.
void UISeasonPrizeIncentivizer::Awake() {
  if (exclusiveTextInstance || exclusiveTextTemplate.empty()) return;
  engine::GameObject* go = engine::Instantiate(engine::Template::Load(exclusiveTextTemplate), gameObject());
  if (go == nullptr) return;
  if (exclusiveTextRect) go->transform()->SetPosition(exclusiveTextRect->position());
  go->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
  exclusiveTextInstance = go->GetComponent<UISeasonItemExclusiveText>();
}

// Cells are reused for different records, so the kinds handled below switch rays and label
// explicitly on or off and always write the quantity; otherwise a currency cell could keep the
// rays of an item shown before it.
void UISeasonPrizeIncentivizer::Setup(const UISeasonItemData& data) {
  if (icon) icon->SetSprite(data.itemSprite);
  auto quantity = [this](const std::string& text) {
    if (tfQuantity) tfQuantity->SetText(text);
  };
  auto show = [](auto* thing, bool shown) {
    if (thing != nullptr) thing->gameObject()->SetActive(shown);
  };
  switch (data.itemType) {
    case Kind::ITEM:
      if (raysGO) raysGO->SetActive(true);
      show(exclusiveTextInstance.get(), true);
      if (exclusiveTextInstance) exclusiveTextInstance->Setup(data);
      quantity("");
      break;
    case Kind::CURRENCY:
    case Kind::BAG:
    case Kind::LUCKYSHOT:
      if (raysGO) raysGO->SetActive(false);
      show(exclusiveTextInstance.get(), false);
      // A quantity of "500" reads "500" for a currency and "x500" for a lucky shot, while a bag
      // shows no text. With no quantity set, a currency shows nothing and a lucky shot a bare "x".
      quantity(data.itemType == Kind::CURRENCY    ? data.itemQuantity.value_or("")
               : data.itemType == Kind::LUCKYSHOT ? "x" + data.itemQuantity.value_or("")
                                                  : std::string());
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- list

void SeasonPrizeIncentivizerViewsHolder::CollectViews() {
  // Caches the cell component so that UpdateViewsHolder() needs no component lookup on each
  // update.
  if (root() != nullptr) prize = root()->gameObject()->GetComponent<UISeasonPrizeIncentivizer>();
}

// Replaces any earlier store, so it can run on each Show(). The store must exist before
// OnDataRetrieved(), which uses Data without a check.
void SeasonPrizeIncentivizerListAdapter::Initialize(std::vector<UISeasonItemData> records) {
  Data = std::make_unique<engine::ui::RecyclingDataStore<UISeasonItemData>>(this, false);
  OnDataRetrieved(std::move(records));
  Refresh(false);
}

void SeasonPrizeIncentivizerListAdapter::OnDataRetrieved(std::vector<UISeasonItemData> newItems) {
  // Emptying first makes this a replacement; without it, new records would be added after the old
  // ones.
  Data->ResetItems({});
  Data->InsertItemsAtEnd(std::move(newItems));
}

std::unique_ptr<engine::ui::ViewsHolder> SeasonPrizeIncentivizerListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<SeasonPrizeIncentivizerViewsHolder>();
  // Without a template the holder is still returned, only not initialised; UpdateViewsHolder()
  // skips a holder that has no cell.
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void SeasonPrizeIncentivizerListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // Guards against an update before Initialize() has made the store, and against an index past the
  // end after the list has shrunk. The cast below relies on CreateViewsHolder() making only this
  // one holder type.
  if (!Data || holder.itemIndex >= Data->Count()) return;
  if (UISeasonPrizeIncentivizer* cell = static_cast<SeasonPrizeIncentivizerViewsHolder&>(holder).prize.get())
    cell->Setup((*Data)[holder.itemIndex]);
}

// Gives the item index held by the first views holder. A result of 0 can mean the first item, an
// empty list or no holder yet, so callers cannot use it to tell whether anything is shown.
int32_t SeasonPrizeIncentivizerListAdapter::GetActualItemIdx() const {
  if (GetItemsCount() == 0) return 0;
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

// Null for a row that is not visible at the moment, since only visible rows have a holder to ask.
UISeasonPrizeIncentivizer* SeasonPrizeIncentivizerListAdapter::GetItemByIndex(int32_t index) const {
  engine::ui::ViewsHolder* holder = GetItemViewsHolderIfVisible(index);
  return holder != nullptr ? static_cast<SeasonPrizeIncentivizerViewsHolder*>(holder)->prize.get() : nullptr;
}

// ---------------------------------------------------------------- popup

void UISeasonPassIncentivizerPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescription", tfDescription);
  v.Field("tfUp", tfUp);
  v.Field("tfSubUp", tfSubUp);
  v.Field("countDownShower", countDownShower);
  v.Field("tf12h", tf12h);
  v.Field("tf4h", tf4h);
  v.Field("tfUnlockFaster", tfUnlockFaster);
  v.Field("tfRank", tfRank);
  v.Field("rankImg", rankImg);
  v.Field("listAdapter", listAdapter);
  v.Field("tfButton", tfButton);
  v.Field("btPurchase", btPurchase);
  v.Field("btImage", btImage);
  v.Field("greyMat", greyMat);
}

const engine::MessageTable& UISeasonPassIncentivizerPopup::Messages() const {
  // Built on the first call and then shared by all instances. Starting from the base table keeps
  // the inherited messages working; the string is the name by which the handler is found.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnSignalButtonRelease", &UISeasonPassIncentivizerPopup::Signal_OnSignalButtonRelease)});
  return table;
}

void UISeasonPassIncentivizerPopup::Show() {
  SM* season = SM::Get();
  std::shared_ptr<RYSeasonPass::SeasonConfigData> config = season != nullptr ? season->GetConfigurationData() : nullptr;
  // Set before SetupPrice(), which passes it on, and kept because the button handler reads it
  // again when pressed.
  purchaseID = config ? config->PassPurchase : std::string();
  // Null when there is no season or its bundle is of another type, so later uses of the art have
  // to allow for that.
  const auto art = season != nullptr ? std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData()) : nullptr;
  auto set = [](const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
  };
  set(tfTitle, UIDynamic::LocalizedText("battle_pass_name"));
  set(tfUp, UIDynamic::LocalizedText("battle_pass_incentivizer_top"));
  const int32_t rank = season != nullptr ? season->ActualProgressionData.rank : 0;
  // A completed season gets its own wording, with the season title inserted, and no rank badge.
  if (season != nullptr && season->SeasonCompleted()) {
    set(tfSubUp, SeasonPassTexts::Replace(UIDynamic::LocalizedText("battle_pass_incentivizer_sub_top_completed"),
                                          SeasonPassTexts::SeasonTitle(art.get())));
    set(tfDescription, UIDynamic::LocalizedText("battle_pass_incentivizer_get_rewards_completed"));
    if (rankImg) rankImg->gameObject()->SetActive(false);
  } else {
    set(tfSubUp, UIDynamic::LocalizedText("battle_pass_incentivizer_sub_top"));
    set(tfDescription, UIDynamic::LocalizedText("battle_pass_incentivizer_get_rewards"));
    // Turned back on because an earlier Show() for a completed season may have hidden it. The
    // label is one below the stored rank: a stored 5 shows "4", which is also the last row
    // InitializeScroller() lists.
    if (rankImg) rankImg->gameObject()->SetActive(true);
    set(tfRank, std::to_string(rank - 1));
  }
  set(tfUnlockFaster, UIDynamic::LocalizedText("battle_pass_info_popup_unlock_faster"));
  set(tf12h, SeasonPassTexts::Hours("8"));
  set(tf4h, SeasonPassTexts::Hours("4"));
  if (rankImg && art && art->RankIconMaterial) rankImg->SetMaterial(art->RankIconMaterial);
  if (countDownShower && season != nullptr) {
    countDownShower->activeTextId = "battle_pass_timer_popup";
    countDownShower->SetRemainigTime(season->GetElapsedTimer(), UIDynamic::LocalizedText("battle_pass_timer_popup"));
  }
  SetupPrice();
  // Drops a subscription left from an earlier Show() without a Hide(); otherwise its token would
  // be overwritten and that callback could no longer be removed.
  StopListening();
  if (season != nullptr) {
    // The callback captures a bare this, so the subscription must end before the popup does.
    statusToken_ = season->OnSeasonStatusChanged.Subscribe([this] { OnSeasonStatusChanged(); });
    listening_ = true;
  }
  InitializeScroller();
  UIDynamic::UIDynamicPopup::Show();
}

void UISeasonPassIncentivizerPopup::InitializeScroller() {
  records_.clear();
  SM* season = SM::Get();
  const RYSeasonPass::RankTable* ranks = season != nullptr ? season->Ranks() : nullptr;
  const SeasonItemDataFactory factory;
  if (ranks != nullptr) {
    // The stored rank is one above the last row reached. A rank of 4 gives reached = 3 and looks
    // up rows 0 to 3; a rank of 0 gives -1, so the loop does not run and the list stays empty.
    const int32_t reached = season->ActualProgressionData.rank - 1;
    for (int32_t r = 0; r <= reached; ++r) {
      // A rank without a row in the table is skipped, so a record's position in the list need not
      // equal its rank.
      if (const RYSeasonPass::SeasonProgressionConfigData* row = ranks->Find(r))
        records_.push_back(factory.CreateSeasonItemData(row->premiumPrizeId, row->premiumPrizeAmount,
                                                        UISeasonItemData::PrizeType::PREMIUM1, row->rank, nullptr));
    }
  }
  // Passes a copy, so records_ stays filled. It runs for an empty set too, which clears prizes
  // from an earlier showing.
  if (SeasonPrizeIncentivizerListAdapter* list = listAdapter.get()) list->Initialize(records_);
}

void UISeasonPassIncentivizerPopup::SetupPrice() {
  UISeasonPassPopup::SetupPassPrice(purchaseID, btPurchase.get(), tfButton.get(), btImage.get(), greyMat);
}

void UISeasonPassIncentivizerPopup::PurchaseInternal() {
  // The hook may be unset, in which case no purchase is started. The button is disabled either
  // way, so a second press cannot send the request twice.
  if (UISeasonPassPopup::hooks().purchase) UISeasonPassPopup::hooks().purchase(purchaseID);
  if (btPurchase) btPurchase->SetInteractable(false);
}

void UISeasonPassIncentivizerPopup::Signal_OnSignalButtonRelease() {
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  // Availability is checked at the moment of the press, as it may differ from when the price was
  // set up. If the product cannot be bought, the popup stays open and nothing is sent.
  if (store == nullptr || !store->IsProductAvailable(purchaseID)) return;
  // The request goes out first and the popup then closes without waiting for its result.
  PurchaseInternal();
  Signal_OnButtonClose();
}

void UISeasonPassIncentivizerPopup::OnSeasonStatusChanged() {
  const SM* season = SM::Get();
  // Only INACTIVE closes the popup; after any other change it stays open with the texts Show()
  // chose.
  if (season != nullptr && season->State == SM::SeasonState::INACTIVE) Signal_OnButtonClose();
}

void UISeasonPassIncentivizerPopup::StopListening() {
  // The flag, not the token's value, tells whether a subscription is live, so repeated calls do
  // nothing. It is cleared even when the manager is gone, as there is then nothing to unsubscribe
  // from.
  if (!listening_) return;
  if (SM* season = SM::Get()) season->OnSeasonStatusChanged.Unsubscribe(statusToken_);
  listening_ = false;
}

void UISeasonPassIncentivizerPopup::Hide(bool) {
  // Done before the exit starts, so a status change during the animation cannot ask for a second
  // close. The caller's argument is ignored.
  StopListening();
  // Always with its exit animation.
  UIDynamic::UIDynamicPopup::Hide(true);
}
