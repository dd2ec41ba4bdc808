#pragma once
// The authored definition of one offer: a data asset of a campaign, named by
// its file (the offer's name inside the engine). Trigger configurations are
// assets of their own, named by path.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "promotions/engine/TriggerConfig.h"

namespace engine {
class FieldVisitor;
}

namespace Quillon::PromoSystem {

class Offer;

enum class OfferType : int32_t { None = 0, Information = 50, TimeBased = 100, Triggered = 150 };
enum class NotificationType : int32_t { BeforeBegin = 0, AfterBegin = 1, BeforeEnd = 2, AfterStartDate = 3, BeforeEndDate = 4 };

// A product shown instead of another while its offer is active.
struct StoreChanges {
  std::string ProductToActivate;
  std::string ProductToDeactivate;
  void Fields(engine::FieldVisitor& v);
  bool operator==(const StoreChanges& other) const = default;
};

struct NotificationConfig {
  std::string Identifier;
  std::string Message;
  NotificationType notificationType = NotificationType::BeforeBegin;
  int32_t DeltaTime = 0;
  void Fields(engine::FieldVisitor& v);
};

// One display of an offer: the display-type value and the template it shows.
struct PromotionDisplayConfig {
  int32_t displayType = 0;
  std::string layoutName;
  void Fields(engine::FieldVisitor& v);
};

class OfferConfig {
 public:
  void Fields(engine::FieldVisitor& v);

  // Loads data/resources/<path> and the trigger assets it names; none, with
  // the reason logged, when the offer or one of its triggers does not load.
  static std::shared_ptr<OfferConfig> Load(std::string_view path);

  const std::string& OfferName() const { return name; }
  bool ShouldInstanceOffer() const { return shouldInstanceOffer; }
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

 private:
  // The trigger assets' paths as the data names them, by role.
  struct TriggerPaths {
    std::string start, wakeUp, badgeEnd, interrupt, resume, kill, reset, popup;
  } triggerPaths_;
};

}  // namespace Quillon::PromoSystem
