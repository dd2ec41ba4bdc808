#pragma once
// How many more times the player may buy the offer's purchase: a sentence for
// one, one for several and one for none; hidden once none remain. Edited again
// whenever a promotion purchase completes.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/IOfferDependent.h"

namespace engine::ui {
class Text;
}
namespace Quillon::PromoSystem {
class ActionComponent;
}

class UIPromoLimitText : public engine::MonoBehaviour,
                         public Quillon::PromoSystem::IOfferDependent,
                         public PromoPurchaseListener {
 public:
  struct LocalizationIDs {
    std::string multiplePurchaseId = "n_purchase_remaining";
    std::string singlePurchaseId = "one_purchase_remaining";
    std::string noAvailablePurchaseId;
    void Fields(engine::FieldVisitor& v);
  };

  bool SetOffer(Quillon::PromoSystem::Offer* value) override;
  void OnPurchaseComplete() override { Edit(); }
  void Initialize();
  void Edit();
  void SetTextValue(int32_t availablePurchases);
  void SetTextVisibility(bool visible);
  // `target` keeps a text it already has, else takes the key's text when there is one.
  static void TryParseLocaleString(const std::string& id, std::string& target);

  void Awake() override { Initialize(); }
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::ui::Text> myText;
  LocalizationIDs localizationData;
  std::string promoID;
  engine::Ref<Quillon::PromoSystem::ActionComponent> actionComponent;
  int32_t actionIndex = 0;
  std::string textMultiple, textSingle, textNoAvailable;

 private:
  Quillon::PromoSystem::Offer* offer = nullptr;
  bool subscribed_ = false;
};
