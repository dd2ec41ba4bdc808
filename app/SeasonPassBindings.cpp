/*
 * Connects the season pass manager to the network, match, lobby, bag and shop code by filling
 * their static hooks with lambdas, so those areas need not call each other directly. Server
 * answers and session steps flow into the manager, while its own hooks lead out to pages and
 * popups. Each lambda looks up its target when it runs, so binding may come before the manager or
 * the pages exist.
 */
#include "app/SeasonPassBindings.h"

#include "app/Subsystems.h"
#include "engine/GameObject.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIIngamePage.h"
#include "net/FeatureServices.h"
#include "net/SeasonPassServices.h"
#include "net/ServerConnectionServices.h"
#include "rewards/BoostsHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/UISeasonMainButton.h"
#include "seasonpass/UISeasonMenu.h"
#include "seasonpass/UISeasonPassPopup.h"
#include "economy/ZeviveDoVari.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;
using SP = CorvellSeasonPassManager;

// Runs f on the current manager. With no manager the call is dropped, not queued, so an answer
// that arrives then is lost to the season.
template <class F>
void WithManager(F&& f) {
  if (SP* manager = SP::Get()) f(*manager);
}

}  // namespace

void BindSeasonPass(UnwiredList& /*waiting*/) {
  // Must stay a reference: assigning to a copy would leave the service's own hooks unset.
  net::SeasonPassServices::Hooks& traffic = net::SeasonPassServices::hooks();
  traffic.statusAnswer = [](const protocol::season_pass_response& answer) {
    WithManager([&](SP& m) { m.ReceiveSeasonStatusRequestResponse(answer); });
  };
  traffic.prizeAnswer = [](const protocol::season_pass_prize_response& answer) {
    WithManager([&](SP& m) { m.ReceiveClaimPrizeResponse(answer); });
  };
  traffic.seasonState = [](const protocol::season_state& state) {
    WithManager([&](SP& m) { m.ReceiveSeasonState(state); });
  };
  traffic.skipRankAnswer = [](const protocol::skip_rank_response& answer) {
    WithManager([&](SP& m) { m.ReceiveSkipRankResponse(answer); });
  };
  // Points count while the season runs and ranks are left to climb.
  traffic.seasonPoints = [](int32_t delta) {
    WithManager([&](SP& m) {
      const RYSeasonPass::RankTable* ranks = m.Ranks();
      // Rank equal to the table's size means the last rank is done: with 5 ranks, rank 4 still
      // takes points and rank 5 does not. The null test has to stand before size().
      if (m.State != SP::SeasonState::ACTIVE || ranks == nullptr ||
          m.ActualProgressionData.rank >= static_cast<int32_t>(ranks->size()))
        return;
      m.OnSeasonPoints(delta);
    });
  };

  S::OnSession(net::SessionArea::SeasonPass) = [](const net::SessionStep& step) {
    // Other steps of this session area are ignored.
    if (step.step == 91) WithManager([&](SP& m) { m.OnSessionStateReceived(step.userChanged); });
  };
  UIIngamePage::hooks().seasonPassOnStartMatch = [] { WithManager([](SP& m) { m.OnStartMatch(); }); };
  net::FeatureServices::bagAccelerationActive = [] {
    const SP* manager = SP::Get();
    const BoostsHandler* boosts = BoostsHandler::Instance();
    // Stricter than seasonPassRunning below: an EXTENDED season does not count for the boost.
    return manager != nullptr && manager->State == SP::SeasonState::ACTIVE && boosts != nullptr &&
           boosts->HasBoostActive(BoostsHandler::Boosts::BagAcceleration);
  };

  // The logo makes room for the button, with the page's fade when asked.
  UISeasonMainButton::hooks().mainPageLogo = [](bool shown, bool animate) {
    UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
    if (page == nullptr) return;
    if (animate) {
      page->LogoImageAnimate(shown);
    } else {
      page->ActivateLogo(shown);
    }
  };

  // A currency claim confirmed while the season page is in front flies its icons there.
  SP::hooks().seasonPageCollect = [](bool cash) {
    // The page's instance may exist while another page is in front, so the active name is tested
    // first.
    if (UIManager::ActivePageName() != "UISeasonMenu") return;
    if (UISeasonMenu* page = UISeasonMenu::Instance()) page->OnClaimPrizeStartCollect(cash);
  };

  // A bag won on the season page returns there while the season runs.
  UIOpenBagPage::hooks().seasonPassRunning = [] {
    const SP* manager = SP::Get();
    return manager != nullptr && (manager->State == SP::SeasonState::ACTIVE || manager->State == SP::SeasonState::EXTENDED);
  };
  SP::hooks().showPassOffer = [] {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ShowElement("UISeasonPassIncentivizerPopup");
  };
  SP::hooks().showCongratulations = [] {
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup("UISeasonCongratulationsPopup");
  };

  SP::hooks().openClaimedBag = [](const TimedBagReward& reward) {
    // These are static fields, so the bag and its origin are handed over without needing a page
    // instance, and they stay set until something changes them.
    UIOpenBagPage::FromSeasonPass = true;
    UIOpenBagPage::PreOpenedBagReward = reward;
    UIOpenBagPage::SetOpenSingleBagMode();
  };
  UISeasonPassPopup::hooks().purchase = [](const std::string& productId) {
    // Only starts the purchase: nothing is returned to the popup here, and without a shop instance
    // the request is dropped.
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->PurchaseProduct(productId);
  };
}

}  // namespace freekick::app
