#pragma once
// The ball catalogue and the player's ball states: cards, levels, the current
// ball, upgrades bought from the server, the server's ball report and reset,
// and the bot's ball.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "config/records/BallJsonData.h"
#include "config/records/CostData.h"
#include "engine/Event.h"
#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}  // namespace google::protobuf
namespace protocol {
class purchase_other_result;
class stat;
}  // namespace protocol
class CustomizationBotConfiguration;

// The player's state of one ball.
class BallObj {
 public:
  BallObj() = default;
  // The count goes to both card fields; stat values stay 0 until updateSkillValues.
  BallObj(std::shared_ptr<BallJsonData> data, int32_t quantity, int32_t level);

  int32_t ID = 0;
  std::shared_ptr<BallJsonData> BallData;
  // 0: not owned.
  int32_t level = 0;
  // Cards of the ball, and the count before the last update.
  int32_t Quantity = 0;
  int32_t PrevQuantity = 0;
  int32_t SkillPower = 0;
  int32_t SkillAccuracy = 0;
  int32_t SkillCurve = 0;

  int32_t getCurrentLevel() const { return level; }
  bool IsOwned() const { return level > 0; }
  bool IsUnLoked() const { return level > 0; }
  bool IsUnactive() const { return false; }
  int32_t getLevelFromQuantity() const;
  bool CanLevelUp() const;
  // The cards held towards the next level.
  int32_t getQuantity(bool usePrev) const;
  // The cards one level step needs.
  int32_t getQuantityForTheNextLevel(int32_t plusExtra) const;
  int32_t getQuantityForLevel(int32_t askedLevel) const;
  int32_t UpgradeCost() const;
  CostData::CurrencyType CostType() const;
  int32_t NextUpgradePower(int32_t extra) const;
  int32_t NextUpgradeAccuracy(int32_t extra) const;
  int32_t NextUpgradeCurve(int32_t extra) const;
  float getStatsSum() const;
  // The stat values of the level (a ball at level 0 gets those of level 1).
  void updateSkillValues();
  // The ball's equip icon from its model; while the model is missing its
  // bundle is asked for and the category's disabled icon stands in.
  std::shared_ptr<engine::Sprite> GetBallIconForUi() const;
  // Whether the catalogue holds the ball's own model (its icon is the real one).
  bool IsBallIconAvailable() const;

 private:
  const std::vector<int32_t>& cards() const;
};

class BallsManager : public Manager<BallsManager> {
 public:
  using Catalogue = BallsCatalogue;

  // How the interface dresses a ball of one category (interface data).
  using UIBallCategoryData = ::UIBallCategoryData;

  // What the balls reach outside their area; unbound: nothing happens.
  struct Hooks {
    FK_HOOKS_OF("BallsManager::Hooks", Quillon::Core::Area::kEquipment);
    // The shop's scroller page is active: every daily deal refreshes.
    FK_STATIC_HOOK(refreshAllDeals, void());
    // The bag deals refresh the cards offering this ball.
    FK_STATIC_HOOK(refreshDealCards, void(int32_t ballId));
    // An upgrade the server never answered: the error notice.
    FK_STATIC_HOOK(showUpgradeError, void());
    static void Reset();
  };

  // The balls whose models stand in for a ball of each category without its own.
  static constexpr int32_t kFallbackCommonBallID = 5000;
  static constexpr int32_t kFallbackPremiumBallID = 5006;
  static constexpr int32_t kFallbackVipBallID = 5011;
  static constexpr int32_t kFallbackLegendBallID = 5011;
  static constexpr int32_t kFallbackCardID = 6000;
  static int32_t getBallFallbackId(BallJsonData::BallCategory category);

  void Fields(engine::FieldVisitor& visitor) override { visitor.Field("UpgradeTimeoutSeconds", UpgradeTimeoutSeconds); }
  void Update() override;

  // Rebuilds every record at 0 cards and level 0 and asks for the ball perks.
  void initialize(const Catalogue& ballsJsonsDictionary);
  bool IsInitialized() const { return initialized_; }

  // ---- lookups ----
  bool IsBallQuantityId(int32_t ballQuantityId) const;
  // The record of the card id, else that of card 6000 (null before the catalogue).
  BallObj* GetBallByQuantityId(int32_t ballQuantityId);
  // The record of the card id, or null.
  BallObj* GetBallByQuantityIdForDataAccess(int32_t ballQuantityId);
  // The player's record, else the record of the ball's category fallback (null before the catalogue).
  BallObj* GetBall(int32_t ballId);
  const BallObj* GetBall(int32_t ballId) const;
  // The ball's own record, or null (no fallback).
  BallObj* GetBallForDataAccess(int32_t ballId) { return FindRecord(ballId); }
  // The configured ball; an unknown id gives ball 5000 (null when that is missing too).
  const BallJsonData* GetBallJsonData(int32_t ballId) const;
  // The ball when this client can use it, else its category's fallback.
  const BallJsonData* GetUsableBallJsonData(int32_t ballId) const;
  std::vector<int32_t> GetBallIds() const;
  std::vector<BallObj*> GetBallList();
  std::vector<BallObj*> GetBallListByCategory(BallJsonData::BallCategory category);
  std::vector<BallObj*> GetCollectedBallsOfCategory(BallJsonData::BallCategory category);
  int32_t GetCollectedBallsCount() const;
  int32_t GetBallUpgradeCountByCategory(BallJsonData::BallCategory category) const;
  int32_t GetPossibleBallUpgradeCount() const;
  const std::map<int32_t, BallObj>& balls() const { return ballsDictionary_; }

  // ---- cards and levels ----
  // False (logged, nothing changed) for an id without a record of its own:
  // a fallback ball must not take another ball's cards.
  bool UpdateBallQuantity(int32_t ballId, int32_t level, int32_t quantity);
  // A count of exactly 1 sets level 1; more cards give an unowned ball level 1.
  bool UpdateBallQuantityByQuantityId(int32_t ballQuantityId, int32_t quantity);
  // Rewrites the shot numbers when this is the current ball (or there is none).
  void updatePlayerBallStats(const BallObj& ball);

  // ---- the current ball ----
  const BallObj* CurrentBall() const;
  // By id: after a stat report the current ball is a copy at the server's level,
  // never the stored record itself.
  bool IsCurrentBall(const BallObj* ball) const;
  void onEquipBall(const BallObj* ball, bool sendData);
  void onEquipBall(int32_t ballId);
  void RefreshPlayerBall();
  void OnManagedContentBundleLoaded(const std::string& bundleName);

  // ---- upgrades ----
  void SendUpgradeBall(const BallObj& ball);
  // The answer is awaited from now on, for UpgradeTimeoutSeconds; with the
  // ball and the level it asks for, an answer after the time-out still applies.
  void StartUpgradeWait();
  void StartUpgradeWait(int32_t ballId, int32_t levelReached);
  void OnUpgradeBallResults(const protocol::purchase_other_result& result);
  void OnUpgradeBallError(int32_t id);
  // The connection went: a pending upgrade fails.
  void OnConnectionLost();
  bool waitingUpdateData = false;
  // Seconds an upgrade waits for its answer (real time).
  float UpgradeTimeoutSeconds = 20.0f;
  engine::Event<> onUpgradeBallSuccess;
  engine::Event<BallJsonData::BallCategory> onUpgradeBallUpdateValues;

  // ---- the server's report and reset ----
  // True when the reported level differs from the current ball's.
  bool BallReportReceived(const google::protobuf::RepeatedPtrField<protocol::stat>& stats);
  void OnBallTweakReceived();

  // ---- bots ----
  struct BotBallWeights {
    float common = 0, premium = 0, vip = 0;
  };
  // skillLevel: the bot's AI skill level (very_easy 0 .. ultra_hard 5).
  static BotBallWeights BotWeights(const CustomizationBotConfiguration& botConfig, int32_t skillLevel);
  int32_t ChooseBallForBot(int32_t botLevel, const CustomizationBotConfiguration& botConfig, int32_t skillLevel) const;

 private:
  BallObj* FindRecord(int32_t ballId);
  void ChangedLevelOrCards(BallObj& ball);
  void EndUpgradeWait();
  void SendBallUpgradeAchievementEvent(const BallObj& ball) const;

  bool initialized_ = false;
  std::map<int32_t, std::shared_ptr<BallJsonData>> ballsJsonsDictionary_;
  std::map<int32_t, std::shared_ptr<BallJsonData>> usableBallsJsonsDictionary_;
  // Records by ball id; card ids point into it.
  std::map<int32_t, BallObj> ballsDictionary_;
  std::map<int32_t, int32_t> ballIdByQuantityId_;
  std::optional<int32_t> currentBallId_;
  // The server's level for the current ball, held apart from the stored record.
  std::optional<BallObj> reportedBall_;
  double upgradeDeadline_ = 0;
  // The upgrade sent, and the one whose wait gave up: its answer, however
  // late, still applies once; a repeat finds none.
  struct SentUpgrade {
    int32_t ballId = 0;
    int32_t levelReached = 0;
  };
  std::optional<SentUpgrade> sentUpgrade_, lateUpgrade_;
};
