/*
 * Keeps the career's rank track: a table of ranks read from the configuration, the server's status
 * with stars and claimed prizes, and a prize state for each row worked out from the two. A status
 * or a new star count runs EvaluateRank first and refreshes the row states after it, because the
 * states depend on the user's rank; listeners are told last. A claim remembers its rank until the
 * answer arrives, and the answer marks the row and pays the prize. The table has to be loaded
 * before a status for the rows to be filled.
 */
#include "career/core/CareerRanksHandler.h"

#include <algorithm>
#include <limits>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "controller/GameManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "net/RequestLedger.h"
#include "protocol/req.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

namespace {

using Status = CareerRanksHandler::ItemDataStatus;

}  // namespace

CareerRanksHandler::Hooks& CareerRanksHandler::hooks() {
  static Hooks h;
  // The static bool makes the registration run once, on the first call. An engine reset then
  // empties the hooks, so callbacks do not outlive the session that set them.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

// The start of a claim and its timeout check both read this clock, so a hook that replaces it has
// to serve both.
double CareerRanksHandler::Now() const {
  return hooks().now ? hooks().now() : static_cast<double>(engine::Time::realtimeSinceStartup());
}

// ---- the rank table ----

void CareerRanksHandler::OnConfigFileReady() {
  // Cleared before the configuration is looked up, so a missing sheet leaves an empty table and
  // not the previous one.
  careerProgressionDataByRank.clear();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const ConfigList* rows = config != nullptr ? config->GetSheetData(CONFIGURATION_SHEET_NAME) : nullptr;
  if (rows == nullptr) return;
  const int32_t version = config->ClientVersionId();
  std::vector<CareerProgressionData> table;
  config_sheets::ForEachRow(CONFIGURATION_SHEET_NAME, *rows, [&](const ConfigRow& row) {
    const int32_t min = config->ExtractIntFromDictionary("minClientVersion", row, -1);
    const int32_t max = config->ExtractIntFromDictionary("maxClientVersion", row, -1);
    // A bound of -1 is open and the others are inclusive. With min 10 and max -1, version 10 keeps
    // the row and version 9 skips it.
    if ((version < min && min != -1) || (version > max && max != -1)) return;
    CareerProgressionData data;
    data.rank = config->ExtractIntFromDictionary("rank", row, 0);
    data.requiredStars = config->ExtractIntFromDictionary("points", row, 0);
    data.freePrizeAmount = config->ExtractIntFromDictionary("freeAmount", row, 0);
    data.freePrizeId = config->ExtractIntFromDictionary("freePrize", row, 0);
    data.freePrizeExclusiveTag = config->ExtractStringFromDictionary("freePrizeExclusive", row, "");
    data.premiumPrizeAmount = config->ExtractIntFromDictionary("premiumAmount", row, 0);
    data.premiumPrizeId = config->ExtractIntFromDictionary("premiumPrize", row, 0);
    data.premiumPrizeExclusiveTag = config->ExtractStringFromDictionary("premiumPrizeExclusive", row, "");
    data.isMaxRank = config->ExtractBoolFromDictionary("isMaxRank", row, false);
    table.push_back(std::move(data));
  });
  SetRankTable(std::move(table));
}

// Rows keep the order they come in, and EvaluateRank stops at the first one not reached, so they
// must be sorted by rising requiredStars. Ranks 1, 2, 1 end as two entries, with the third row's
// data in first place.
void CareerRanksHandler::SetRankTable(std::vector<CareerProgressionData> rows) {
  careerProgressionDataByRank.clear();
  for (CareerProgressionData& row : rows) {
    // A repeated rank replaces the data and keeps the first row's place.
    auto it = std::find_if(careerProgressionDataByRank.begin(), careerProgressionDataByRank.end(),
                           [&](const auto& entry) { return entry.first == row.rank; });
    if (it != careerProgressionDataByRank.end())
      it->second = std::move(row);
    else
      careerProgressionDataByRank.emplace_back(row.rank, std::move(row));
  }
}

// The pointer leads into the table and goes stale when the table is set again. Null means the rank
// has no row, which is normal for a user past the last rank.
const CareerRanksHandler::CareerProgressionData* CareerRanksHandler::GetProgressionDataByRank(int32_t rank) const {
  for (const auto& [r, data] : careerProgressionDataByRank)
    if (r == rank) return &data;
  return nullptr;
}

// The pointer is good until GenerateRowsItemDataState rebuilds the rows.
CareerRanksHandler::RowItemDataState* CareerRanksHandler::FindRowState(int32_t rank) {
  for (auto& [r, state] : rowsItemDataState)
    if (r == rank) return &state;
  return nullptr;
}

const CareerRanksHandler::RowItemDataState* CareerRanksHandler::FindRowState(int32_t rank) const {
  for (const auto& [r, state] : rowsItemDataState)
    if (r == rank) return &state;
  return nullptr;
}

// ---- the server's status ----

void CareerRanksHandler::RequestCareerRankStatus(bool newCareerLogic) {
  if (!newCareerLogic) return;
  // A status already held is announced again without asking the server. A refused answer drops it,
  // so the next call sends a new request.
  if (serverStatus) {
    OnCareerRanksStatusChanged.Invoke();
    return;
  }
  protocol::req request;
  request.set_type(protocol::req::CareerRewardTrackRequest);
  if (!hooks().send || !hooks().send(request)) engine::Debug::LogWarning("CareerRanksHandler: the rank status could not be asked for");
}

void CareerRanksHandler::OnCareerRankStatusReceived(const protocol::career_reward_track_response& answer) {
  if (answer.status() != protocol::career_reward_track_response::Success) {
    serverStatus.reset();
    return;
  }
  CareerRankServerData status;
  // A total past 32 bits is held at the largest one, never wrapped to a small or negative count.
  const uint64_t points = answer.state().points();
  status.totalStars = static_cast<int32_t>(std::min<uint64_t>(points, std::numeric_limits<int32_t>::max()));
  status.isPremiumUser = answer.state().premium_user();
  for (const protocol::career_reward_track_prize& prize : answer.state().claimed_prizes()) {
    // The rank is capped at the largest 32-bit value like the points, and any type other than Free
    // counts as premium.
    status.claimedPrizes.push_back(ClaimedPrize{
        static_cast<int32_t>(std::min<uint32_t>(prize.rank(), std::numeric_limits<int32_t>::max())),
        prize.type() == protocol::career_reward_track_prize::Free ? PrizeType::FREE : PrizeType::PREMIUM});
  }
  // The status must be stored first, since EvaluateRank writes the user's rank into it and the row
  // states then read that rank.
  serverStatus = std::move(status);
  EvaluateRank();
  GenerateRowsItemDataState();
  OnCareerRanksStatusChanged.Invoke();
}

// The user's rank is the first one whose stars are not yet reached. If ranks 1, 2 and 3 need 10,
// 20 and 30 stars and 3 is the maximum, 15 stars give rank 2 and 30 stars give 4, a rank without a
// row that marks the track as finished. If the loop ends without a match, the rank stays as it
// was.
void CareerRanksHandler::EvaluateRank() {
  if (!serverStatus) return;
  const int32_t stars = serverStatus->totalStars;
  for (const auto& [rank, row] : careerProgressionDataByRank) {
    if (stars < row.requiredStars) {
      serverStatus->userRank = rank;
      break;
    }
    if (row.isMaxRank) {
      serverStatus->userRank = rank + 1;
      break;
    }
  }
  currentRank = serverStatus->userRank;
}

void CareerRanksHandler::UpdateTotalStarsCount(int32_t totalStarsCount) {
  if (!serverStatus) return;
  // The argument is the new total, not an amount to add.
  serverStatus->totalStars = totalStarsCount;
  // Taken before EvaluateRank, which overwrites currentRank.
  const int32_t before = currentRank;
  EvaluateRank();
  if (currentRank > before) {
    // However many ranks the stars jump, one rank-up.
    RankUp = true;
    // Has to follow EvaluateRank, because the states are worked out from the user's new rank.
    UpdateRowsItemDataStateOnRankUp(currentRank);
    if (hooks().rankUpReport) hooks().rankUpReport(currentRank, "free", 1);
  }
  OnCareerRanksStatusChanged.Invoke();
}

// ---- prize states ----

bool CareerRanksHandler::IsPrizeAlreadyClaimed(int32_t itemRank, PrizeType type) const {
  if (!serverStatus) return false;
  const ClaimedPrize wanted{itemRank, type};
  return std::find(serverStatus->claimedPrizes.begin(), serverStatus->claimedPrizes.end(), wanted) !=
         serverStatus->claimedPrizes.end();
}

bool CareerRanksHandler::IsPrizeClaimable(int32_t itemRank, PrizeType type, int32_t userRank) const {
  // A prize opens when its rank has been passed, not when it is entered: a user at rank 4 can
  // claim ranks 1 to 3.
  if (itemRank >= userRank) return false;
  if (type == PrizeType::PREMIUM && !(serverStatus && serverStatus->isPremiumUser)) return false;
  return !IsPrizeAlreadyClaimed(itemRank, type);
}

CareerRanksHandler::ItemDataStatus CareerRanksHandler::GetItemStatus(int32_t itemRank, PrizeType type) const {
  const bool premiumUser = serverStatus && serverStatus->isPremiumUser;
  // Tested before the claimed list, so without premium a premium prize shows as LOCKED even if it
  // was claimed earlier.
  if (type == PrizeType::PREMIUM && !premiumUser) return Status::LOCKED;
  if (IsPrizeAlreadyClaimed(itemRank, type)) return Status::CLAIMED;
  // Without a status the rank counts as 0, which leaves the prizes of rank 0 and above LOCKED.
  const int32_t userRank = serverStatus ? serverStatus->userRank : 0;
  return IsPrizeClaimable(itemRank, type, userRank) ? Status::CLAIMABLE : Status::LOCKED;
}

void CareerRanksHandler::GenerateRowsItemDataState() {
  rowsItemDataState.clear();
  for (const auto& [rank, row] : careerProgressionDataByRank)
    rowsItemDataState.emplace_back(rank, RowItemDataState{GetItemStatus(rank, PrizeType::FREE), Status::LOCKED});
}

void CareerRanksHandler::UpdateRowsItemDataStateOnRankUp(int32_t rank) {
  for (auto& [r, state] : rowsItemDataState) {
    // Rows at or above the new rank are not passed yet and keep their state. Reaching rank 4
    // refreshes rows 1 to 3.
    if (r >= rank) continue;
    state.freeStatus = GetItemStatus(r, PrizeType::FREE);
    state.premiumStatus = GetItemStatus(r, PrizeType::PREMIUM);
  }
}

CareerRanksHandler::ItemDataStatus CareerRanksHandler::GetFreePrizeStatus(int32_t ofRank) const {
  const RowItemDataState* state = FindRowState(ofRank);
  return state != nullptr ? state->freeStatus : Status::LOCKED;
}

int32_t CareerRanksHandler::GetFreePrizeAmount(int32_t ofRank) const {
  const CareerProgressionData* row = GetProgressionDataByRank(ofRank);
  // -1 tells a missing rank apart from a row whose amount is 0.
  return row != nullptr ? row->freePrizeAmount : -1;
}

bool CareerRanksHandler::HasFreeClaimablePrize() const {
  return std::any_of(rowsItemDataState.begin(), rowsItemDataState.end(),
                     [](const auto& entry) { return entry.second.freeStatus == Status::CLAIMABLE; });
}

// ---- completion and thresholds ----

bool CareerRanksHandler::IsCareerRankCompleted() const {
  // Reaching the maximum puts currentRank one past the last row, so a rank that still has a row
  // means the track goes on.
  if (GetProgressionDataByRank(currentRank) != nullptr) return false;
  const CareerProgressionData* last = GetProgressionDataByRank(currentRank - 1);
  if (last == nullptr || !last->isMaxRank) return false;
  // A row state that has not been built reads as LOCKED, so the track does not count as completed
  // before the rows exist.
  const Status free = GetFreePrizeStatus(currentRank - 1);
  return free == Status::CLAIMED || free == Status::CLAIMABLE;
}

int32_t CareerRanksHandler::GetStarsToNextRank() const {
  // A missing row (no table, or a table without this rank) answers -1.
  const CareerProgressionData* row = GetProgressionDataByRank(IsCareerRankCompleted() ? currentRank - 1 : currentRank);
  return row != nullptr ? row->requiredStars : -1;
}

int32_t CareerRanksHandler::GetMaxNumberOfStars() const {
  // The fixed 500 stands until the track is completed; after that the maximum rank's own
  // requirement is given.
  if (!IsCareerRankCompleted()) return 500;
  const CareerProgressionData* row = GetProgressionDataByRank(currentRank - 1);
  return row != nullptr ? row->requiredStars : 500;
}

// ---- prize icons ----

std::shared_ptr<engine::Sprite> CareerRanksHandler::GetFreePrizeSprite(int32_t ofRank) const {
  const CareerProgressionData* row = GetProgressionDataByRank(ofRank);
  const UIData* data = UIData::Get();
  if (row == nullptr || data == nullptr) return nullptr;
  // Currency prizes always show the large pile.
  const int32_t quantity =
      row->freePrizeId == kCoinsProduct ? 25000 : (row->freePrizeId == kCashProduct ? 250 : row->freePrizeAmount);
  // Prizes other than coins and cash pass their own amount on to the picture lookup.
  return data->GetSpriteById(row->freePrizeId, quantity);
}

// Walks up to the first LOCKED row and shows the highest claimable prize before it. If ranks 0 to
// 3 are claimed, claimable, claimable and locked, the picture is that of rank 2.
std::shared_ptr<engine::Sprite> CareerRanksHandler::GetClaimablePrizeSprite() const {
  int32_t kept = 0;
  const int32_t lastIndex = static_cast<int32_t>(rowsItemDataState.size()) - 1;
  for (const auto& [rank, state] : rowsItemDataState) {
    if (state.freeStatus == Status::LOCKED || rank == lastIndex) {
      if (state.freeStatus == Status::CLAIMABLE) kept = rank;
      return GetFreePrizeSprite(kept);
    }
    if (state.freeStatus == Status::CLAIMABLE) kept = rank;
  }
  return nullptr;
}

int32_t CareerRanksHandler::GetFirstRankWithPrizeOrLast() const {
  for (const auto& [rank, state] : rowsItemDataState)
    if (state.freeStatus == Status::CLAIMABLE) return rank;
  // With nothing to claim this is the current rank, or the one below it when the user has passed
  // the last row.
  return GetProgressionDataByRank(currentRank) != nullptr ? currentRank : currentRank - 1;
}

// ---- claims ----

bool CareerRanksHandler::ClaimPending() const {
  // -1 means no claim is out. After the timeout a new claim may go, but the old rank stays
  // remembered until then, so a late answer can still be matched to it.
  return claimPrizeRankCache != -1 && Now() - claimSentAt_ < claimAnswerTimeoutSeconds;
}

bool CareerRanksHandler::ClaimPrizeRequest(int32_t prizeRank) {
  // One claim at a time: a second one would make the first answer land on its rank.
  if (ClaimPending()) {
    engine::Debug::LogWarning("CareerRanksHandler: a claim is still waiting; rank " + std::to_string(prizeRank) +
                              " is not claimed now");
    return false;
  }
  protocol::req request;
  request.set_type(protocol::req::CareerRewardTrackPrizeRequest);
  protocol::career_reward_track_prize* prize =
      request.mutable_career_reward_track_prize_request_data()->mutable_prize();
  prize->set_type(protocol::career_reward_track_prize::Free);
  // The field is unsigned: without the floor at 0, a rank of -1 would go out as 4294967295.
  prize->set_rank(static_cast<uint32_t>(std::max(prizeRank, 0)));
  prize->set_position(1);
  // Rank and time are set before sending, so an answer delivered during the send call already
  // finds them.
  claimPrizeRankCache = prizeRank;
  claimSentAt_ = Now();
  if (!hooks().send || !hooks().send(request)) {
    engine::Debug::LogWarning("CareerRanksHandler: the claim could not be sent");
    // Frees the slot at once; otherwise the next claim would have to wait for the timeout.
    claimPrizeRankCache = -1;
    return false;
  }
  return true;
}

void CareerRanksHandler::ReceiveClaimPrizeResponse(const protocol::career_reward_track_prize_response& answer) {
  const bool success = answer.status() == protocol::career_reward_track_prize_response::Success;
  // The rank is taken from the remembered claim, not from the answer. It is cleared before the
  // result is looked at, so a refusal also lets the next claim go out.
  const int32_t rank = claimPrizeRankCache;
  claimPrizeRankCache = -1;
  if (!success) {
    engine::Debug::Log("CareerRanksHandler: the claim was refused (" + std::to_string(answer.status()) + ")");
    return;
  }
  // Marking needs a remembered rank, its row and a status. The payment at the end does not depend
  // on them.
  if (rank != -1 && FindRowState(rank) != nullptr && serverStatus) {
    const ClaimedPrize claimed{rank, PrizeType::FREE};
    serverStatus->claimedPrizes.push_back(claimed);
    // Runs after the claim is added, so the row turns CLAIMED before listeners hear of it.
    GenerateRowsItemDataState();
    OnCareerPrizeClaimed.Invoke(claimed);
  }
  ApplyPrize(answer);
}

void CareerRanksHandler::ApplyPrize(const protocol::career_reward_track_prize_response& answer) {
  if (answer.prizes().empty()) {
    // Nothing to pay: never a record made up from defaults.
    engine::Debug::LogWarning("CareerRanksHandler: a claim answer without a prize; nothing is paid");
    return;
  }
  // Copied into a vector because the handler takes a pointer to one; it has to live until that
  // call returns.
  const std::vector<protocol::item_won> items(answer.items_won().begin(), answer.items_won().end());
  std::optional<TimedBagReward> bagReward;
  // The first prize alone is passed on. bagReward goes in empty and is read back for the bag case
  // below.
  const auto kind = GenericPrizeHandler::HandlePrizes(answer.prizes(0), &items, bagReward,
                                                      {"career_rank", net::RequestLedger::KeyOfAnswer("career_rank")});
  switch (kind) {
    case GenericPrizeHandler::PrizeType::coins:
    case GenericPrizeHandler::PrizeType::cash:
      // The flag is true for cash and false for coins.
      if (hooks().onClaimPrizeStartCollect)
        hooks().onClaimPrizeStartCollect(kind == GenericPrizeHandler::PrizeType::cash);
      break;
    case GenericPrizeHandler::PrizeType::bag:
      // The page's static fields are filled before GoToPage, so they are ready when the page
      // opens. The page is opened even if no bag reward came back.
      if (bagReward) {
        UIOpenBagPage::FromCareerReward = true;
        UIOpenBagPage::PreOpenedBagReward = bagReward;
        UIOpenBagPage::SetOpenSingleBagMode();
      }
      UIManager::GoToPage("OpenBagPage");
      if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
      break;
    // Other kinds need no page or collect effect here, as HandlePrizes has already run for them.
    default:
      break;
  }
}
