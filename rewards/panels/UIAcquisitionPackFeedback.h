#pragma once
// The feedback for the products of a pack (or any list of granted updates).
// So far the least the registry relies on: its texts with their defaults, the
// granted list, and the callbacks run once when the player collects; the
// prizes area completes it (prize grids, bursts, bag openings).

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "protocol/player.pb.h"
#include "ui/panels/UIScenePanel.h"

namespace engine::ui {
class Text;
}

class UIAcquisitionPackFeedback : public UIScenePanel {
 public:
  using Callback = std::function<void()>;

  // Run once when the player collects (cleared before it runs).
  Callback extracallback;

  using UIScenePanel::OnShow;
  // An empty title or description takes the default text; no products closes it at once.
  void OnShow(const std::string& purchaseId, const std::vector<protocol::user_info_update>& products,
              Callback continueCallback, const std::string& title, const std::string& desc);
  void OnHide() override;

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }

  const std::string& PurchaseId() const { return purchaseId_; }
  const std::vector<protocol::user_info_update>& Products() const { return products_; }

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descrText;
  engine::Ref<engine::ui::Text> itemsText;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  std::string purchaseId_;
  std::vector<protocol::user_info_update> products_;
  Callback continueCallback_;
};
