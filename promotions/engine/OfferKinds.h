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

// Which product value a product text shows.
enum class ProductInfoOperation : int32_t {
  None = -1,
  GetPrice = 0,
  GetTransactionDescription = 1,
  GetProductDescription = 2,
  GetAmount = 3,
  GetUndiscountedPrice = 4,
  GetDiscountPercentage = 5
};

// A value of the game's display-type enumeration, as the engine's queries take it.
struct DisplayType {
  static constexpr int32_t InvalidValue = INT32_MIN;
  int32_t layoutType = 0;
  bool operator==(const DisplayType& other) const = default;
  void Fields(engine::FieldVisitor& v);
};

// A yes/no setting that may leave the choice to the display component.
enum class TernaryBoolean : int32_t { Default = 0, Yes = 10, No = 20 };

// One display of an offer: the display-type value and the template it shows.
struct PromotionDisplayConfig {
  int32_t displayType = 0;
  // The display template, as the delivery delegate knows it.
  std::string AssetPath;
  TernaryBoolean sendAnalyticsEvents = TernaryBoolean::Default;
  TernaryBoolean keepInFocusIfDeactivatedWhileOnFocus = TernaryBoolean::Default;
  // The values the display template applies, as compact JSON.
  std::string setsDataJsonString{};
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
