#pragma once
// The game's display types, and when a start-page popup may appear over the
// lobby.

#include <cstdint>
#include <string>
#include <vector>

#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/OfferKinds.h"

class ReroraLayoutDelegate : public Quillon::PromoSystem::PromoLayoutDelegate {
 public:
  enum class DisplayTypes : int32_t {
    StartPagePopup = 0,
    StartPageLobbyButton = 10,
    ShopOffersSection = 20,
    ShopPomSection = 30,
    OutOfCoinsPopUp = 40,
    ShopPagePopup = 50,
    NoVisuals = 100,
  };

  std::string GetPromotionDisplayEnumType() override { return "DisplayTypes"; }
  // The game's interface is a scene of its own beside the active one: its displays
  // (the start-page popup beside the shared popup panel) count too.
  std::vector<Quillon::PromoSystem::IPromotionComponent*> GetIPromotionComponents() override;
  // Only a start-page popup waits for a free lobby.
  bool CanShowPromotionDisplayForComponent(Quillon::PromoSystem::IPromotionComponent* component) override;
  // The journey names each offer the player gets to see, and where.
  void ComponentWillShowDisplay(Quillon::PromoSystem::IPromotionComponent* component) override;
  static std::string DisplayTypeName(int32_t value);
  static Quillon::PromoSystem::DisplayType GetDisplayType(int32_t typeEnum) {
    return Quillon::PromoSystem::DisplayType{typeEnum};
  }
  // The shop's offers section sizes itself by the offers shown there.
  static Quillon::PromoSystem::DisplayType GetShopOffersSectionDisplayType() {
    return GetDisplayType(static_cast<int32_t>(DisplayTypes::ShopOffersSection));
  }

  // Every test runs on each call: the newsfeed's periodic look is spent even when another refuses.
  static bool LobbyIsFreeForPopup();
};
