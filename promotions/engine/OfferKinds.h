#pragma once
// The value kinds an offer configuration is made of, shared with the
// bindings that may write them.

#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace Quillon::PromoSystem {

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

// One button operation of an offer, run through the game's action delegate.
struct ActionConfig {
  int32_t ActionLimit = 0;  // successful runs allowed; 0 is unlimited
  bool ActionDismissesVisual = false;
  bool LimitDismissesVisual = false;
  bool LimitDeactivatesOffer = false;
  bool LimitKillsOffer = false;
  std::string ActionId;
  std::string MethodName;
  std::string Parameter;
  std::string OfferName;
  void Fields(engine::FieldVisitor& v);
};

}  // namespace Quillon::PromoSystem
