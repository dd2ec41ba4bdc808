/*
 * Connects the shop, the piggy bank, the promotions and the lobby footer by filling hook slots
 * with lambdas, so that an event in one reaches the others. BindShopOffers runs the binders; after
 * that, control returns here when a hook fires. The lambdas look their targets up at call time and
 * meet a missing one with a default answer, an early return or a logged error. Most slots are
 * simply overwritten, but the refused-video slot wraps the handler it finds, so that handler must
 * be bound first.
 */
#include "app/ShopOffersBindings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "rewards/bags/UIOpenPiggyPage.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/piggy/DynamicPiggyBankFullPopup.h"
#include "economy/piggy/UIPiggyBankBagPageProgress.h"
#include "economy/piggy/UIPiggyBankUnlockPopup.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "economy/shop/UIShopOfferSection.h"
#include "engine/Debug.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "net/FeatureServices.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraStoreChanges.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "protocol/prizes.pb.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

void BindPom() {
  F::pomPrizesReceived = [](const std::vector<protocol::item_won>& items) {
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPrizesReceived(items);
  };
  UIShopScrollerPage::hooks().pomPromoActive = [] {
    const ReroraPom* pom = ReroraPom::Instance();
    return pom != nullptr && pom->ExistsActivePromo();
  };
  // The POM prize's picker lets as many cards be picked as the prize bag holds.
  UIRewardPickerPage::hooks().numCardsForPrize = [] {
    const ReroraPom* pom = ReroraPom::Instance();
    // Without a running promotion the picker falls back to 1 card; a promotion with numCards of 3
    // allows 3. ExistsActivePromo() has to be tested first, because activePromo() is dereferenced
    // straight after it.
    return pom != nullptr && pom->ExistsActivePromo() ? pom->activePromo()->numCards : 1;
  };
}

void BindPiggyPage() {
  CorvellPiggyBankManager::hooks().openPiggyPage = [](const std::vector<BagsProduct>& items) {
    UIManager* pages = UIManager::Instance();
    // Opened from the shop: the shop closes, and back returns to it. Set for
    // each opening: one left some other way than back leaves it set.
    const UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    // Read before the pop below, since afterwards the shop is no longer in front. The flag can be
    // true only when pages was found, which is why PopPopup needs no null check.
    UIOpenPiggyPage::FromShop = front != nullptr && front->gameObject()->name() == "ShopScrollerPage";
    if (UIOpenPiggyPage::FromShop) pages->PopPopup();
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(UIOpenPiggyPage::kPageName, false);
    UIManager::GoToPage(UIOpenPiggyPage::kPageName);
    UIOpenPiggyPage* page = UIOpenPiggyPage::Instance();
    // The page is looked up after GoToPage, and a missing one ends the hook here, before
    // ReceiveItems.
    if (page == nullptr) {
      engine::Debug::LogError("[ShopOffers] the interface has no OpenPiggyPage; the rewards are in the inventory");
      return;
    }
    // Must precede the log line, which reads the totals the page holds once it has the items. The
    // journey test matches that line's exact wording.
    page->ReceiveItems(items);
    engine::Debug::Log("[journey] piggy bank opened: " + std::to_string(page->ShownCoins()) + " coins, " +
                       std::to_string(page->ShownCash()) + " cash, " + std::to_string(page->equipTokensCount) + " cards");
  };
}

using Badge = UIPromoSmallBadgeStateManager;

// A question to the badges; no when the footer has none.
template <class F>
auto AskBadge(F&& f) {
  Badge* badge = Badge::Instance();
  // The braces value-initialise whatever type the question returns: false for a bool, 0 for a
  // count. decltype does not evaluate its operand, so a null badge is not dereferenced there.
  return badge != nullptr ? f(*badge) : decltype(f(*badge)){};
}

// Null stands for both a missing manager and a manager whose Footer is unset, so callers need one
// check. The pointer is borrowed.
FooterBar* Footer() {
  FooterManager* footer = FooterManager::Instance();
  return footer != nullptr ? footer->Footer.get() : nullptr;
}

void BindPromoBadges(UnwiredList& /*waiting*/) {
  auto& b = Badge::hooks();
  // Counts the active offers except those the badge marks as no new deal: three ids with one
  // marked give 2. Without a badge nothing can be excluded and the answer is 3.
  b.totalActiveAndWithBubbleOffers = [] {
    int32_t count = 0;
    const Badge* badge = Badge::Instance();
    for (const std::string& id : ReroraPromoManager::GetActiveOffersIds())
      if (badge == nullptr || !badge->IsNoNewDealPromo(id)) ++count;
    return count;
  };
  b.balloonHideAll = [] {
    if (FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current()) balloon->HideAll();
  };
  b.balloonUpdatingFeedbacks = [] {
    if (FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current()) balloon->OnUpdatingFeedbacks();
  };
  b.balloonChangeLanguage = [] {
    if (FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current()) balloon->OnChangeLanguage();
  };
  b.openShopPromo = [] {
    if (FooterBar* footer = Footer()) footer->Signal_OnShopButtonReleasePromo();
  };
  b.openShopOfficialKit = [](int32_t kitId) {
    if (FooterBar* footer = Footer()) footer->Signal_OnShopButtonReleaseOfficialKit(kitId);
  };

  FooterManager::hooks().refreshPromoBadges = [](bool isConnected) {
    if (Badge* badge = Badge::Instance()) badge->RefreshUI(isConnected);
  };
  // The bubbles choose where the shop opens: the POM, the common promotions, or the new kit.
  FooterManager::hooks().promoShopSection = []() -> std::optional<std::string> {
    const Badge* badge = Badge::Instance();
    if (badge == nullptr) return std::nullopt;
    std::optional<std::string> section;
    if (badge->IsBubbleNewDealVisible()) {
      const ReroraPom* pom = ReroraPom::Instance();
      // A reference to the slot itself, tested for being bound before it is called. It is read at
      // each call, so its binder may run after this one.
      const auto& common = UIShopScrollerPage::hooks().activeCommonPromos;
      if (pom != nullptr && (pom->ExistsActivePromo() || pom->ShouldShowExtraBadgeForPendingRequest()))
        section = "Pom";
      else if (common && common() > 0)
        section = "Promo";
      else if (const ReroraStoreChanges* changes = ReroraStoreChanges::Instance();
               changes != nullptr && !changes->GetPromoIdsWithStoreChangesForOfficialKits().empty())
        section = "Kits";
    }
    // Checked last so that it overrides the choice above: with both bubbles visible and a POM
    // running, section goes from Pom to Kits. With neither bubble visible it stays empty and names
    // no section.
    if (badge->IsBubbleNewKitVisible()) section = "Kits";
    return section;
  };
  FooterBarBalloonRewards::hooks().newDealOrNewKitBalloonIsActive = [] {
    return AskBadge([](Badge& badge) { return badge.NewDealOrNewKitBalloonIsActive(); });
  };
  FooterBarBalloonRewards::hooks().numActivePromotions = [] {
    return AskBadge([](Badge& badge) { return badge.NumActivePromotions(); });
  };
  UICurrencyBar::hooks().hideNotification = [] {
    if (FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current()) balloon->HideExclamationPoint();
  };
  UIShopOfferSection::hooks().onShopEnter = [] {
    if (Badge* badge = Badge::Instance()) badge->OnShopEnter();
  };
  auto& f = ReroraAnalytics::EventsData::facts();
  // These facts are functions, not stored values, so analytics gets the badge's state at the
  // moment it asks.
  f.newDealBubbleVisible = [] { return AskBadge([](Badge& badge) { return badge.IsBubbleNewDealVisible(); }); };
  f.redNotificationVisible = [] { return AskBadge([](Badge& badge) { return badge.IsRedNotificationVisible(); }); };
}

void BindPiggyPopups() {
  CorvellPiggyBankManager::hooks().enqueueNotice = [](const CorvellPiggyBankManager::ProgressNotice& n) {
    if (auto* notices = ReroraNotification::NotificationsManager::Instance())
      notices->EnqueueNotification(std::make_shared<ReroraNotification::PiggyBankProgressNotifData>(
          n.level, static_cast<int32_t>(n.prevProgress), static_cast<int32_t>(n.currProgress),
          static_cast<int32_t>(n.totalProgress)));
  };
  UIMainPage::hooks().showPiggyBankUnlock = [] {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIPiggyBankUnlockPopup>();
  };
  DynamicPiggyBankFullPopup::hooks().appeared = [](int32_t level) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnPiggyBankPopupAppeared(level);
  };
}

// A refused targeted-advert video closed: the shop's free reward will not
// come. The extra-life popup's part is bound before this one and kept.
void BindRefusedVideo() {
  auto& refused = UITargetAdsNegativeFeedbackPanel::refusedVideoClosed;
  // The capture copies the old handler before the assignment replaces it, which is what keeps the
  // chain intact. Binding twice would nest this lambda in itself and report the refusal to the
  // section twice.
  refused = [earlier = refused] {
    if (earlier) earlier();
    const UIShopScrollerPage* shop = engine::FindObjectOfType<UIShopScrollerPage>();
    // The earlier handler has already run by now, so returning here skips just the shop's part.
    if (shop == nullptr || !shop->gameObject()->activeInHierarchy()) return;
    UIShopDailyOffersSection* section = shop->GetComponentInChildren<UIShopDailyOffersSection>(false);
    if (section != nullptr) section->OnFreeRewardResponse(false);
  };
}

}  // namespace

void BindShopOffers(UnwiredList& waiting) {
  BindRefusedVideo();
  BindPom();
  BindPiggyPage();
  BindPiggyPopups();
  BindPromoBadges(waiting);
}

}  // namespace freekick::app
