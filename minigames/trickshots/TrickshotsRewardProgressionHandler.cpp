/*
 * Keeps the player's place on the trickshots reward track and settles the claims for its prizes.
 * LazyParseRewards fills the rows and has to run before a server status arrives, because the rank
 * and the status of each row are worked out by walking those rows. A status replaces the points
 * and claimed prizes, then recomputes both and tells the listeners. A claim waits in claimsWaiting
 * until its answer comes; the answer records the prize, opens the popup when there is something to
 * show, and then fires the claim event. The popup's callbacks run later and look up the manager,
 * panel and page afresh.
 */
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/Scheduler.h"
#include "core/qrt/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/Debug.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "net/RequestLedger.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using Status = RYSeasonPass::SeasonManager::ItemDataStatus;

// ReceiveClaimPrizeResponse stamps the coin and cash ids on a prize, and OnCollectRelease compares
// against the same two to decide on the currency bar.
constexpr int32_t kCoinsProduct = 8000, kCashProduct = 8001, kPremiumLuckyShot = 99991;
// The flow is opened and closed by this name, so both calls must use the same text.
constexpr const char* kCollectFlow = "CollectPrize";

}  // namespace

// Parses anew on each call. The old rows go first, so a missing configuration or sheet leaves an
// empty track. Rows keep the sheet's order, and EvaluateRank needs that order to have rising
// thresholds. The rank and the row statuses are not refreshed here; they follow with the next
// server status.
void TrickshotsRewardProgressionHandler::LazyParseRewards(const std::string& rewardId) {
  trickshotRewardsByRank.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ConfigList* rows = config != nullptr ? config->GetSheetData(SHEET_REWARDS_CONFIGURATION) : nullptr;
  if (rows == nullptr) return;
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) continue;
    if (config->ExtractStringFromDictionary("rewardId", *row, "") != rewardId) continue;
    TrickshotReward reward;
    reward.rewardId = rewardId;
    reward.rank = config->ExtractIntFromDictionary("rank", *row, 0);
    reward.points = config->ExtractIntFromDictionary("points", *row, 0);
    reward.freePrizeId = config->ExtractIntFromDictionary("freePrize", *row, 0);
    reward.freePrizeAmount = config->ExtractIntFromDictionary("freePrizeAmount", *row, 0);
    reward.isMaxRank = config->ExtractBoolFromDictionary("isMaxRank", *row, false);
    // A later row of the same rank replaces the earlier in its place.
    auto same = std::find_if(trickshotRewardsByRank.begin(), trickshotRewardsByRank.end(),
                             [&](const auto& r) { return r.first == reward.rank; });
    // Overwriting in place keeps one row per rank and leaves the walking order untouched.
    if (same != trickshotRewardsByRank.end())
      same->second = reward;
    else
      trickshotRewardsByRank.emplace_back(reward.rank, reward);
  }
}

void TrickshotsRewardProgressionHandler::OnTricksRankStatusReceived(const protocol::streetsoccer_reward_track_state* state,
                                                                     bool success) {
  // A failed or missing status keeps the last known state, and no listener is called.
  if (!success || state == nullptr) return;
  totalPoints = static_cast<int32_t>(static_cast<uint32_t>(state->points()));
  std::vector<ClaimedPrize> claimed;
  // Whatever is not marked Free is stored as PREMIUM, so it does not make the free prize of that
  // rank count as claimed.
  for (const protocol::streetsoccer_reward_track_prize& prize : state->claimed_prizes())
    claimed.push_back({static_cast<int32_t>(prize.rank()),
                       prize.type() == protocol::streetsoccer_reward_track_prize::Free ? PrizeType::FREE : PrizeType::PREMIUM});
  // The server's list replaces the local one whole, including prizes recorded here since the last
  // status.
  claimedPrizes = std::move(claimed);
  // The order matters: the row statuses are computed from currentRank, and the listeners read
  // those statuses, so the event comes last.
  EvaluateRank();
  GenerateRowsItemDataState();
  OnTricksRanksStatusChanged.Invoke();
}

// The rank is that of the first row whose threshold lies above the points. With thresholds 100,
// 300 and 600, 150 points give rank 2, and exactly 300 give rank 3. At 600 the flagged last row
// gives rank 4, one past the track, which is what makes its own prize claimable. An empty track
// leaves the rank as it was.
void TrickshotsRewardProgressionHandler::EvaluateRank() {
  for (const auto& [rank, row] : trickshotRewardsByRank) {
    if (row.points > totalPoints) {
      userRank = rank;
      break;
    }
    if (row.isMaxRank) {
      userRank = rank + 1;
      break;
    }
  }
  currentRank = userRank;
}

// Rebuilds the stored statuses from scratch, so it must run after each change to currentRank or
// claimedPrizes. The second status is fixed at LOCKED; only the free prize follows the player's
// progress.
void TrickshotsRewardProgressionHandler::GenerateRowsItemDataState() {
  rowsItemDataState.clear();
  for (const auto& [rank, row] : trickshotRewardsByRank)
    rowsItemDataState[rank] = RowItemDataState{GetItemStatus(rank, PrizeType::FREE), Status::LOCKED};
}

bool TrickshotsRewardProgressionHandler::IsPrizeAlreadyClaimed(int32_t rank, PrizeType type) const {
  // Before the first status or granted claim there is no list at all, which counts as nothing
  // claimed.
  if (!claimedPrizes) return false;
  return std::find(claimedPrizes->begin(), claimedPrizes->end(), ClaimedPrize{rank, type}) != claimedPrizes->end();
}

bool TrickshotsRewardProgressionHandler::IsPrizeClaimable(int32_t rank, PrizeType type, int32_t user) const {
  // The comparison is strict because a player at rank 2 is still working through row 2; its prize
  // is due once the rank is 3.
  return rank < user && !IsPrizeAlreadyClaimed(rank, type);
}

Status TrickshotsRewardProgressionHandler::GetItemStatus(int32_t rank, PrizeType type) const {
  // The claimed check has to come first, since a claimed rank also lies below currentRank and
  // would otherwise read as claimable.
  if (IsPrizeAlreadyClaimed(rank, type)) return Status::CLAIMED;
  return rank < currentRank ? Status::CLAIMABLE : Status::LOCKED;
}

// Reads the stored map rather than computing the status. A rank without a row is LOCKED.
Status TrickshotsRewardProgressionHandler::GetFreePrizeStatus(int32_t rank) const {
  auto found = rowsItemDataState.find(rank);
  return found == rowsItemDataState.end() ? Status::LOCKED : found->second.freeStatus;
}

std::vector<int32_t> TrickshotsRewardProgressionHandler::GetClaimablePrizesRanks() const {
  std::vector<int32_t> ranks;
  for (const auto& [rank, row] : trickshotRewardsByRank)
    if (GetFreePrizeStatus(rank) == Status::CLAIMABLE) ranks.push_back(rank);
  return ranks;
}

// The pointer leads into the vector of rows, so it must not be kept across a call that parses the
// rows again.
const TrickshotsRewardProgressionHandler::TrickshotReward* TrickshotsRewardProgressionHandler::GetProgressionDataByRank(
    int32_t rank) const {
  for (const auto& [r, row] : trickshotRewardsByRank)
    if (r == rank) return &row;
  return nullptr;
}

// Complete means the current rank has no row and the one below it is the flagged last row. With
// three rows that is rank 4. The last prize may still be waiting to be claimed.
bool TrickshotsRewardProgressionHandler::IsTricksRankCompleted() const {
  if (GetProgressionDataByRank(currentRank) != nullptr) return false;
  const TrickshotReward* last = GetProgressionDataByRank(currentRank - 1);
  if (last == nullptr || !last->isMaxRank) return false;
  const Status status = GetFreePrizeStatus(last->rank);
  return status == Status::CLAIMED || status == Status::CLAIMABLE;
}

// Returns the threshold itself, not the points still missing: with 150 points and a next threshold
// of 300 the result is 300. A complete track gives its last threshold, and -1 stands for no row.
int32_t TrickshotsRewardProgressionHandler::GetPointsToNextRank() const {
  if (trickshotRewardsByRank.empty()) return -1;
  const TrickshotReward* row = GetProgressionDataByRank(IsTricksRankCompleted() ? currentRank - 1 : currentRank);
  return row != nullptr ? row->points : -1;
}

// Gives a flat 500 until the track is complete, and from then on the last row's threshold, such as
// 600.
int32_t TrickshotsRewardProgressionHandler::GetMaxNumberOfStars() const {
  if (!IsTricksRankCompleted()) return 500;
  const TrickshotReward* row = GetProgressionDataByRank(currentRank - 1);
  return row != nullptr ? row->points : 500;
}

void TrickshotsRewardProgressionHandler::OnClaimPrizeRequest(int32_t rank, std::string answerKey) {
  // Claims stay in the order they were sent. The answer's handling relies on this when it drops
  // the entries ahead of the one it matches.
  claimsWaiting.push_back({rank, std::move(answerKey)});
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
}

void TrickshotsRewardProgressionHandler::ReceiveClaimPrizeResponse(
    const protocol::streetsoccer_reward_track_prize_response& answer) {
  using Answer = protocol::streetsoccer_reward_track_prize_response;
  const bool success = answer.status() == Answer::Success;
  std::optional<ClaimedPrize> recorded;
  std::optional<protocol::user_info_update> update;
  const std::string answerKey = net::RequestLedger::KeyOfAnswer("trickshots");
  // The claim this answers: the one sent as the request it answers. Claims
  // ahead of it were never answered (their connection died), so they go.
  auto own = std::find_if(claimsWaiting.begin(), claimsWaiting.end(),
                          [&](const WaitingClaim& claim) { return claim.answerKey == answerKey; });
  // With no claim under the answer's key, the oldest claim queued without a key takes the answer.
  if (own == claimsWaiting.end())
    own = std::find_if(claimsWaiting.begin(), claimsWaiting.end(),
                       [](const WaitingClaim& claim) { return claim.answerKey.empty(); });
  if (own == claimsWaiting.end()) {
    // A repeat of an answered claim, or one never sent: the server paid the claim it answered first.
    engine::Debug::LogWarning("[Trickshots] a claim answer with no claim waiting; nothing paid");
    return;
  }
  // The rank is copied out because the erase below invalidates the iterator.
  const int32_t rank = own->rank;
  if (own != claimsWaiting.begin())
    engine::Debug::LogWarning("[Trickshots] " + std::to_string(own - claimsWaiting.begin()) +
                              " claim(s) of a closed connection never answered; dropped");
  // Taken off at once: a listener below may already claim the next rank.
  claimsWaiting.erase(claimsWaiting.begin(), own + 1);
  const TrickshotReward* row = GetProgressionDataByRank(rank);
  if (success) {
    if (answer.prizes_size() > 0) {
      // A copy of the first prize, since the product id is rewritten below for cash and coins; the
      // popup and OnCollectRelease recognise them by that id.
      update = answer.prizes(0);
      if (update->type() == protocol::user_info_update::Cash) update->set_product_id(kCashProduct);
      if (update->type() == protocol::user_info_update::Coins) update->set_product_id(kCoinsProduct);
    } else {
      engine::Debug::LogWarning("[Trickshots] a granted claim without its prize; nothing to show");
    }
    if (rank != -1 && row != nullptr) {
      // Recording the claim here turns the rank CLAIMED at once, without waiting for the next
      // server status.
      if (!claimedPrizes) claimedPrizes.emplace();
      recorded = ClaimedPrize{rank, PrizeType::FREE};
      claimedPrizes->push_back(*recorded);
      GenerateRowsItemDataState();
    }
  }
  const std::vector<protocol::item_won> items(answer.items_won().begin(), answer.items_won().end());
  // A grant that came without a prize is passed on as no success, so no popup opens, though the
  // rank has been recorded above.
  OnClaimPrizeResponse(success && update.has_value(), update ? &*update : nullptr, items,
                       net::RequestLedger::KeyOfAnswer("trickshots"));
  // Fired for failures too, with an empty value, so a listener can go on to the next claim. The
  // statuses are already rebuilt by now.
  OnTricksPrizeClaimed.Invoke(recorded);
  // Only a granted (or earlier granted) max-rank prize ends the track; a failed
  // claim must not hide the mode.
  if (row != nullptr && row->isMaxRank &&
      (answer.status() == Answer::Success || answer.status() == Answer::AlreadyClaimed))
    manager_.OnLastPrizeClaimed(row->rank);
}

void TrickshotsRewardProgressionHandler::OnClaimPrizeResponse(bool success, const protocol::user_info_update* update,
                                                             const std::vector<protocol::item_won>& itemsWon,
                                                             const std::string& key) {
  if (success && update != nullptr) {
    // The popup is a sub-flow of the state it opens over; closing it returns there.
    if (auto* states = StateManagement::AppStateManager::Get()) {
      states->OpenParenthesis(std::string(kCollectFlow), false);
      states->ChangeMinorState(std::string("CollectPopup"));
    }
    std::optional<TimedBagReward> bag;
    // Has to run before the popup is fed, because it receives bag to fill in and the callback
    // below copies both kind and bag.
    const GenericPrizeHandler::PrizeType kind = GenericPrizeHandler::HandlePrizes(*update, &itemsWon, bag, {"trickshots", key});
    const int32_t productId = update->product_id();
    const int32_t quantity = static_cast<int32_t>(update->delta_amount());
    UIGenericPrizePopup::FeedData(
        productId, LocalizationManager::Localized("trickshot_prize_popup_title"), LocalizationManager::Localized("trickshot_prize_popup_descr"),
        GetPopupDescription(static_cast<int32_t>(update->type()), productId, quantity),
        [kind, bag] {
          // The sub-flow is closed before anything else, so a bag's page change below starts from
          // the state the popup was opened over.
          if (auto* states = StateManagement::AppStateManager::Get()) states->CloseParenthesis(std::string(kCollectFlow));
          // The enter panel carries its bar on to the next rank.
          if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
            if (auto* panel = dynamic->GetElement<UITrickshotsEnterPanel>(UITrickshotsEnterPanel::kElementName))
              panel->OnPrizeCollected();
          if (kind != GenericPrizeHandler::PrizeType::bag || !bag) return;
          // The bag opens on its own page; the mode comes back when that page is left.
          UIOpenBagPage::FromTrickshotReward = true;
          UIOpenBagPage::SetOpenSingleBagMode();
          UIOpenBagPage::PreOpenedBagReward = *bag;
          if (TrickshotsManager::hooks().hideEnterPanel) TrickshotsManager::hooks().hideEnterPanel();
          if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->QuitTrickshots(false, true);
          UIManager::GoToPage("OpenBagPage");
          if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
        },
        [](float wait, int32_t itemId) {
          // Captures nothing and finds the manager when it is called, so a manager that is gone by
          // then is simply skipped.
          if (TrickshotsManager* tricks = TrickshotsManager::Instance())
            tricks->RewardProgressionHandler().OnCollectRelease(wait, itemId);
        },
        quantity);
    // Shown after FeedData, so the popup opens with its texts, quantity and callbacks in place.
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
      dynamic->Show<UIGenericPrizePopup>();
  }
  // Both fields are set for each answer that reaches this point, shown or not; the first tells
  // whether there was a prize to show.
  claimPrizeSuccess = success;
  claimPrizeResponseArrived = true;
}

// The one wait times both delayed steps: the currency bar, which appears for coins and cash alone,
// and the popup, which is hidden for every product.
void TrickshotsRewardProgressionHandler::OnCollectRelease(float wait, int32_t itemId) {
  if (itemId == kCoinsProduct || itemId == kCashProduct) {
    if (UITrickshotsIngamePage* page = manager_.IngamePage()) {
      page->ShowCurrencyBar();
      // The page may be gone when the delay ends, so the manager and the page are looked up again
      // instead of captured.
      Scheduler::Add([] {
        if (TrickshotsManager* tricks = TrickshotsManager::Instance())
          if (UITrickshotsIngamePage* p = tricks->IngamePage()) p->HideCurrencyBar();
      }, wait);
    }
  }
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(true);
  Scheduler::Add([] {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
      dynamic->Hide<UIGenericPrizePopup>(true);
  }, wait);
}

std::string TrickshotsRewardProgressionHandler::GetPopupDescription(int32_t updateType, int32_t productId,
                                                                  int32_t quantity) const {
  if (productId == kPremiumLuckyShot) return LocalizationManager::Localized("lucky_shot");
  if (productId == TrickshotsManager::ticketId) {
    std::string text = LocalizationManager::Localized("street_label_ticketprize_collect");
    const std::string number = std::to_string(quantity);
    // The search resumes behind the inserted number, so each sign is replaced once and the loop
    // ends. With a quantity of 12, "$ of $" becomes "12 of 12".
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + number.size()))
      text.replace(at, 1, number);
    return text;
  }
  // The bag check outranks the update type: a bag product reads "x3" even when the update is typed
  // as cash or coins.
  const bool bag = PlayerData::ProductIsBag(productId);
  if (!bag && (updateType == protocol::user_info_update::Cash || updateType == protocol::user_info_update::Coins))
    return QRT::Core::StringUtils::FormatGroupSeparator(quantity);
  if (!bag) return LocalizationManager::Localized("street_label_item_collect");
  return "x" + std::to_string(quantity);
}
