#pragma once
// The authored definition of one offer: a data asset of a campaign, named by
// its file (the offer's name inside the engine). Trigger configurations are
// assets of their own, named by path.

#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "promotions/engine/DataAccess.h"
#include "promotions/engine/OfferKinds.h"
#include "promotions/engine/TriggerConfig.h"

namespace Quillon::PromoSystem {

class Offer;

class OfferConfig : public IBindingTarget {
 public:
  const PropertyRegistry& BoundProperties() const override;
  void Fields(engine::FieldVisitor& v);

  // Resolves the binding kept for the property, when there is one.
  // The binding writes into this configuration: its values are the player's, not authored constants.
  void ProcessDataAccess(const std::string& propertyName) const;
  // The action of that id, after its binding; none when there is no such action.
  const ActionConfig* GetAction(const std::string& actionId) const;

  // Loads data/resources/<path> and the trigger assets it names; none, with
  // the reason logged, when the offer or one of its triggers does not load.
  static std::shared_ptr<OfferConfig> Load(std::string_view path);
  // Names, triggers and bindings of a configuration read from elsewhere (a campaign
  // bundle); `load` finds a trigger by the path the data names.
  static std::shared_ptr<OfferConfig> Resolve(std::shared_ptr<OfferConfig> config, std::string_view path,
                                              const std::function<std::shared_ptr<TriggerConfig>(const std::string&)>& load);

  const std::string& OfferName() const { return name; }
  // After its binding, when it has one.
  bool ShouldInstanceOffer() const;
  // The persistence records this offer keeps on disk.
  const std::vector<std::string>& PersistenceKeyIds() const { return persistenceKeyIds; }
  // A new offer built from this configuration; none when it is not to be instanced.
  std::unique_ptr<Offer> InstantiateOffer() const;
  // The authoring checks; false when one failed.
  bool OnValidate();

  std::string name;  // the asset's name
  bool shouldInstanceOffer = true;
  std::string campaignId = "DefaultPack";
  OfferType offerType = OfferType::None;
  bool shouldSkipSaveState = false;
  int32_t badgePriority = 0;
  bool isAuto = false;
  bool isVisible = true;
  bool isEnabled = true;
  std::vector<PromotionDisplayConfig> displayConfigs;
  int64_t startDate = -1;
  int64_t endOfActivationDate = -1;
  int64_t endDate = -1;
  std::shared_ptr<TriggerConfig> startTriggerConfig;
  std::shared_ptr<TriggerConfig> wakeUpTriggerConfig;
  std::shared_ptr<TriggerConfig> badgeEndTriggerConfig;
  std::shared_ptr<TriggerConfig> interruptTriggerConfig;
  std::shared_ptr<TriggerConfig> resumeTriggerConfig;
  std::shared_ptr<TriggerConfig> killTriggerConfig;
  std::shared_ptr<TriggerConfig> resetTriggerConfig;
  std::shared_ptr<TriggerConfig> popupTriggerConfig;
  std::string offerId;
  std::string familyId;
  std::string subFamilyId;
  std::vector<StoreChanges> storeChanges;
  std::vector<NotificationConfig> notificationConfigs;
  std::vector<std::string> persistenceKeyIds;
  std::vector<ActionConfig> actionConfigs;
  std::vector<DataAccessRecord> dataAccesses;  // as authored; built into the dictionary at load
  // Player-dependent values, by the property they write.
  std::map<std::string, std::shared_ptr<DataAccess>> dataAccessDictionary;

 private:
  // The trigger assets' paths as the data names them, by role.
  struct TriggerPaths {
    std::string start, wakeUp, badgeEnd, interrupt, resume, kill, reset, popup;
  } triggerPaths_;
};

}  // namespace Quillon::PromoSystem
