#pragma once
// The game's piggy bank: learns the points table at session start, asks the
// server for the current piggy bank (212/213), follows its progress pushes
// (216), buys the full piggy bank with coins, cash or the store, opens it
// through the server's claim answer (214/215) and keeps the two dates the
// popup rule reads. The server owns the bank; the client mirrors it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/BagsProduct.h"
#include "economy/PiggyBankManager.h"
#include "engine/Routine.h"
#include "persistence/PlayerData.h"
#include "protocol/purchases.pb.h"

struct GrantLine;
class ProductData;
namespace protocol {
class item_won;
class piggy_points;
}

class CorvellPiggyBankManager : public PiggyBank::PiggyBankManager {
 public:
  // The product id of a piggy bank among received items.
  static inline int32_t PIGGY_BANK_ID = 100050;
  // Default seconds a purchase or a claim waits for the server.
  static constexpr float kAnswerWaitSeconds = 15.0f;

  struct ProgressNotice {
    int32_t level = 0;
    uint32_t prevProgress = 0;
    uint32_t currProgress = 0;
    uint32_t totalProgress = 0;
  };

  // What the bank needs of areas above it; unbound, each does nothing.
  struct Hooks {
    FK_HOOKS_OF("CorvellPiggyBankManager::Hooks", Quillon::Core::Area::kShop);
    FK_HOOK(enqueueNotice, void(const ProgressNotice& notice));
    // A bag is being revealed on the open-bag page: a notice may show now.
    FK_HOOK(bagRevealing, bool());
    // The opening page with the items won (the next bank's token last).
    FK_HOOK(openPiggyPage, void(const std::vector<BagsProduct>& items));
    FK_HOOK(filled, void(int32_t level));
    FK_HOOK(opened, void(int32_t level));

    // The opened bank's contents: paid once through the grant applier on the
    // claim answer (the currencies it counted itself ride in the same pay-out),
    // and the bag page's items shown afterwards. Unbound, nothing is paid or shown.
    FK_HOOK(payOpenedBag, void(const std::vector<protocol::item_won>& won, const std::string& answerKey,
                               const std::vector<GrantLine>& currencies));
    FK_HOOK(openedBagItems, std::vector<BagsProduct>(const std::vector<protocol::item_won>& won));
  };
  static Hooks& hooks();

  static CorvellPiggyBankManager* Instance();
  static CorvellPiggyBankManager* Get() { return Instance(); }

  void Start() override;
  void OnDestroy() override;

  bool IsBuying() const { return isBuying; }
  void SetIsBuying(bool value);

  int32_t GetMinLevelFeature() const { return minLevelForFeature; }
  int32_t GetPiggyBankCurrentLevel() const;
  uint32_t GetPiggyBankCurrentProgression() const { return status ? status->current_progression : 0; }
  uint32_t GetPiggyBankPointMaxProgression() const { return status ? status->max_progression : 0; }
  uint32_t GetPiggyBankCost() const;
  std::vector<PiggyBank::PiggyBankPointsConfigData> GetPiggyBankBagPoints() const;
  std::shared_ptr<ProductData> PiggyBankProductData();
  // The player's owned record of the piggy bank's product; none without one.
  std::optional<PlayerData::ProductInfo> PiggyBankProductInfo();
  bool IsPiggyBankInAppPurchase();

  void OnSessionStateReceived(const std::vector<protocol::piggy_points>& piggyPoints);
  void OnLevelUp(int32_t level);
  void PiggyStatusResponse(const protocol::piggy_status_response& data);
  void ReceivePiggyBankProgressionUpdateResponse(const protocol::update_piggy_status* data);
  void ReceiveClaimPiggyBankResponse(const protocol::claim_piggy_response& data);
  void OnSoftPurchaseResponse(const protocol::purchase_product_result& data);
  void CheckCachedNotification();
  void OnInappFinalized() {}

  bool IsFeatureUnlocked() override;
  bool IsPiggyBankProductOwned() override;
  void SetPiggyBankPopupShown() override;
  bool HasCachedNotice() const { return cachedPiggyBankProgressNotifData.has_value(); }

 protected:
  void SendPiggyBankStatusRequest() override;
  void SendPiggyBankBuyRequest() override;
  void InitializePiggyBankDataHolder() override;
  void InitializePiggyBankPointsDataHolder() override;
  std::string GetCompletedDataFromPersistence() override;
  std::string GetShowedDataFromPersistence() override;

 private:
  static bool PiggyEnabled();
  // Every configuration that becomes ready sets the unlock level again.
  void OnConfigReady();
  bool configReadySubscribed_ = false;
  float AnswerWaitSeconds() const;
  std::optional<PiggyBank::PiggyBankStatus> ConvertProtoStatus(const protocol::piggy* piggy);
  static PiggyBank::PiggyBankConfigData GetItemForDataHolder(const protocol::piggy& piggy);
  void SetupPiggyBankPoints(const std::vector<protocol::piggy_points>& piggyPoints);
  // Breaks open a bank the player owns; the wait ends with its answer or its deadline.
  void SendClaimPiggyBankRequest();
  void SoftPurchase();
  engine::Routine WaitForPurchase(float limit);
  // Ends the buy `mine` when no claim answer comes in time.
  engine::Routine WaitForClaim(int32_t mine, float limit);
  engine::Routine ApplyClaim(protocol::claim_piggy_response data, float limit);
  // False when the request went nowhere.
  static bool Send(int32_t type);
  static void StoreNow(const char* key);
  static void DeleteDates();

  bool isBuying = false;
  bool waitingForPurchaseResponse = false;
  std::optional<protocol::purchase_product_result> purchaseProductResult;
  std::optional<ProgressNotice> cachedPiggyBankProgressNotifData;
  std::shared_ptr<ProductData> piggyBankProductData;
  // Buys or claims still running; each ends with IsBuying false.
  int32_t generation_ = 0;
};
