/*
 * Previews the prizes of the next rank and, on confirmation, asks the season manager to skip to
 * it. Show reads the rank's row, borrows one view per prize from the season page's pool and
 * listens for season status changes. ClearItems undoes both, and it runs at the next Show, after
 * the exit animation, on disable and after a refused purchase, so it has to be harmless when
 * repeated. Each borrowed view is paired with the item data it was made from, because that data
 * names the pool it returns to.
 */
#include "seasonpass/UISeasonSkipRankPopup.h"

#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonItemBase.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonMenu.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UISeasonSkipRankPopup, UIDynamic::UIDynamicPopup);

namespace {
using SM = RYSeasonPass::SeasonManager;
constexpr const char* kSkipBubbleKey = "battle_pass_get_more_points";

// Hidden through the dynamic manager, which keeps its element stack.
void HideSkipPopup(UISeasonSkipRankPopup* popup, bool animate) {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(popup, animate);
  else popup->Hide(animate);
}
}  // namespace

void UISeasonSkipRankPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfCost", tfCost);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDesc", tfDesc);
  v.Field("itemFreePlaceholder", itemFreePlaceholder);
  v.Field("itemPremiumPlaceholder", itemPremiumPlaceholder);
  v.Field("itemPremium2Placeholder", itemPremium2Placeholder);
  v.Field("horizontalLayout", horizontalLayout);
}

const engine::MessageTable& UISeasonSkipRankPopup::Messages() const {
  // Built once, on the first call, on top of the base popup's table. The handler is found by its
  // string, so a renamed method needs the same name here and wherever the message is sent from.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnConfirmRelease", &UISeasonSkipRankPopup::Signal_OnConfirmRelease)});
  return table;
}

// Returns null after logging when there is no pool or it yields no view of this kind; the caller's
// item then stays empty and ClearItems passes over it.
UISeasonItemBase* UISeasonSkipRankPopup::Place(const UISeasonItemData& data, engine::ui::RectTransform* at) {
  UISeasonItemPool* views = pool.get();
  UISeasonItemBase* view = views != nullptr ? views->GetSeasonItem(data.itemType) : nullptr;
  if (view == nullptr) {
    engine::Debug::LogError(std::string("skip rank popup: no prize view of kind ") + ToString(data.itemType));
    return nullptr;
  }
  // Parent first, then position: the local position counts from the parent, so zero puts the view
  // on the placeholder's origin wherever it was before.
  if (at != nullptr) view->transform()->SetParent(at, false);
  view->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  view->Setup(data, data.itemStatus, false, false, kSkipBubbleKey);
  return view;
}

void UISeasonSkipRankPopup::Show() {
  // Must come before pool and the item data are overwritten below, since views left from an
  // earlier opening are returned by means of the old values.
  ClearItems();
  SM* season = SM::Get();
  const RYSeasonPass::RankTable* ranks = season != nullptr ? season->Ranks() : nullptr;
  const int32_t next = season != nullptr ? season->ActualProgressionData.rank : 0;
  const RYSeasonPass::SeasonProgressionConfigData* row = ranks != nullptr ? ranks->Find(next) : nullptr;
  if (row == nullptr) {
    // No next rank to skip to (the season is complete or its table is gone).
    engine::Debug::LogError("skip rank popup: no rank " + std::to_string(next) + " in the season's table");
    UIDynamic::UIDynamicPopup::Show();
    HideSkipPopup(this, false);
    return;
  }
  cost = row->skipCost;
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("battle_pass_skip_rank_title"));
  if (tfDesc) tfDesc->SetText(UIDynamic::LocalizedText("battle_pass_skip_rank_descr"));
  if (tfCost) tfCost->SetText(std::to_string(cost));
  // Away from the season page the popup is shown and closed at once. This happens before
  // subscribing and before borrowing views, so there is nothing to undo.
  if (UIManager::ActivePageName() != "UISeasonMenu") {
    UIDynamic::UIDynamicPopup::Show();
    Signal_OnButtonClose();
    return;
  }
  // The callback captures this, so it has to be unsubscribed before the popup goes away;
  // listening_ records that a token is outstanding.
  statusToken_ = season->OnSeasonStatusChanged.Subscribe([this] { OnSeasonStatusChanged(); });
  listening_ = true;
  UISeasonMenu* page = UISeasonMenu::Instance();
  pool = page != nullptr ? page->SeasonItemPool() : nullptr;
  if (UISeasonItemPool* views = pool.get()) views->Malloc(transform());

  const SeasonItemDataFactory factory;
  using PT = UISeasonItemData::PrizeType;
  using St = UISeasonItemData::Status;
  // The prizes of the next rank, as the rank reached tags them.
  const int32_t reached = row->rank - 1;
  // A row of rank 8 gives reached = 7 for the factory. The statuses are then set by hand: nothing
  // here can be claimed, and premium prizes show as locked unless the player has the premium pass.
  premiumData = factory.CreateSeasonItemData(row->premiumPrizeId, row->premiumPrizeAmount, PT::PREMIUM1, reached, nullptr);
  freeData = factory.CreateSeasonItemData(row->freePrizeId, row->freePrizeAmount, PT::FREE, reached, nullptr);
  freeData.itemStatus = St::UNCLAIMABLE;
  const St premiumStatus = season->IsPremiumUser ? St::UNCLAIMABLE : St::LOCKED;
  premiumData.itemStatus = premiumStatus;
  freeItem = Place(freeData, itemFreePlaceholder.get());
  premiumItem = Place(premiumData, itemPremiumPlaceholder.get());
  // An id of 0 means there is no second premium prize, and a silent one is left out of the preview
  // too.
  const bool second = row->premiumPrize2Id != 0 && !row->premiumPrize2IsSilent;
  // Spacing and placeholder are set in both cases because the popup can be opened again: after a
  // rank with two prizes, a rank with one would otherwise keep the -80 spacing.
  if (horizontalLayout) horizontalLayout->SetSpacing(second ? -80.0f : 0.0f);
  if (itemPremium2Placeholder) itemPremium2Placeholder->gameObject()->SetActive(second);
  if (second) {
    premium2Data =
        factory.CreateSeasonItemData(row->premiumPrize2Id, row->premiumPrize2Amount, PT::PREMIUM2, reached, nullptr);
    premium2Data.itemStatus = premiumStatus;
    premium2Item = Place(premium2Data, itemPremium2Placeholder.get());
  }
  UIDynamic::UIDynamicPopup::Show();
}

void UISeasonSkipRankPopup::ClearItems() {
  if (listening_) {
    if (SM* season = SM::Get()) season->OnSeasonStatusChanged.Unsubscribe(statusToken_);
    listening_ = false;
  }
  UISeasonItemPool* views = pool.get();
  // Emptying the Ref at the end is what makes a second call do nothing. An empty item returns
  // before its data is read, so stale premium2Data does no harm when the rank has no second prize.
  auto give = [views](engine::Ref<UISeasonItemBase>& item, const UISeasonItemData& data) {
    if (!item) return;
    if (views != nullptr && views->PoolOf(data.itemType) != nullptr) {
      views->AddSeasonItem(data.itemType, item.get());
    } else {
      // The page dropped its pools first (it leaves at once when the season
      // ends, this popup after its exit): no pool takes the view back, and
      // left here it would show beside the next opening's views.
      engine::Object::Destroy(item->gameObject());
    }
    item = nullptr;
  };
  give(freeItem, freeData);
  give(premiumItem, premiumData);
  give(premium2Item, premium2Data);
}

void UISeasonSkipRankPopup::Signal_OnConfirmRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  SeasonSounds::Play("click");
  const PlayerData* player = PlayerData::Instance();
  SM* season = SM::Get();
  // The price compared is the one stored by Show, the same number the player sees. A missing
  // player or season takes the refusal path below.
  if (player != nullptr && season != nullptr && player->CanAfford(PlayerData::CurrencyType::HardCurrency, cost)) {
    SeasonSounds::Play("menu_stats_upgrade_ready");
    season->SkipRankRequest();
    HideSkipPopup(this, true);
    return;
  }
  HideSkipPopup(this, false);
  if (UIManager::ActivePageName() == "UISeasonMenu")
    if (UISeasonMenu* page = UISeasonMenu::Instance()) page->OnCannotAffordSkipRank();
  // The refused popup closes without animation, so the views are returned here and not left to
  // OnExitAnimationEnded.
  ClearItems();
}

void UISeasonSkipRankPopup::OnSeasonStatusChanged() {
  const SM* season = SM::Get();
  // Other status changes leave the popup open; only an inactive season closes it.
  if (season != nullptr && season->State == SM::SeasonState::INACTIVE) HideSkipPopup(this, true);
}

void UISeasonSkipRankPopup::OnExitAnimationEnded() {
  ClearItems();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

// Covers a popup that is switched off before its exit animation has ended.
void UISeasonSkipRankPopup::OnDisable() { ClearItems(); }
