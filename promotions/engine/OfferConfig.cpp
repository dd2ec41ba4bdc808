/*
 * Turns authored offer data into a configuration ready for use. The Fields methods read plain
 * values and trigger paths; Load fetches the asset, and Resolve replaces the paths with trigger
 * objects, nested ones included, then sets the name, builds the bindings and runs OnValidate.
 * Later reads through GetAction, ShouldInstanceOffer and InstantiateOffer first run the matching
 * binding, which may rewrite the field about to be read.
 */
#include "promotions/engine/OfferConfig.h"

#include <functional>
#include <utility>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/DataAccess.h"
#include "promotions/engine/Offer.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(OfferConfig);
ENGINE_REGISTER_ENUM(OfferType, None, Information, TimeBased, Triggered);
ENGINE_REGISTER_ENUM(TernaryBoolean, Default, Yes, No);
ENGINE_REGISTER_ENUM(NotificationType, BeforeBegin, AfterBegin, BeforeEnd, AfterStartDate, BeforeEndDate);

namespace {

// "promotions/WelcomeCampaign/SessionOffer" gives "SessionOffer"; a path without a slash is
// returned whole.
std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A nested trigger's children, by the paths its data names; none when one does not load.
using TriggerLoader = std::function<std::shared_ptr<TriggerConfig>(const std::string&)>;

// Walks the tree depth first. A plain trigger has nothing to load, and a nested one whose list is
// already filled is left alone, so an asset shared by several offers does not get its children
// twice.
bool LoadChildTriggers(TriggerConfig& trigger, const std::string& offerPath, int depth, const TriggerLoader& load) {
  auto* nested = dynamic_cast<TriggerOnNestedTriggersConfig*>(&trigger);
  if (nested == nullptr || !nested->triggerConfigs.empty()) return true;
  // Campaign data could name a trigger inside itself: nesting is bounded.
  if (depth > 8) {
    // The offer's own trigger is at depth 0, so nested triggers load down to depth 8 and one at
    // depth 9 is refused. A plain trigger at that depth has already returned true.
    engine::Debug::LogError("Promotion offer '" + offerPath + "' nests its triggers too deeply");
    return false;
  }
  for (const std::string& childPath : nested->triggerConfigPaths) {
    std::shared_ptr<TriggerConfig> child = load(childPath);
    // Catches a trigger that names itself directly. A longer loop, such as A naming B and B naming
    // A, runs into the depth limit instead.
    if (!child || child.get() == &trigger) {
      engine::Debug::LogError("Promotion offer '" + offerPath + "' names the trigger '" + childPath +
                              "', which was not loaded");
      return false;
    }
    child->TriggerName = LastSegment(childPath);
    if (!LoadChildTriggers(*child, offerPath, depth + 1, load)) return false;
    // Added only after its own children have loaded. In a loop the lists therefore stay empty on
    // the way down, and the walk reaches the depth limit.
    nested->triggerConfigs.push_back(std::move(child));
  }
  return true;
}

}  // namespace

void DisplayType::Fields(engine::FieldVisitor& v) { v.Field("layoutType", layoutType); }

void StoreChanges::Fields(engine::FieldVisitor& v) {
  v.Field("ProductToActivate", ProductToActivate);
  v.Field("ProductToDeactivate", ProductToDeactivate);
}

void NotificationConfig::Fields(engine::FieldVisitor& v) {
  v.Field("Identifier", Identifier);
  v.Field("Message", Message);
  v.Field("NotificationType", notificationType);
  v.Field("DeltaTime", DeltaTime);
}

void PromotionDisplayConfig::Fields(engine::FieldVisitor& v) {
  v.Field("displayType", displayType);
  v.Field("layoutName", AssetPath);  // the campaign bundles' key
  v.Field("SendAnalyticsEvents", sendAnalyticsEvents);
  v.Field("KeepInFocusIfDeactivatedWhileOnFocus", keepInFocusIfDeactivatedWhileOnFocus);
  v.Field("setsDataJsonString", setsDataJsonString);
}

void ActionConfig::Fields(engine::FieldVisitor& v) {
  v.Field("ActionLimit", ActionLimit);
  v.Field("ActionDismissesVisual", ActionDismissesVisual);
  v.Field("LimitDismissesVisual", LimitDismissesVisual);
  v.Field("LimitDeactivatesOffer", LimitDeactivatesOffer);
  v.Field("LimitKillsOffer", LimitKillsOffer);
  v.Field("ActionId", ActionId);
  v.Field("MethodName", MethodName);
  v.Field("Parameter", Parameter);
  v.Field("OfferName", OfferName);
}

// Visits authored values only. The name, the trigger objects and the binding dictionary are not
// read from data; Resolve fills them.
void OfferConfig::Fields(engine::FieldVisitor& v) {
  v.Field("shouldInstanceOffer", shouldInstanceOffer);
  v.Field("campaignId", campaignId);
  v.Field("offerType", offerType);
  v.Field("shouldSkipSaveState", shouldSkipSaveState);
  v.Field("badgePriority", badgePriority);
  v.Field("isAuto", isAuto);
  v.Field("isVisible", isVisible);
  v.Field("isEnabled", isEnabled);
  v.Field("displayConfigs", displayConfigs);
  v.Field("startDate", startDate);
  v.Field("endOfActivationDate", endOfActivationDate);
  v.Field("endDate", endDate);
  // The eight trigger keys hold asset paths, so they go into triggerPaths_ and not into the
  // trigger pointers of the same name.
  v.Field("startTriggerConfig", triggerPaths_.start);
  v.Field("wakeUpTriggerConfig", triggerPaths_.wakeUp);
  v.Field("badgeEndTriggerConfig", triggerPaths_.badgeEnd);
  v.Field("interruptTriggerConfig", triggerPaths_.interrupt);
  v.Field("resumeTriggerConfig", triggerPaths_.resume);
  v.Field("killTriggerConfig", triggerPaths_.kill);
  v.Field("resetTriggerConfig", triggerPaths_.reset);
  v.Field("popupTriggerConfig", triggerPaths_.popup);
  v.Field("offerId", offerId);
  v.Field("familyId", familyId);
  v.Field("subFamilyId", subFamilyId);
  v.Field("storeChanges", storeChanges);
  v.Field("notificationConfigs", notificationConfigs);
  v.Field("persistenceKeyIds", persistenceKeyIds);
  v.Field("actionConfigs", actionConfigs);
  v.Field("dataAccesses", dataAccesses);
}

// Can be const although the configuration changes: the binding writes through the non-const
// pointer that Resolve gave it. A property without a binding keeps its authored value.
void OfferConfig::ProcessDataAccess(const std::string& propertyName) const {
  const auto found = dataAccessDictionary.find(propertyName);
  if (found != dataAccessDictionary.end() && found->second) found->second->Process();
}

bool OfferConfig::ShouldInstanceOffer() const {
  ProcessDataAccess("ShouldInstanceOffer");
  return shouldInstanceOffer;
}

// When ids repeat, the first match wins. The pointer leads into actionConfigs and is valid only
// while that vector is unchanged.
const ActionConfig* OfferConfig::GetAction(const std::string& actionId) const {
  ProcessDataAccess("ActionConfigs");
  for (const ActionConfig& action : actionConfigs)
    if (action.ActionId == actionId) return &action;
  return nullptr;
}

std::shared_ptr<OfferConfig> OfferConfig::Load(std::string_view path) {
  std::shared_ptr<OfferConfig> config = engine::Resources::Load<OfferConfig>(path);
  if (!config) {
    engine::Debug::LogError("Promotion offer '" + std::string(path) + "' was not loaded");
    return nullptr;
  }
  // Data cannot set the name, since Fields does not visit it, so a filled name shows that Resolve
  // got past the triggers. Resolving again would repeat the whole work on a shared asset.
  if (!config->name.empty()) return config;  // resolved by an earlier load of the same asset
  return Resolve(std::move(config), path,
                 [](const std::string& triggerPath) { return engine::Resources::Load<TriggerConfig>(triggerPath); });
}

// Changes the given configuration in place and returns the same object. It must not be null, as
// its members are used at once.
std::shared_ptr<OfferConfig> OfferConfig::Resolve(std::shared_ptr<OfferConfig> config, std::string_view path,
                                                  const std::function<std::shared_ptr<TriggerConfig>(const std::string&)>& load) {
  // Pairs each role's path with the slot it fills, so that all roles go through the same loading
  // and the same refusal.
  const std::pair<const std::string*, std::shared_ptr<TriggerConfig>*> roles[] = {
      {&config->triggerPaths_.start, &config->startTriggerConfig},
      {&config->triggerPaths_.wakeUp, &config->wakeUpTriggerConfig},
      {&config->triggerPaths_.badgeEnd, &config->badgeEndTriggerConfig},
      {&config->triggerPaths_.interrupt, &config->interruptTriggerConfig},
      {&config->triggerPaths_.resume, &config->resumeTriggerConfig},
      {&config->triggerPaths_.kill, &config->killTriggerConfig},
      {&config->triggerPaths_.reset, &config->resetTriggerConfig},
      {&config->triggerPaths_.popup, &config->popupTriggerConfig},
  };
  for (const auto& [triggerPath, slot] : roles) {
    // An empty path means the offer has no trigger for this role, which is allowed; only a named
    // trigger that fails to load refuses the offer.
    if (triggerPath->empty()) continue;
    std::shared_ptr<TriggerConfig> trigger = load(*triggerPath);
    // An offer missing a trigger would start, end or die at the wrong time: refuse it whole.
    if (!trigger) {
      engine::Debug::LogError("Promotion offer '" + std::string(path) + "' names the trigger '" + *triggerPath +
                              "', which was not loaded");
      return nullptr;
    }
    trigger->TriggerName = LastSegment(*triggerPath);
    if (!LoadChildTriggers(*trigger, std::string(path), 0, load)) return nullptr;
    *slot = std::move(trigger);
  }
  // Set only once the triggers have loaded, so a refused asset is not taken for a resolved one by
  // the next Load. It must also precede OnValidate, which may copy it into offerId.
  config->name = LastSegment(path);
  // A record that builds no binding is skipped, and a later record for the same property replaces
  // the earlier one. Bindings get a plain pointer: the configuration owns them through the
  // dictionary, and shared ownership back would keep both alive forever.
  for (const DataAccessRecord& record : config->dataAccesses)
    if (std::shared_ptr<DataAccess> binding = record.Build(config.get()))
      config->dataAccessDictionary[record.PropertyName] = std::move(binding);
  // A failed check is logged but does not refuse the offer, unlike a missing trigger.
  config->OnValidate();
  return config;
}

std::unique_ptr<Offer> OfferConfig::InstantiateOffer() const {
  if (!ShouldInstanceOffer()) return nullptr;
  // These two bindings run before the offer is built, so that its constructor finds the player's
  // values in the configuration.
  ProcessDataAccess("StoreChanges");
  ProcessDataAccess("NotificationConfigs");
  return std::make_unique<Offer>(this);
}

// Fills missing values as well as checking. Date problems only give warnings; a resume trigger
// without an interrupt trigger is the one case that returns false.
bool OfferConfig::OnValidate() {
  if (offerId.empty()) offerId = name;
  // Any negative value counts as not given. With no end date either, it becomes -1 again and the
  // date checks are skipped.
  if (endOfActivationDate < 0) endOfActivationDate = endDate;
  if (endDate > 0) {
    if (endDate < startDate) engine::Debug::LogWarning("EndDate must be later than startDate");
    // Activation may end exactly at endDate but must end after startDate. With start 100 and end
    // 500, both 600 and 100 become 500, while 300 is kept.
    if (endOfActivationDate > endDate || endOfActivationDate <= startDate) {
      engine::Debug::LogWarning("EndOfActivationDate must be earlier than endDate and later than startDate");
      endOfActivationDate = endDate;
    }
  }
  if (resumeTriggerConfig && !interruptTriggerConfig) {
    engine::Debug::LogError("Resume trigger requires an interrupt trigger to be defined - " + name);
    return false;
  }
  return true;
}

}  // namespace Quillon::PromoSystem
