#pragma once
// The display component of the shop's POM section: it takes the POM offer's
// view bundle and hands it to its manager, which keeps it for the section
// instead of putting it on screen.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class PomDisplayComponent : public engine::MonoBehaviour, public PromotionComponent {
 public:
  // Runs each time the display closes.
  std::function<void()> OnCloseDisplayCallback = [] {};

  int32_t NumberOfDisplays() const override { return -1; }
  bool CanShow() const override;
  bool OfferMeetsRequirementsToShow(Offer& offer) override;
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer&, const std::vector<Offer*>&) override {}
  void OnOfferDeactivated(Offer& offer) override;
  bool IsOfferInFocus(Offer&, std::function<void()>) override { return false; }
  bool ShowOffer(Offer& offer) override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;
  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void GetNextOffer() override;

 private:
  bool isClosingDisplay = false;
};

}  // namespace Quillon::PromoSystem
