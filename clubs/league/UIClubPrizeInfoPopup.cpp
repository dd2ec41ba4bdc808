/*
 * Finds the league prize bracket that the club's place falls in and splits its prize into rows by
 * the members' shares, or switches to the no-prize object. Setup resets the state and calls
 * PopulatePrizeInfoRanks, which fills newItems and playerRankPosition; DelayInitialize reads both
 * a frame later and passes them to the list adapter. The adapter puts the rows in a new data store
 * and fills the row views from it. Places inside the club count from 0.
 */
#include "clubs/league/UIClubPrizeInfoPopup.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/chat/PrizeInfoLine.h"
#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"

void ClubPrizeInfoElementViewHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) memberLine = r->gameObject()->GetComponent<PrizeInfoLine>();
}

void UIClubPrizeInfoListAdapter::Start() { StartList(); }

void UIClubPrizeInfoListAdapter::StartList() {
  // Initialize may come before the engine's own Start, so whichever is first starts the base list
  // and the other finds started_ set.
  if (started_) return;
  started_ = true;
  RecyclingListView::Start();
}

void UIClubPrizeInfoListAdapter::Initialize(const std::vector<ClubPrizeInfoElementData>& newItems, int32_t playerRank) {
  StartList();
  Data = std::make_shared<DataStore>(this, true);
  Data->ResetItems(newItems);
  Refresh(false);
  // playerRank is an index into the rows, not a place: when places share a row, place 2 can sit in
  // row 1. An index outside the list causes no scroll.
  if (playerRank >= 0 && playerRank < Count()) ScrollTo(playerRank);
}

std::unique_ptr<engine::ui::ViewsHolder> UIClubPrizeInfoListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError("UIClubPrizeInfoListAdapter: no row template");
    return nullptr;
  }
  auto holder = std::make_unique<ClubPrizeInfoElementViewHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void UIClubPrizeInfoListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* row = dynamic_cast<ClubPrizeInfoElementViewHolder*>(&holder);
  if (row == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  const ClubPrizeInfoElementData& item = (*Data)[holder.itemIndex];
  if (PrizeInfoLine* line = row->memberLine.get()) line->Setup(item.isMyRank, item.prize, item.rankStart, item.rankEnd);
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

void UIClubPrizeInfoPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("scrollerAdapter", scrollerAdapter);
  v.Field("hasPrizeGo", hasPrizeGo);
  v.Field("noPrizeGo", noPrizeGo);
}

UIClubPrizeInfoPopup* UIClubPrizeInfoPopup::Open(std::shared_ptr<RYClubs::ClubInfo> club) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubPrizeInfoPopup* popup = dynamic != nullptr ? dynamic->Show<UIClubPrizeInfoPopup>() : nullptr;
  if (popup != nullptr) popup->Setup(std::move(club));
  return popup;
}

// Pointers are sorted, so club.MembersList keeps its own order. Coins of 50, 80 and 50 in list
// order give places 1, 0 and 2.
int32_t UIClubPrizeInfoPopup::GetRankById(const std::string& id, const RYClubs::ClubInfo& club) {
  std::vector<const RYClubs::MemberDatas*> members;
  for (const RYClubs::MemberDatas& member : club.MembersList) members.push_back(&member);
  std::stable_sort(members.begin(), members.end(),
                   [](const RYClubs::MemberDatas* a, const RYClubs::MemberDatas* b) { return a->totalCoins > b->totalCoins; });
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i]->memberId == id) return static_cast<int32_t>(i);
  }
  return -1;
}

std::vector<ClubPrizeInfoElementData> UIClubPrizeInfoPopup::ShareRows(
    const std::vector<float>& shares, int32_t myPlace, const std::function<int32_t(int32_t rankEnd)>& prizeOf) {
  std::vector<ClubPrizeInfoElementData> rows;
  const auto count = static_cast<int32_t>(shares.size());
  // Shares 0.3, 0.2, 0.2, 0.1 with myPlace 2 give the rows 0-0, 1-2 (marked) and 3-3. Only
  // neighbours are joined, and by exact equality, so 0.2, 0.1, 0.2 stays three rows. The prize is
  // asked for the last place of a row, here 0, 2 and 3.
  for (int32_t start = 0; start < count;) {
    int32_t end = start;
    while (end + 1 < count && shares[static_cast<size_t>(end + 1)] == shares[static_cast<size_t>(start)]) ++end;
    rows.push_back({start <= myPlace && myPlace <= end, prizeOf ? prizeOf(end) : 0, start, end});
    start = end + 1;
  }
  return rows;
}

void UIClubPrizeInfoPopup::Setup(std::shared_ptr<RYClubs::ClubInfo> club) {
  newItems.clear();
  userClubInfo = std::move(club);
  // A player outside the rows opens the list at its top, not on an older row.
  playerRankPosition = 0;
  PopulatePrizeInfoRanks();
}

void UIClubPrizeInfoPopup::PopulatePrizeInfoRanks() {
  const auto show = [](const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
  };
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (userClubInfo == nullptr || clubs == nullptr || config == nullptr) {
    show(noPrizeGo, true);
    show(hasPrizeGo, false);
    return;
  }
  const auto league = static_cast<int32_t>(userClubInfo->CurrentLeague);
  const auto place = static_cast<int32_t>(userClubInfo->LeagueRank);
  std::optional<int32_t> total;
  // If the brackets were just 1-1 and 2-3, place 3 would take the second and place 4 would leave
  // total empty. The loop doesn't stop at a match, so where brackets overlap the later step wins.
  for (int32_t step = 1; step <= 4; ++step) {
    if (place < config->GetClubLeaguePrizePlacementMin(league, step)) continue;
    if (place <= config->GetClubLeaguePrizePlacementMax(league, step)) total = config->GetClubLeaguePrizeAmount(league, step);
  }
  // The match decides, not the amount: a bracket that pays 0 still counts as a prize.
  show(noPrizeGo, !total.has_value());
  show(hasPrizeGo, total.has_value());
  if (!total.has_value()) return;
  const int32_t myPlace = GetRankById(clubs->GetUserId(), *userClubInfo);
  RYClubs::ClubConfigurationData* settings = clubs->CurrentConfiguration();
  if (settings == nullptr) return;
  if (settings->percentageByRank.empty()) settings->InitPercentageTable();
  const int32_t members = userClubInfo->MembersCount();
  // ShareRows calls the lambda only while it runs and doesn't keep it, so capturing the locals by
  // reference holds.
  newItems = ShareRows(settings->percentageByRank, myPlace,
                       [&](int32_t rankEnd) { return settings->GetPrize(rankEnd, *total, members); });
  for (size_t i = 0; i < newItems.size(); ++i) {
    // Rows don't overlap, so at most one is marked; with none, the position stays at the 0 from
    // Setup.
    if (newItems[i].isMyRank) playerRankPosition = static_cast<int32_t>(i);
  }
  StartRoutine(DelayInitialize());
}

engine::Routine UIClubPrizeInfoPopup::DelayInitialize() {
  // The members are read after the wait, so the list gets whatever newItems and playerRankPosition
  // hold by then.
  co_await engine::NextFrame{};
  if (UIClubPrizeInfoListAdapter* list = scrollerAdapter.get()) list->Initialize(newItems, playerRankPosition);
}

ENGINE_REGISTER_TYPE(UIClubPrizeInfoListAdapter, engine::ui::RecyclingListView);
ENGINE_REGISTER_TYPE(UIClubPrizeInfoPopup, UIDynamic::UIDynamicPopup);
