/*
 * Keeps a record per usable ball with its level and cards, knows which ball is equipped and runs
 * the purchase of upgrades with the server. initialize builds the table and has to come first;
 * card and level updates then go through ChangedLevelOrCards, which brings skills and perks up to
 * date. An upgrade runs from SendUpgradeBall through a wait to OnUpgradeBallResults, while Update
 * and OnConnectionLost end a wait that gets no answer. A level reported by the server for the
 * match lives in a separate copy and takes precedence over the stored record.
 */
#include "customization/BallsManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "customization/BallsBonuses.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/balls/ball_upgrade.h"
#include "customization/balls/CardTable.h"
#include "customization/balls/UpgradeExchange.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "config/records/CustomizationBotConfiguration.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/match.pb.h"
#include "protocol/purchases.pb.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(BallsManager, engine::Behaviour);

namespace {

using Category = BallJsonData::BallCategory;

// cards() returns a reference, so a ball without data needs a list that outlives the call.
const std::vector<int32_t> kNoCards;

}  // namespace

// ---------------------------------------------------------------- BallObj

BallObj::BallObj(std::shared_ptr<BallJsonData> data, int32_t quantity, int32_t level_)
    : ID(data ? data->id : 0), BallData(std::move(data)), level(level_), Quantity(quantity), PrevQuantity(quantity) {}

const std::vector<int32_t>& BallObj::cards() const { return BallData ? BallData->levelValueList : kNoCards; }

int32_t BallObj::getLevelFromQuantity() const { return CardTable::LevelFromQuantity(cards(), Quantity); }

// Level 0 is left out: the first level comes with the first card, not by an upgrade.
bool BallObj::CanLevelUp() const { return level >= 1 && level < getLevelFromQuantity(); }

// Cards held beyond those the current level took. With the table 1, 5, 15, level 2 and 7 cards it
// is 7 - 5 = 2; below level 2 nothing is taken off.
int32_t BallObj::getQuantity(bool usePrev) const {
  const int32_t held = usePrev ? PrevQuantity : Quantity;
  return level >= 2 ? held - CardTable::At(cards(), level - 1) : held;
}

// Step between two neighbouring entries of the table. With 1, 5, 15, level 2 and no extra it is 15
// - 5 = 10; plusExtra moves the pair further up.
int32_t BallObj::getQuantityForTheNextLevel(int32_t plusExtra) const {
  const std::vector<int32_t>& t = cards();
  const int32_t n = static_cast<int32_t>(t.size());
  const int32_t a = level < n ? CardTable::At(t, level + plusExtra) : 0;
  if (level >= 1) return a - CardTable::At(t, level + plusExtra - 1);
  if (plusExtra < 1) return 1;
  return a - CardTable::At(t, plusExtra - 1);
}

int32_t BallObj::getQuantityForLevel(int32_t askedLevel) const {
  return CardTable::QuantityForLevel(cards(), askedLevel, "[BALL]");
}

// Price of going from the current level to the next, so it has to be read before the level is
// raised.
int32_t BallObj::UpgradeCost() const { return BallData ? CardTable::At(BallData->UpgradeCosts, level - 1) : 0; }

CostData::CurrencyType BallObj::CostType() const {
  return UpgradeExchange::CurrencyAt(BallData ? BallData->productData.get() : nullptr, level);
}

// Skills of the current level stand at index level - 1, so index level is already the next one;
// extra looks further ahead.
int32_t BallObj::NextUpgradePower(int32_t extra) const {
  return BallData ? CardTable::At(BallData->PowerLevelString, level + extra) : 0;
}
int32_t BallObj::NextUpgradeAccuracy(int32_t extra) const {
  return BallData ? CardTable::At(BallData->AccuracyLevelString, level + extra) : 0;
}
int32_t BallObj::NextUpgradeCurve(int32_t extra) const {
  return BallData ? CardTable::At(BallData->CurveLevelString, level + extra) : 0;
}

float BallObj::getStatsSum() const {
  float sum = static_cast<float>(SkillPower + SkillAccuracy + SkillCurve);
  // Skill sums are whole numbers, so the half point ranks a ball that can be upgraded above an
  // equal one without reaching the next sum.
  if (level > 0 && level < getLevelFromQuantity()) sum += 0.5f;
  return sum;
}

// Skills are stored, not worked out on reading, so this must follow a change of level. One index,
// fitted to the power table, serves the three tables.
void BallObj::updateSkillValues() {
  if (!BallData) return;
  // No index may run past the power table either.
  const int32_t p = CardTable::Clamp(level - 1, BallData->PowerLevelString.size());
  SkillPower = CardTable::At(BallData->PowerLevelString, p);
  SkillCurve = CardTable::At(BallData->CurveLevelString, p);
  SkillAccuracy = CardTable::At(BallData->AccuracyLevelString, p);
}

std::shared_ptr<engine::Sprite> BallObj::GetBallIconForUi() const {
  if (!BallData) return nullptr;
  if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
    if (auto model = catalogue->getBallCustomizationModel(BallData->Tag); model && model->EquipIcon) return model->EquipIcon;
  // No icon yet: the bundle is marked for loading, so that a later call may find the model, and
  // the category's picture is returned for now. The package name "none" stands for no bundle.
  if (BallData->package && !BallData->package->empty() && *BallData->package != "none")
    if (CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get())
      bundles->SetBundleAsDownloadableAndLoadable(*BallData->package);
  const UIData* ui = UIData::Get();
  return ui != nullptr ? ui->GetBallCategoryData(BallData->category).disabledIcon : nullptr;
}

bool BallObj::IsBallIconAvailable() const {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  return BallData && catalogue != nullptr && catalogue->getBallCustomizationModel(BallData->Tag) != nullptr;
}

// ---------------------------------------------------------------- catalogue

void BallsManager::Hooks::Reset() {
  refreshAllDeals = {};
  refreshDealCards = {};
  showUpgradeError = {};
}

int32_t BallsManager::getBallFallbackId(Category category) {
  switch (category) {
    case Category::common: return kFallbackCommonBallID;
    case Category::premium: return kFallbackPremiumBallID;
    case Category::vip: return kFallbackVipBallID;
    case Category::legendary: return kFallbackLegendBallID;
  }
  return kFallbackCommonBallID;
}

void BallsManager::initialize(const Catalogue& ballsJsonsDictionary) {
  // The complete catalogue is kept beside the usable part, so a ball this client is too old for
  // can still tell its category, from which GetBall picks a replacement.
  ballsJsonsDictionary_ = ballsJsonsDictionary;
  usableBallsJsonsDictionary_.clear();
  // Destroys the records, so pointers handed out earlier are dead from here on. currentBallId_
  // stays and finds the new record of the same id.
  ballsDictionary_.clear();
  ballIdByQuantityId_.clear();
  reportedBall_.reset();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::optional<int32_t> version = config != nullptr ? std::optional<int32_t>(config->ClientVersionId()) : std::nullopt;
  for (const auto& [id, data] : ballsJsonsDictionary_) {
    if (!data) continue;
    // Client version 10 and a minimum of 12 skips the ball; an unknown version lets it through.
    if (version && *version < data->MinClientVersion) {
      engine::Debug::LogWarning("Ball  " + std::to_string(id) + " (" + data->BallName() +
                                ") is not available to this client with client version " + std::to_string(*version));
      continue;
    }
    ballsDictionary_.emplace(id, BallObj(data, 0, 0));
    ballIdByQuantityId_.emplace(data->QuantityId, id);
    usableBallsJsonsDictionary_.emplace(id, data);
  }
  initialized_ = true;
  if (ConfigurationManager* parser = ConfigurationManager::Get()) parser->ParseBallsBonusDictionary();
}

BallObj* BallsManager::FindRecord(int32_t ballId) {
  auto it = ballsDictionary_.find(ballId);
  return it == ballsDictionary_.end() ? nullptr : &it->second;
}

bool BallsManager::IsBallQuantityId(int32_t ballQuantityId) const { return ballIdByQuantityId_.count(ballQuantityId) > 0; }

// Null for an unknown card id. Updates use this one, as the fallback of GetBallByQuantityId would
// put the cards on another ball.
BallObj* BallsManager::GetBallByQuantityIdForDataAccess(int32_t ballQuantityId) {
  auto it = ballIdByQuantityId_.find(ballQuantityId);
  return it == ballIdByQuantityId_.end() ? nullptr : FindRecord(it->second);
}

BallObj* BallsManager::GetBallByQuantityId(int32_t ballQuantityId) {
  if (BallObj* ball = GetBallByQuantityIdForDataAccess(ballQuantityId)) return ball;
  return GetBallByQuantityIdForDataAccess(kFallbackCardID);
}

const BallObj* BallsManager::GetBall(int32_t ballId) const { return const_cast<BallsManager*>(this)->GetBall(ballId); }

// Looks for the ball, then for the fallback of its category: a premium ball barred by its version
// becomes the premium fallback. An id outside the catalogue is judged by the data of the common
// fallback ball. The result is null if the fallback is not in the table either.
BallObj* BallsManager::GetBall(int32_t ballId) {
  if (BallObj* ball = FindRecord(ballId)) return ball;
  const BallJsonData* data = GetBallJsonData(ballId);
  return FindRecord(getBallFallbackId(data != nullptr ? data->category : Category::common));
}

const BallJsonData* BallsManager::GetBallJsonData(int32_t ballId) const {
  auto it = ballsJsonsDictionary_.find(ballId);
  if (it == ballsJsonsDictionary_.end()) it = ballsJsonsDictionary_.find(kFallbackCommonBallID);
  return it == ballsJsonsDictionary_.end() ? nullptr : it->second.get();
}

const BallJsonData* BallsManager::GetUsableBallJsonData(int32_t ballId) const {
  if (auto it = usableBallsJsonsDictionary_.find(ballId); it != usableBallsJsonsDictionary_.end()) return it->second.get();
  const BallJsonData* data = GetBallJsonData(ballId);
  auto fallback = usableBallsJsonsDictionary_.find(getBallFallbackId(data != nullptr ? data->category : Category::common));
  return fallback == usableBallsJsonsDictionary_.end() ? nullptr : fallback->second.get();
}

std::vector<int32_t> BallsManager::GetBallIds() const {
  std::vector<int32_t> ids;
  ids.reserve(ballsDictionary_.size());
  for (const auto& [id, ball] : ballsDictionary_) ids.push_back(id);
  return ids;
}

std::vector<BallObj*> BallsManager::GetBallList() {
  std::vector<BallObj*> list;
  for (auto& [id, ball] : ballsDictionary_) list.push_back(&ball);
  return list;
}

std::vector<BallObj*> BallsManager::GetBallListByCategory(Category category) {
  std::vector<BallObj*> list;
  for (auto& [id, ball] : ballsDictionary_)
    if (ball.BallData && ball.BallData->category == category) list.push_back(&ball);
  return list;
}

std::vector<BallObj*> BallsManager::GetCollectedBallsOfCategory(Category category) {
  std::vector<BallObj*> list = GetBallListByCategory(category);
  std::erase_if(list, [](const BallObj* ball) { return ball->level <= 0; });
  return list;
}

int32_t BallsManager::GetCollectedBallsCount() const {
  return static_cast<int32_t>(std::count_if(ballsDictionary_.begin(), ballsDictionary_.end(),
                                            [](const auto& entry) { return entry.second.IsOwned(); }));
}

int32_t BallsManager::GetBallUpgradeCountByCategory(Category category) const {
  // Level 1 comes without an upgrade, so levels 1, 3 and 4 count 0 + 2 + 3 = 5.
  int32_t count = 0;
  for (const auto& [id, ball] : ballsDictionary_)
    if (ball.BallData && ball.BallData->category == category && ball.level > 1) count += ball.level - 1;
  return count;
}

int32_t BallsManager::GetPossibleBallUpgradeCount() const {
  return static_cast<int32_t>(std::count_if(ballsDictionary_.begin(), ballsDictionary_.end(),
                                            [](const auto& entry) { return entry.second.CanLevelUp(); }));
}

// ---------------------------------------------------------------- cards and levels

void BallsManager::ChangedLevelOrCards(BallObj& ball) {
  // Skills first, because the next call hands the ball to SkillsManager with them. The perks are
  // renewed even for a ball that is not equipped, since they sum the levels of a whole category.
  ball.updateSkillValues();
  updatePlayerBallStats(ball);
  if (BallsBonuses* perks = BallsBonuses::Get()) perks->UpdateBonuses();
}

bool BallsManager::UpdateBallQuantity(int32_t ballId, int32_t level, int32_t quantity) {
  BallObj* ball = FindRecord(ballId);
  if (ball == nullptr) {
    engine::Debug::LogWarning("[BALL] no usable ball " + std::to_string(ballId) + " on this client; its level and cards are skipped");
    return false;
  }
  ball->PrevQuantity = ball->Quantity;
  ball->Quantity = quantity;
  ball->level = level;
  ChangedLevelOrCards(*ball);
  return true;
}

bool BallsManager::UpdateBallQuantityByQuantityId(int32_t ballQuantityId, int32_t quantity) {
  BallObj* ball = GetBallByQuantityIdForDataAccess(ballQuantityId);
  if (ball == nullptr) {
    engine::Debug::LogWarning("[BALL] card id " + std::to_string(ballQuantityId) + " belongs to no usable ball; skipped");
    return false;
  }
  // Cards alone lift a ball to level 1 and no further; higher levels come from an upgrade or
  // UpdateBallQuantity. Level 0 with 6 cards becomes 1, level 2 with 7 cards stays 2.
  if (quantity == 1 || (quantity > 1 && ball->level == 0)) ball->level = 1;
  ball->PrevQuantity = ball->Quantity;
  ball->Quantity = quantity;
  ChangedLevelOrCards(*ball);
  return true;
}

void BallsManager::updatePlayerBallStats(const BallObj& ball) {
  const BallObj* current = CurrentBall();
  // While no ball is current, the changed one is passed on as well.
  if (current == nullptr || current->ID == ball.ID) Rerora::SkillsManager::Instance().UpdatePlayerSkill(ball);
}

// ---------------------------------------------------------------- the current ball

const BallObj* BallsManager::CurrentBall() const {
  // The copy with the server's level wins for as long as it exists.
  if (reportedBall_) return &*reportedBall_;
  if (!currentBallId_) return nullptr;
  // Looked up by id at the time of the call, so a rebuilt table gives its new record, or null if
  // the ball is gone.
  auto it = ballsDictionary_.find(*currentBallId_);
  return it == ballsDictionary_.end() ? nullptr : &it->second;
}

bool BallsManager::IsCurrentBall(const BallObj* ball) const {
  const BallObj* current = CurrentBall();
  // Compares ids, not addresses, because the current ball may be the reported copy.
  return ball != nullptr && current != nullptr && current->ID == ball->ID;
}

void BallsManager::onEquipBall(const BallObj* ball, bool sendData) {
  if (ball == nullptr) return;
  // Taken before the reset below: ball may point at reportedBall_, as CurrentBall can return it,
  // and would dangle afterwards.
  const int32_t id = ball->ID;
  currentBallId_ = id;
  reportedBall_.reset();
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true)) cosmetics->EquipPlayerBall(id);
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
    holder->UpdateBallSlotItems();
    // Left out with sendData false, as when the server itself named the ball in a report.
    if (sendData) holder->SendPlayerDataToServer();
  }
  if (Hooks::refreshAllDeals) Hooks::refreshAllDeals();
}

void BallsManager::onEquipBall(int32_t ballId) { onEquipBall(GetBall(ballId), true); }

void BallsManager::RefreshPlayerBall() {
  const BallObj* current = CurrentBall();
  if (current == nullptr) return;
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true))
    cosmetics->EquipPlayerBall(current->ID);
}

void BallsManager::OnManagedContentBundleLoaded(const std::string& bundleName) {
  const BallObj* current = CurrentBall();
  if (current != nullptr && current->BallData && current->BallData->package == bundleName) RefreshPlayerBall();
}

// ---------------------------------------------------------------- upgrades

void BallsManager::SendUpgradeBall(const BallObj& ball) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !ball.BallData) {
    engine::Debug::LogError("[BALL] no connection to buy the next level of ball " + std::to_string(ball.ID));
    if (Hooks::showUpgradeError) Hooks::showUpgradeError();
    return;
  }
  // The ball id travels along, and the answer's purchase_id is read as a ball id again.
  connection->PurchaseOtherProduct(std::to_string(ball.BallData->UpgradePurchaseId), std::to_string(ball.ID));
  // The level asked for is noted now, since the record may change before the answer.
  StartUpgradeWait(ball.ID, ball.level + 1);
}

void BallsManager::StartUpgradeWait() {
  waitingUpdateData = true;
  upgradeDeadline_ = engine::Time::realtimeSinceStartupAsDouble() + UpgradeTimeoutSeconds;
  sentUpgrade_.reset();
}

void BallsManager::StartUpgradeWait(int32_t ballId, int32_t levelReached) {
  // Has to come first, because it clears sentUpgrade_.
  StartUpgradeWait();
  sentUpgrade_ = SentUpgrade{ballId, levelReached};
}

void BallsManager::OnUpgradeBallResults(const protocol::purchase_other_result& result) {
  // Answers carry no request id: one while nothing waits is late for the
  // upgrade whose wait gave up (applied), or a repeat or foreign (ignored).
  const std::optional<int32_t> id = UpgradeExchange::ReadInt(result.purchase_id());
  // The answer of an upgrade given up on may come while the next one waits:
  // it is that late one's, and the wait goes on for its own answer.
  const bool lateWhileWaiting = waitingUpdateData && lateUpgrade_ && id && lateUpgrade_->ballId == *id && sentUpgrade_ &&
                                sentUpgrade_->ballId != *id;
  // Suppose ball 7 timed out and ball 9 waits: an answer for 7 goes to the old upgrade, one for 9
  // to the wait. If both upgrades concern the same ball, the answer counts for the wait.
  const bool late = !waitingUpdateData || lateWhileWaiting;
  if (late && !(lateUpgrade_ && id && lateUpgrade_->ballId == *id)) {
    engine::Debug::LogWarning("[BALL] an upgrade answer for " + result.purchase_id() + " with no upgrade pending; ignored");
    return;
  }
  // The note is taken out as it is used, so a repeat of a late answer finds nothing and is
  // ignored.
  const std::optional<SentUpgrade> sent = late ? lateUpgrade_ : sentUpgrade_;
  (late ? lateUpgrade_ : sentUpgrade_).reset();
  // Strict lookup without a fallback, so that no other ball gets the level.
  BallObj* ball = id ? FindRecord(*id) : nullptr;
  // The noted level counts if it belongs to this ball, otherwise one above the present level. If 3
  // was asked for and the record has meanwhile come to 3, the check below finds 3 < 3 false and
  // Pay is not called.
  const int32_t levelReached = sent && ball != nullptr && sent->ballId == ball->ID ? sent->levelReached
                               : ball != nullptr                                    ? ball->level + 1
                                                                                    : 0;
  // A level the record already has came with the server's state, its price with it.
  if (result.result() == protocol::purchase_other_result::Success && ball != nullptr && ball->level < levelReached &&
      UpgradeExchange::Pay("ball:" + std::to_string(ball->ID), levelReached, ball->CostType(), ball->UpgradeCost(), late)) {
    // Raised after Pay, because CostType and UpgradeCost read the old level: from 2 to 3 the price
    // is the entry at index 1.
    ball->level = levelReached;
    // Runs before the hooks and events, so listeners read the new skills and perks.
    ChangedLevelOrCards(*ball);
    if (Hooks::refreshDealCards) Hooks::refreshDealCards(ball->ID);
    SendBallUpgradeAchievementEvent(*ball);
    onUpgradeBallSuccess.Invoke();
    if (ball->BallData) onUpgradeBallUpdateValues.Invoke(ball->BallData->category);
    // The card that put the waiting panel up may have been redrawn meanwhile,
    // which ends its routine: the wait's end takes the panel down.
    if (!late && net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
  } else if (!late) {
    if (ball == nullptr) engine::Debug::LogError("[BALL] an upgrade answer for unknown ball " + result.purchase_id());
    OnUpgradeBallError(id.value_or(-1));
  }
  // The other upgrade is still open, so its flag and deadline must stay; just the interface is
  // refreshed.
  if (lateWhileWaiting) {
    if (net::FeatureServices::broadcastUpdateInterface) net::FeatureServices::broadcastUpdateInterface();
    return;
  }
  EndUpgradeWait();
}

void BallsManager::OnUpgradeBallError(int32_t /*id*/) {
  if (net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
}

void BallsManager::EndUpgradeWait() {
  // Listeners of this broadcast still see waitingUpdateData set, while the deals hook below finds
  // it cleared.
  if (net::FeatureServices::broadcastUpdateInterface) net::FeatureServices::broadcastUpdateInterface();
  waitingUpdateData = false;
  if (Hooks::refreshAllDeals) Hooks::refreshAllDeals();
}

void BallsManager::OnConnectionLost() {
  if (!waitingUpdateData) return;
  engine::Debug::LogWarning("[BALL] the connection went while an upgrade waited for its answer");
  // Moved to lateUpgrade_, so an answer that still arrives can be matched. An older late upgrade
  // is replaced: one is remembered at a time.
  lateUpgrade_ = sentUpgrade_;
  sentUpgrade_.reset();
  OnUpgradeBallError(-1);
  EndUpgradeWait();
  if (Hooks::showUpgradeError) Hooks::showUpgradeError();
}

void BallsManager::Update() {
  // The deadline is compared here, so a wait lasts at least UpgradeTimeoutSeconds and ends with
  // the next Update after that.
  if (waitingUpdateData && engine::Time::realtimeSinceStartupAsDouble() >= upgradeDeadline_) {
    engine::Debug::LogWarning("[BALL] the server did not answer the upgrade in time");
    // The wait ends, the upgrade does not: its answer may still come.
    lateUpgrade_ = sentUpgrade_;
    sentUpgrade_.reset();
    OnUpgradeBallError(-1);
    EndUpgradeWait();
    if (Hooks::showUpgradeError) Hooks::showUpgradeError();
  }
  // Skill upgrades have their own timeout, checked whether or not a ball upgrade waits.
  Rerora::SkillsManager::Instance().CheckUpgradeTimeout(engine::Time::realtimeSinceStartupAsDouble());
}

void BallsManager::SendBallUpgradeAchievementEvent(const BallObj& ball) const {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("ballId", ball.ID);
  data.AddData("ballType", static_cast<int32_t>(ball.BallData ? ball.BallData->category : Category::common));
  data.AddData("ballLevel", ball.level);
  data.AddData("upgradeCost", ball.UpgradeCost());
  // The counts include this upgrade, as the caller has already raised the level.
  data.AddData("commonBallUpgradeCount", GetBallUpgradeCountByCategory(Category::common));
  data.AddData("premiumBallUpgradeCount", GetBallUpgradeCountByCategory(Category::premium));
  data.AddData("vipBallUpgradeCount", GetBallUpgradeCountByCategory(Category::vip));
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::ball_upgrade>(data);
}

// ---------------------------------------------------------------- report and reset

bool BallsManager::BallReportReceived(const google::protobuf::RepeatedPtrField<protocol::stat>& stats) {
  auto it = std::find_if(stats.begin(), stats.end(), [](const protocol::stat& s) { return s.t() == protocol::stat::Bb; });
  if (it == stats.end()) return false;
  const auto ballId = static_cast<int32_t>(it->bid());
  const auto reportedLevel = static_cast<int32_t>(it->l());
  const BallObj* current = CurrentBall();
  if (current == nullptr || current->ID != ballId) {
    // Follows the server's choice without sending it back. GetBall may give a fallback, so the
    // equipped id can differ from ballId.
    onEquipBall(GetBall(ballId), false);
    current = CurrentBall();
  }
  if (current == nullptr || current->level == reportedLevel) return false;
  // The server's level decides the match; the stored record keeps its own.
  BallObj reported(current->BallData, current->Quantity, reportedLevel);
  reported.updateSkillValues();
  // Built as a separate object first, because current may point into reportedBall_. With 3 stored
  // and 5 reported, the match uses level 5 and the record stays at 3.
  reportedBall_ = reported;
  updatePlayerBallStats(*reportedBall_);
  return true;
}

void BallsManager::OnBallTweakReceived() {
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true)) cosmetics->OnBallTweakReceived();
  onEquipBall(GetBall(kFallbackCommonBallID), true);
}

// ---------------------------------------------------------------- bots

BallsManager::BotBallWeights BallsManager::BotWeights(const CustomizationBotConfiguration& botConfig, int32_t skillLevel) {
  float p = botConfig.premiumBallPercentage / 100.0f;
  float v = botConfig.vipBallPercentage / 100.0f;
  // Common gets the rest; percentages above 100 together leave 0 and no shift below.
  float c = std::max(1.0f - p - v, 0.0f);
  if (c > 0) {
    float factor = 0;
    switch (skillLevel) {
      case 1: factor = 0.25f; break;
      case 2: factor = 0.45f; break;
      case 3: factor = 0.7f; break;
      case 4: factor = 0.85f; break;
      case 5: factor = 1.0f; break;
      default: factor = 0; break;
    }
    // Part of the common share that moves to better balls; the three weights keep their sum. With
    // premium 20, vip 10 and skill level 5, c and d are both 0.7, so premium gets 0.2 + 0.35 =
    // 0.55, vip 0.1 + 0.28 + 0.07 = 0.45 and common 0.
    const float d = c * factor;
    if (p > 0) {
      p += d / 2;
      c -= d;
    } else {
      // Without a premium share half of d stays put; the other half goes to vip below, or back to
      // common if vip is 0 as well.
      c -= d / 2;
    }
    // The same rule for the last 0.4 and 0.1 of the share.
    for (const float share : {0.4f * d, 0.1f * d}) {
      if (v > 0)
        v += share;
      else if (p > 0)
        p += share;
      else
        c += share;
    }
  }
  return {c, p, v};
}

int32_t BallsManager::ChooseBallForBot(int32_t /*botLevel*/, const CustomizationBotConfiguration& botConfig,
                                       int32_t skillLevel) const {
  std::vector<int32_t> common, premium, vip;
  for (const auto& [id, ball] : ballsDictionary_) {
    if (!ball.BallData || !ball.BallData->foundInBags) continue;
    switch (ball.BallData->category) {
      case Category::common: common.push_back(id); break;
      case Category::premium: premium.push_back(id); break;
      case Category::vip: vip.push_back(id); break;
      case Category::legendary: break;  // never for bots
    }
  }
  BotBallWeights w = BotWeights(botConfig, skillLevel);
  // An empty list gives up its weight, and dividing by the total spreads it over the others.
  if (common.empty()) w.common = 0;
  if (premium.empty()) w.premium = 0;
  if (vip.empty()) w.vip = 0;
  const float total = std::max(w.common, 0.0f) + std::max(w.premium, 0.0f) + std::max(w.vip, 0.0f);
  if (total <= 0) return kFallbackCommonBallID;
  // The range is laid out as vip, premium, common: with weights 0.45, 0.55 and 0 a draw of 0.3
  // gives vip and 0.6 gives premium.
  const float r = engine::Random::value();
  const std::vector<int32_t>* picked = &common;
  if (r < w.vip / total)
    picked = &vip;
  else if (r < w.vip / total + w.premium / total)
    picked = &premium;
  // A draw of exactly 1 can land on an empty common list.
  if (picked->empty()) return kFallbackCommonBallID;
  return (*picked)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(picked->size())))];
}
