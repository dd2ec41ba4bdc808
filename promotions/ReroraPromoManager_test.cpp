#include "promotions/ReroraPromoManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace promo_manager_test {

// Records its turn; the first one told leaves the list, as a closing screen does.
class Turn : public PromoPurchaseListener {
 public:
  Turn(std::vector<std::string>& log, std::string name, ReroraPromoManager* leaveFrom = nullptr)
      : log_(log), name_(std::move(name)), leaveFrom_(leaveFrom) {}
  void OnPurchaseComplete() override {
    log_.push_back(name_);
    if (leaveFrom_ != nullptr) leaveFrom_->UnsubscribeToPromoPurchase(this);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  ReroraPromoManager* leaveFrom_;
};

class ReroraPromoManagerTest : public EngineFixture {};

TEST_F(ReroraPromoManagerTest, PurchaseListenersAreToldInOrderAndMayLeaveWhileTold) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  std::vector<std::string> log;
  Turn leaving(log, "limit text", manager);
  Turn staying(log, "shop");
  manager->SubscribeToPromoPurchase(&leaving);
  manager->SubscribeToPromoPurchase(&staying);
  manager->OnPurchaseComplete("welcome_starter_pack", false);  // no engine yet: the listeners are still told
  manager->OnPurchaseComplete("welcome_starter_pack", true);
  EXPECT_EQ(log, (std::vector<std::string>{"limit text", "shop", "shop"}));
}

}  // namespace promo_manager_test
