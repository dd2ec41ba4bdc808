/*
 * Drives the season pass on the client, from server messages to the player's profile. Status
 * answers are turned into SeasonStatusServerData and handed to the base class, whose State and
 * seasonId the promotion checks read afterwards. A claim or skip runs as a routine: it clears an
 * arrival flag, blocks input, sends the request and polls until the answer or the time-out. The
 * Receive methods match answers to what was asked, pay or charge, and then call the base class's
 * response methods. An answer that outlasts its wait is still settled, through the late marks on
 * claims and skips.
 */
#include "seasonpass/CorvellSeasonPassManager.h"

#include <algorithm>
#include <random>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/UIShopPopup.h"
#include "config/records/ProductData.h"
#include "economy/InAppManager.h"
#include "economy/ZeviveDoVari.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "persistence/GrantApplier.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/GrantAnswers.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/player.pb.h"
#include "protocol/req.pb.h"
#include "rewards/GenericPrizeHandler.h"
#include "seasonpass/CorvellSeasonBundleDataHolder.h"
#include "seasonpass/CorvellSeasonConfigurationHolder.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIMediator.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(CorvellSeasonPassManager, engine::MonoBehaviour);

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using protocol::season_pass_prize;
using protocol::user_info_update;

namespace {

// The wire's prize reference: Free at 1, Premium at 1 or 2.
void ToWire(CorvellSeasonPassManager::PrizeType type, season_pass_prize& prize) {
  // A prize keeps its identity through ToWire and FromWire: PREMIUM2 goes out as Premium at
  // position 2 and comes back as PREMIUM2. A change to one mapping needs the same change in the
  // other.
  prize.set_type(type == CorvellSeasonPassManager::PrizeType::FREE ? season_pass_prize::Free : season_pass_prize::Premium);
  prize.set_position(type == CorvellSeasonPassManager::PrizeType::PREMIUM2 ? 2 : 1);
}

CorvellSeasonPassManager::PrizeType FromWire(const season_pass_prize& prize) {
  // The position is not read for a free prize. For a premium one, position 1 is PREMIUM1 and any
  // other value is PREMIUM2.
  if (prize.type() == season_pass_prize::Free) return CorvellSeasonPassManager::PrizeType::FREE;
  return prize.position() == 1 ? CorvellSeasonPassManager::PrizeType::PREMIUM1 : CorvellSeasonPassManager::PrizeType::PREMIUM2;
}

bool SendToServer(const protocol::req& request) {
  ServerConnection* connection = ServerConnection::Instance();
  // False without a connection, as well as when SendRequest itself returns false.
  return connection != nullptr && connection->SendRequest(request, false, true);
}

// The few extra seconds a coming-soon season waits, so that clients do not all ask at once.
int32_t StartSpread() {
  // Seeded once per process, so repeated calls continue one sequence. Both bounds are included, so
  // the result is 1 to 9.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(1, 9)(generator);
}

}  // namespace

CorvellSeasonPassManager::Hooks& CorvellSeasonPassManager::hooks() {
  static Hooks h;
  // The static initializer registers the reset callback once, on the first call. The reset assigns
  // empty hooks to the same object, so references handed out earlier stay valid but lose their
  // bindings.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

CorvellSeasonPassManager* CorvellSeasonPassManager::Get() {
  // Null when there is no instance yet or when it is of another class, so callers have to check.
  return dynamic_cast<CorvellSeasonPassManager*>(SeasonManager::Get());
}

void CorvellSeasonPassManager::Start() {
  // The callback is bound to the SeasonManager base pointer and method. OnDestroy builds the same
  // pair to unsubscribe, so the two must be changed together.
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback::Of(static_cast<SeasonManager*>(this), &SeasonManager::OnConfigFileReady), true);
  subscribed_ = true;
  // Both live on the managers' object; the store facade is made first.
  purchases_ = ZeviveDoVari::Instance();
  // The lambda captures this, so the token has to be kept and given back in OnDestroy; otherwise
  // the store could call into a destroyed component. Without a store the token stays 0.
  if (ZeviveDoVari* store = purchases_.get()) {
    purchaseToken_ = store->OnPurchaseReported.Subscribe(
        [this](const InAppsFlowWrapper::Utils::InAppPurchase& p) { OnStorePurchaseReported(p); });
  }
}

void CorvellSeasonPassManager::OnStorePurchaseReported(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) {
  using InAppsFlowWrapper::Utils::InAppPurchase;
  // Only what the server validated counts: a failed, pending or timed-out purchase unlocks nothing.
  const bool granted = purchase.validationIsSuccessful &&
                       (purchase.result == InAppPurchase::Result::Success || purchase.result == InAppPurchase::Result::Restored);
  // Without the season configuration there is no way to tell a pass from other products, so the
  // report is passed over.
  if (!granted || configurationHolder == nullptr) return;
  // The header is stripped because PassPurchase holds the bare product id, and the comparison
  // below is an exact match.
  const std::string id = InAppsFlowWrapper::InAppManager::RemoveProductIdHeader(purchase.fullProductId);
  bool isPass = false;
  const auto& seasons = configurationHolder->GetAllSeasonData();
  if (!seasons) return;
  for (const auto& [seasonId, season] : *seasons) {
    // Every configured season is considered, not just the current one. A season without a
    // PassPurchase is skipped, so that an empty id cannot match it.
    if (season != nullptr && !season->PassPurchase.empty() && season->PassPurchase == id) isPass = true;
  }
  if (!isPass) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(id) : nullptr;
  Payout payout;
  payout.kind = "season_pass";
  // The key is derived from the purchase itself, so a second report of the same purchase gives the
  // same key and Apply can recognise it.
  payout.key = ZeviveDoVari::PurchaseKeyOf(payout.kind, purchase);
  payout.source = id;
  for (const protocol::user_info_update& grant : ZeviveDoVari_Utils::PurchaseGrants(purchase)) {
    // Other grants in the same purchase are left out here; only the product whose id equals the
    // pass's own record makes a line. With no record nothing matches, and the payout stays empty.
    if (grant.type() != protocol::user_info_update::Product || !record || grant.product_id() != record->productId) continue;
    // A granted pass is held, whatever count the answer names.
    payout.lines.push_back(GrantLine::Total(GrantLine::Target::Product, std::max(grant.final_amount(), 1), grant.product_id()));
  }
  if (payout.lines.empty()) {
    engine::Debug::LogWarning("[CorvellSeasonPassManager] the purchase of " + id + " granted no pass");
    return;
  }
  // A repeated report stops here, before BecomePremium, so the unlock follows only a payout that
  // was not already applied.
  if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) return;
  engine::Debug::Log("[CorvellSeasonPassManager] season pass bought: " + id);
  BecomePremium();
}

void CorvellSeasonPassManager::OnDestroy() {
  // The flag keeps the unsubscription paired with Start: a component destroyed before it started
  // has nothing to undo.
  if (subscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(
        ConfigurationManager::CONFIG_READY_EVENT,
        RetroactiveCallback::Of(static_cast<SeasonManager*>(this), &SeasonManager::OnConfigFileReady));
    subscribed_ = false;
  }
  if (ZeviveDoVari* store = purchases_.get()) store->OnPurchaseReported.Unsubscribe(purchaseToken_);
  purchaseToken_ = 0;
  SeasonManager::OnDestroy();
}

// ---------------------------------------------------------------- the library's operations

void CorvellSeasonPassManager::OnSessionStateReceived(bool userHasChanged) {
  // A new session: the last connection's answers never come.
  lateSkip_ = false;
  // Answers are matched by position in this queue. A claim left over from the old connection would
  // take the first answer of the new one, and every later claim would be off by one.
  claimsAsked_.clear();
  // The season counts as inactive until the new status answer says otherwise.
  State = SeasonState::INACTIVE;
  RequestSeasonStatus(userHasChanged);
}

void CorvellSeasonPassManager::RequestSeasonStatus(bool userChanged) {
  // The answer does not say whether the user changed, so the value is kept here and handed to
  // OnSeasonStatusReceived when the answer comes.
  cachedUserChanged = userChanged;
  statusRequestUserChanged_ = userChanged;
  statusRequestedAt_ = GetNativeRealtimeSinceStartup();
  // Set before sending, and not undone if the send fails; ReceiveSeasonStatusRequestResponse is
  // what clears it here.
  waitingForStatusUpdate = true;
  protocol::req request;
  request.set_type(protocol::req::SeasonPassRequest);
  SendToServer(request);
}

void CorvellSeasonPassManager::OnConfigFileReady() {
  SeasonManager::OnConfigFileReady();
  // A season already under way has its rank table read again from the new configuration. Prize
  // ids, skip costs and rank lookups all come from that table.
  if (!seasonId.empty() && State != SeasonState::INACTIVE && configurationHolder)
    configurationHolder->RetriveProgressionData(seasonId);
}

void CorvellSeasonPassManager::OnStartMatch() {
  SeasonPointsWon = 0;
  SeasonManager::OnStartMatch();
}

void CorvellSeasonPassManager::OnSeasonPoints(int32_t pointsToAdd) {
  // Completion is tested before the base class processes the points, so a match that finishes the
  // season still shows its points, while one played after completion shows 0.
  SeasonPointsWon = SeasonCompleted() ? 0 : pointsToAdd;
  SeasonManager::OnSeasonPoints(pointsToAdd);
}

void CorvellSeasonPassManager::OnSeasonRankUp() {
  SeasonManager::OnSeasonRankUp();
  // The rank is read after the base call, so the report carries whatever rank the base class
  // leaves in place.
  if (hooks().rankUpReport) hooks().rankUpReport(seasonId, ActualProgressionData.rank);
}

float CorvellSeasonPassManager::GetNativeRealtimeSinceStartup() {
  return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup());
}

void CorvellSeasonPassManager::InitializeConfigurationHolder() {
  configurationHolder = std::make_unique<CorvellSeasonConfigurationHolder>();
}

void CorvellSeasonPassManager::InitializeBundleHolder() { bundleHolder = std::make_unique<CorvellSeasonBundleDataHolder>(); }

void CorvellSeasonPassManager::TryRequestStatusUpdateForComingSoon() {
  // The base class's request is made only on the main page. Elsewhere a coming-soon status is made
  // up locally and fed through the normal path, which keeps the count-down alive without any
  // traffic.
  if (UIManager::ActivePageName() == "MainPage") {
    SeasonManager::TryRequestStatusUpdateForComingSoon();
    return;
  }
  // Off the main page nothing is asked: the start count-down comes back in a second.
  SeasonStatusServerData local;
  local.ID = seasonId;
  local.state = SeasonState::COMINGSOON;
  local.secsToStart = 1;
  OnSeasonStatusReceived(local, false);
}

// ---------------------------------------------------------------- the server's messages

CorvellSeasonPassManager::SeasonStatusServerData CorvellSeasonPassManager::ConvertProtoSeasonState(
    const protocol::season_state& state) {
  SeasonStatusServerData status;
  status.ID = state.id();
  status.isPremiumUser = state.premium_user();
  // Keeps the low 32 bits of the server's total and reads them as signed: 4294967297 becomes 1,
  // and 4294967295 becomes -1.
  status.points = static_cast<int32_t>(static_cast<uint32_t>(state.season_points() & 0xffffffffu));
  status.secsToEnd = state.seconds_left();
  status.firstTimeInSeason = state.first_season_pass();
  // Any status other than Active is taken as EXTENDED. COMINGSOON and INACTIVE do not come from
  // here; the status answer sets them itself.
  status.state = state.status() == protocol::season_state::Active ? SeasonState::ACTIVE : SeasonState::EXTENDED;
  for (const season_pass_prize& prize : state.claimed_prizes())
    status.claimedPrizes.push_back({static_cast<int32_t>(prize.rank()), FromWire(prize)});
  status.secsToStart = 0;
  return status;
}

void CorvellSeasonPassManager::ReceiveSeasonStatusRequestResponse(const protocol::season_pass_response& data) {
  // Answered, even if what it says is dropped below: no asking again.
  waitingForStatusUpdate = false;
  statusRequestedAt_ = -1.0f;
  SeasonStatusServerData status;
  switch (data.status()) {
    case protocol::season_pass_response::Success:
      // Only the first season of the list is used, so the list must be checked for emptiness
      // before seasons(0) is read.
      if (data.seasons_size() == 0) {
        engine::Debug::LogError("CorvellSeasonPassManager - a successful season status without a season: ignored");
        return;
      }
      status = ConvertProtoSeasonState(data.seasons(0));
      break;
    case protocol::season_pass_response::ComingSoon:
      if (data.seasons_size() == 0) {
        engine::Debug::LogError("CorvellSeasonPassManager - a coming-soon season status without a season: ignored");
        return;
      }
      status.state = SeasonState::COMINGSOON;
      status.ID = data.seasons(0).id();
      // The sum is made in 64 bits, so a large wait cannot wrap when the spread is added. With 30
      // seconds to go, the client waits 31 to 39.
      status.secsToStart = static_cast<uint64_t>(data.seconds_to_next()) + static_cast<uint64_t>(StartSpread());
      break;
    default:
      // ID stays empty here, which lets an inactive status past the configuration check below.
      status.state = SeasonState::INACTIVE;
      break;
  }
  // Later lookups of ranks, prizes and packages go through the configuration, so a named season it
  // lacks is dropped whole and the current state stays as it was.
  if (!status.ID.empty() && (!configurationHolder || !configurationHolder->GetSeasonData(status.ID))) {
    engine::Debug::LogWarning("CorvellSeasonPassManager - season " + status.ID + " is not in the configuration: ignored");
    return;
  }
  // The status goes first because both promotion checks read State and seasonId. Checked earlier,
  // they would judge the previous status.
  OnSeasonStatusReceived(status, cachedUserChanged);
  CheckPromoToActivate();
  CheckPromoToKill();
}

void CorvellSeasonPassManager::ReceiveSeasonState(const protocol::season_state& data) {
  // As in the status answer: a season this configuration does not know changes nothing.
  if (!configurationHolder || !configurationHolder->GetSeasonData(data.id())) {
    engine::Debug::LogWarning("CorvellSeasonPassManager - pushed season " + data.id() + " is not in the configuration: ignored");
    return;
  }
  // A push is not the answer to a request, so it leaves waitingForStatusUpdate alone and reports
  // no change of user.
  OnSeasonStatusReceived(ConvertProtoSeasonState(data), false);
}

void CorvellSeasonPassManager::ReceiveClaimPrizeResponse(const protocol::season_pass_prize_response& data) {
  if (claimsAsked_.empty()) {
    // A repeat of an answered claim, or one never asked.
    engine::Debug::LogWarning("CorvellSeasonPassManager - a claim answer with no claim waiting: ignored");
    return;
  }
  // Copied, not referenced, because pop_front destroys the element. Answers carry no claim id that
  // is checked here: the oldest unanswered claim owns this one.
  const AskedClaim asked = claimsAsked_.front();
  claimsAsked_.pop_front();
  const bool success = data.status() == protocol::season_pass_prize_response::Success;
  if (asked.late) {
    // The wait gave up, the server did not: the prize is still the player's,
    // and the track shows it claimed whether or not the status came first.
    if (success && data.prizes_size() > 0) {
      const std::vector<protocol::item_won> items(data.items_won().begin(), data.items_won().end());
      ApplyPrize(data.prizes(0), items, asked.prize);
    }
    // The status requested at the time-out may already list this prize, so it is added only if
    // absent. The base response methods are not called on this path, since the flag they serve may
    // belong to a newer claim's wait.
    if (success && !IsPrizeAlreadyClaimed(asked.prize.rank, asked.prize.prizeType)) claimedPrizes.push_back(asked.prize);
    return;
  }
  pendingClaim_.reset();
  if (!success) {
    OnClaimPrizeNegativeResponse();
    return;
  }
  if (data.prizes_size() == 0) {
    // The server accepted the claim, so the flow below still goes on as a success; only the
    // payment is left out.
    engine::Debug::LogError("CorvellSeasonPassManager - a successful claim answer without a prize: nothing paid");
  } else {
    const std::vector<protocol::item_won> items(data.items_won().begin(), data.items_won().end());
    ApplyPrize(data.prizes(0), items, asked.prize);
  }
  // Called after the prize is applied, so the profile is already up to date when the waiting
  // routine resumes.
  OnClaimPrizeResponse();
}

void CorvellSeasonPassManager::ReceiveSkipRankResponse(const protocol::skip_rank_response& data) {
  // An answer is accepted in two cases: a skip is still being waited for, or one was given up on.
  // The distinction matters only for a refusal, which is shown just in the first case.
  const bool late = !skipPending_ && lateSkip_;
  if (!skipPending_ && !late) {
    engine::Debug::LogWarning("CorvellSeasonPassManager - a rank-skip answer with no skip waiting: ignored");
    return;
  }
  // Both marks are cleared before anything is charged, so a duplicate answer ends in the warning
  // above and costs nothing.
  skipPending_ = false;
  lateSkip_ = false;
  if (data.status() != protocol::skip_rank_response::Success) {
    // A late refusal has no screen waiting for it.
    if (!late) OnSkipRankNegativeResponse();
    return;
  }
  // The skip costs the rank the player asked on, once, however far the new total goes
  // and however late the server's answer: the server took it.
  const RYSeasonPass::RankTable* ranks = Ranks();
  // skipRank_ was stored when the request went out. If the player asked on rank 4 and is on rank 6
  // by now, the cost of rank 4 is charged. Without a row nothing is charged, but the new total is
  // still applied.
  const RYSeasonPass::SeasonProgressionConfigData* row = ranks != nullptr ? ranks->Find(skipRank_) : nullptr;
  if (row != nullptr) {
    if (PlayerData* player = PlayerData::Instance()) player->SpendHardCurrency(row->skipCost, false);
  }
  OnSkipRankResponse(static_cast<int32_t>(static_cast<uint32_t>(data.season_points() & 0xffffffffu)));
}

// ---------------------------------------------------------------- prizes

void CorvellSeasonPassManager::ApplyPrize(const user_info_update& prize, const std::vector<protocol::item_won>& itemsWon,
                                          const ClaimedPrize& claim) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  const bool onSeasonPage = UIManager::ActivePageName() == "UISeasonMenu";
  // One claim of a season's rank and track is paid once.
  const std::shared_ptr<RYSeasonPass::SeasonConfigData> season = GetConfigurationSeasonData();
  // For season "S" and rank 7 the key is built from "S:7:" and the number of the prize type. The
  // type is needed because one rank can hold a free and two premium prizes, each paid on its own.
  const std::string key = GrantApplier::Key("season", (season ? season->ID : std::string()) + ":" + std::to_string(claim.rank) +
                                                          ":" + std::to_string(static_cast<int32_t>(claim.prizeType)));
  // Cash and coins are paid as a payout line; everything else is a product, looked up by its id
  // further down.
  if (prize.type() == user_info_update::Cash || prize.type() == user_info_update::Coins) {
    Payout payout;
    payout.kind = "season";
    payout.key = key;
    if (std::optional<GrantLine> line = GrantAnswers::LineOfPrizeDelta(prize)) payout.lines.push_back(*line);
    const bool paid = GrantApplier::Instance().Apply(payout) != GrantApplier::Outcome::AlreadyApplied;
    // The page's collect effect follows only a first payment, so an answer already applied does
    // not show currency arriving again.
    if (paid && onSeasonPage && hooks().seasonPageCollect) hooks().seasonPageCollect(prize.type() == user_info_update::Cash);
    return;
  }
  const int32_t id = prize.product_id();
  if (PlayerData::ProductIsBag(id)) {
    ApplyBagPrize(id, itemsWon, key);
    return;
  }
  // The prize is a change to the holding: a product the player owns is not given twice.
  using Type = GenericPrizeHandler::PrizeType;
  const Type type = GenericPrizeHandler::GivePrize(id, prize.delta_amount(), {"season", key});
  if (type == Type::passBadge && hooks().showCongratulations) hooks().showCongratulations();
}

void CorvellSeasonPassManager::ApplyBagPrize(int32_t bagId, const std::vector<protocol::item_won>& itemsWon,
                                             const std::string& key) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The contents are granted before the category is looked up, so a bag missing from both tables
  // costs the player only the opening page.
  TimedBagReward reward = GenericPrizeHandler::HandleBagProducts(bagId, &itemsWon, {"season", key});
  for (BagsProduct& product : reward.products) product.setproductTypeById();
  std::optional<BagData::BagCategory> category;
  if (config != nullptr) {
    // The ordinary bag table is asked first and the timed one only if it has no entry, so an id in
    // both takes the ordinary category.
    if (auto bag = config->GetBagInfo(bagId)) category = bag->category;
    else if (auto timed = config->GetTimedBagInfo(bagId)) category = timed->Category;
  }
  if (!category) {
    // The items are the player's already; without a category the bag page has nothing to show.
    engine::Debug::LogError("CorvellSeasonPassManager - claimed bag " + std::to_string(bagId) +
                            " is in neither bag table: its items are recorded, no bag page");
    return;
  }
  // The category and the reward are handed over before the page change, so that the bag page can
  // find them when it opens.
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(*category);
  reward.bagCategory = *category;
  reward.IsTimed = true;
  if (hooks().openClaimedBag) hooks().openClaimedBag(reward);
  UIManager::GoToPage("OpenBagPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
}

void CorvellSeasonPassManager::ShowErrorNotice() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
  // The notice is optional: without the dynamic UI or its message element the failure passes
  // silently.
  if (message == nullptr) return;
  const std::string text = UIDynamic::LocalizedText("feedback_error");
  message->Setup(text, text, 1.0f, nullptr, false, false, "menu_continue");
}

// ---------------------------------------------------------------- claims and skips

void CorvellSeasonPassManager::ClaimPrizeRequest(int32_t itemRank, PrizeType prizeType) {
  protocol::req request;
  request.set_type(protocol::req::SeasonPassPrizeRequest);
  season_pass_prize* prize = request.mutable_season_pass_prize_request_data()->mutable_prize();
  ToWire(prizeType, *prize);
  // The wire field is unsigned, so a negative rank is raised to 0; -1 would otherwise go out as
  // 4294967295. The rank kept locally is not clamped.
  prize->set_rank(static_cast<uint32_t>(std::max(itemRank, 0)));
  pendingClaim_ = ClaimedPrize{itemRank, prizeType};
  // Queued before sending, so that an answer always finds its claim. The order of this queue must
  // stay the order of sending.
  claimsAsked_.push_back({*pendingClaim_, false});
  SendToServer(request);
}

void CorvellSeasonPassManager::SendSkipRankRequest() {
  protocol::req request;
  request.set_type(protocol::req::SeasonSkipRankRequest);
  skipPending_ = true;
  lateSkip_ = false;
  // Remembered now because the current rank may have moved by the time the answer sets the price.
  skipRank_ = ActualProgressionData.rank;
  SendToServer(request);
}

engine::Routine CorvellSeasonPassManager::WaitForAnswer(bool* arrived, bool* timedOut) {
  // Polls once per frame on the game clock. The caller must clear the arrival flag before sending,
  // and both pointers must outlive the wait: one is a member, the other a local of the routine
  // that awaits this one. An answer seen as the time runs out still counts as arrived.
  const float sentAt = TimeManager::time();
  while (!*arrived && TimeManager::time() - sentAt < kAnswerWaitSeconds) co_await engine::NextFrame{};
  *timedOut = !*arrived;
}

engine::Routine CorvellSeasonPassManager::ClaimPrizeRoutine(int32_t itemRank, PrizeType type) {
  // Taken and cleared at once, so the request for a second prize holds for this claim only and
  // cannot leak into the next.
  const bool silentFollows = thereIsSilentPrize;
  thereIsSilentPrize = false;
  claimPrizeResponseArrived = false;
  // The panel is given 11 against a wait of 10, so the routine's own removal is meant to come
  // first.
  UIRoot::ShowInputBlockingPanel("season prize claim", kAnswerWaitSeconds + 1.0);
  ClaimPrizeRequest(itemRank, type);
  // The shared pointer keeps the season's data alive over the wait, even if the configuration is
  // replaced meanwhile.
  const std::shared_ptr<RYSeasonPass::SeasonConfigData> season = GetConfigurationSeasonData();
  bool timedOut = false;
  engine::Routine wait = WaitForAnswer(&claimPrizeResponseArrived, &timedOut);
  co_await std::move(wait);
  UIRoot::RemoveInputBlockingPanel();
  if (timedOut) {
    // No answer yet: the screen is freed, the claim is not. A late answer
    // still pays; the status says whether the server recorded the claim.
    GiveUpWaitingForClaim();
  } else if (claimPrizeSuccess) {
    const ClaimedPrize claimed{itemRank, type};
    claimedPrizes.push_back(claimed);
    InvokeSeasonPrizeClaimed(claimed);
    // The offer is for players without the pass, on ranks listed as triggers. With triggers 3 and
    // 7, a claim on rank 7 passes over 3 and makes the offer at 7.
    if (!IsPremiumUser && season && season->IncentivePassTriggers) {
      for (int32_t trigger : *season->IncentivePassTriggers) {
        if (trigger != itemRank) continue;
        // The frame is allowed to finish first, so that a page or popup opened by the prize can
        // show up in the check below.
        co_await engine::EndOfFrame{};
        // Bounded: a popup left in front (a badge that never arrives) must not
        // hold the offer, nor this routine, for good.
        const float waitFrom = TimeManager::time();
        while ((UIManager::ActivePageName() == "OpenBagPage" || PrizeFeedbackInFront()) &&
               TimeManager::time() - waitFrom < passOfferWaitSeconds)
          co_await engine::NextFrame{};
        if (hooks().showPassOffer) hooks().showPassOffer();
      }
    }
  } else {
    ShowErrorNotice();
  }
  // Reached after success, refusal and time-out alike. If PREMIUM1 timed out, the queue holds it
  // as late with PREMIUM2 behind it, so the first answer settles PREMIUM1 and the second PREMIUM2.
  if (silentFollows && type == PrizeType::PREMIUM1) {
    engine::Routine silent = ClaimSilentPrizeRoutine(itemRank, PrizeType::PREMIUM2);
    StartRoutine(std::move(silent));
  }
}

void CorvellSeasonPassManager::GiveUpWaitingForClaim() {
  // The claim just sent is the last one asked; one from an older session is gone already.
  if (pendingClaim_ && !claimsAsked_.empty()) claimsAsked_.back().late = true;
  pendingClaim_.reset();
  // The server's list of claimed prizes tells whether the claim was recorded.
  RequestSeasonStatus(false);
}

bool CorvellSeasonPassManager::PrizeFeedbackInFront() {
  // The shared stack holds both kinds: a dynamic popup on top has no named front.
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // Without the dynamic UI, or with nothing on the stack, no feedback can be in front and the pass
  // offer need not wait.
  const UIMediator* stack = dynamic != nullptr ? dynamic->uiMediator.get() : nullptr;
  if (stack == nullptr || stack->IsEmpty()) return false;
  // A prize popup that has closed stays created; only one on show holds the front.
  if (dynamic->IsNamedElementActive("UIGenericPrizePopup")) return true;
  const UIPopup* front = stack->FrontPopup();
  return front != nullptr && front->gameObject()->name() == "UISeasonCongratulationsPopup";
}

engine::Routine CorvellSeasonPassManager::ClaimSilentPrizeRoutine(int32_t itemRank, PrizeType type) {
  // The flag still holds the first claim's result, so it must be cleared before this claim is
  // sent.
  claimPrizeResponseArrived = false;
  UIRoot::ShowInputBlockingPanel("season prize claim", kAnswerWaitSeconds + 1.0);
  ClaimPrizeRequest(itemRank, type);
  bool timedOut = false;
  engine::Routine wait = WaitForAnswer(&claimPrizeResponseArrived, &timedOut);
  co_await std::move(wait);
  UIRoot::RemoveInputBlockingPanel();
  if (timedOut) {
    GiveUpWaitingForClaim();
  } else if (claimPrizeSuccess) {
    // Recorded without InvokeSeasonPrizeClaimed and without the pass offer: the second premium
    // prize of a rank goes through quietly, though a refusal still shows the notice.
    claimedPrizes.push_back({itemRank, type});
  } else {
    ShowErrorNotice();
  }
}

engine::Routine CorvellSeasonPassManager::SkipRankRoutine() {
  skipRankResponseArrived = false;
  UIRoot::ShowInputBlockingPanel("season rank skip", kAnswerWaitSeconds + 1.0);
  SendSkipRankRequest();
  bool timedOut = false;
  engine::Routine wait = WaitForAnswer(&skipRankResponseArrived, &timedOut);
  co_await std::move(wait);
  UIRoot::RemoveInputBlockingPanel();
  if (timedOut) {
    // The skip passes from pending to late, so ReceiveSkipRankResponse still accepts and charges a
    // success but shows nothing on a refusal.
    skipPending_ = false;
    lateSkip_ = true;
    RequestSeasonStatus(false);
  } else if (!skipRankSuccess) {
    // Success needs nothing here, because ReceiveSkipRankResponse has already charged the cost and
    // applied the new points.
    ShowErrorNotice();
  }
}

// ---------------------------------------------------------------- for the pages

void CorvellSeasonPassManager::OnLevelUp(int32_t level) {
  // A level matters only while no season is running and only if some season unlocks at it; other
  // level-ups send no request.
  if (State == SeasonState::INACTIVE && configurationHolder && configurationHolder->ExistsSeasonWithUnlockLevel(level))
    RequestSeasonStatus(false);
}

int32_t CorvellSeasonPassManager::GetFirstRankWithPrizeOrLast() const {
  if (const RYSeasonPass::RankTable* ranks = Ranks()) {
    // The first rank in table order, strictly below the current one, that still has something to
    // claim wins.
    for (const auto& [rank, row] : *ranks)
      if (row.rank < ActualProgressionData.rank && HowManyClaimablesPrizesInSpecificRankRow(row.rank) > 0) return row.rank;
  }
  // With nothing left to claim, a completed season steps back one: at rank 31 with the season
  // completed the result is 30.
  return SeasonCompleted() ? ActualProgressionData.rank - 1 : ActualProgressionData.rank;
}

int32_t CorvellSeasonPassManager::GetPrizeId(int32_t rank, PrizeType prizeType) const {
  const RYSeasonPass::RankTable* ranks = Ranks();
  const RYSeasonPass::SeasonProgressionConfigData* row = ranks != nullptr ? ranks->Find(rank) : nullptr;
  // -1 stands for no prize to look up: either the rank table is not there or it has no such rank.
  if (row == nullptr) return -1;
  switch (prizeType) {
    case PrizeType::FREE: return row->freePrizeId;
    case PrizeType::PREMIUM1: return row->premiumPrizeId;
    case PrizeType::PREMIUM2: return row->premiumPrize2Id;
  }
  return -1;
}

bool CorvellSeasonPassManager::ShouldSeeWelcomePopup() const {
  // The season id is part of the key, so each new season shows its welcome once more. An absent
  // key counts as not seen.
  return Prefs::GetInt(std::string(PP_SEASON_WELCOME_SEEN) + seasonId, 0) == 0;
}

void CorvellSeasonPassManager::UpdateWelcomePopupSeen() {
  Prefs::SaveInt(std::string(PP_SEASON_WELCOME_SEEN) + seasonId, 1);
  Prefs::SaveUserData();
}

int32_t CorvellSeasonPassManager::GetBundlePackageCount() const {
  if (!configurationHolder || !configurationHolder->seasonConfigurationData) return 0;
  // Counts the configured seasons, not the bundles loaded so far.
  return static_cast<int32_t>(configurationHolder->seasonConfigurationData->size());
}

void CorvellSeasonPassManager::AddSeasonBundleData(const std::string& packageName,
                                                   std::shared_ptr<RYSeasonPass::SeasonBundleData> data) {
  if (!bundleHolder) return;
  // A package that belongs to no known season is passed on with an empty season id instead of
  // being dropped.
  bundleHolder->OnBundleLoaded(packageName, GetSeasonIdByPackageName(packageName).value_or(std::string()), std::move(data));
}

void CorvellSeasonPassManager::DeregisterListener(RYSeasonPass::SeasonBundleDataHolder::ISeasonPassStateListener* listener) {
  const std::shared_ptr<RYSeasonPass::SeasonConfigData> season = GetConfigurationSeasonData();
  // The listener is found under the current season's package, so without a current season nothing
  // is deregistered.
  if (bundleHolder && season) bundleHolder->StopListeningForBundle(season->Package, listener);
}

bool CorvellSeasonPassManager::ShouldTriggerStartEventForSeasonPromo() const {
  return !seasonId.empty() && State == SeasonState::ACTIVE;
}

bool CorvellSeasonPassManager::ShouldTriggerKillEventForSeasonPromo() const {
  // The stored flag means a start was announced. An end is due only after that, and COMINGSOON
  // does not count as one.
  return Prefs::GetInt(PP_SEASON_SEEN, 0) == 1 && (State == SeasonState::INACTIVE || State == SeasonState::EXTENDED);
}

void CorvellSeasonPassManager::CheckPromoToActivate() {
  if (!ShouldTriggerStartEventForSeasonPromo()) return;
  // The flag is not tested before it is set, so seasonStarted is called again at each active
  // status answer and its receiver must accept repeats.
  Prefs::SaveInt(PP_SEASON_SEEN, 1);
  Prefs::SaveUserData();
  if (hooks().seasonStarted) hooks().seasonStarted(seasonId);
}

void CorvellSeasonPassManager::CheckPromoToKill() {
  if (!ShouldTriggerKillEventForSeasonPromo()) return;
  if (hooks().seasonEnded) hooks().seasonEnded();
  // Removing the flag is what keeps the end from being announced again at the next inactive or
  // extended status.
  Prefs::DeleteUserKeyIfPresent(PP_SEASON_SEEN);
  Prefs::SaveUserData();
}
