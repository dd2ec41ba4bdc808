#pragma once
// The feedback for the products of a pack (or any list of granted updates): a
// grid of prize items and a separate grid of customisation items. On collect
// the coins and cash fly, and once its exit has ended every bag of the pack
// opens on the bag opening page, in the pack's order.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/BagData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "protocol/player.pb.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class Sprite;
class GameObject;
class Transform;
namespace ui {
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class UIPrizeItem;

class UIAcquisitionPackFeedback : public UIScenePanel {
 public:
  using Callback = std::function<void()>;
  static constexpr int32_t kMaxBurst = 8;
  static constexpr float kBurstWait = 1.6f;

  // Where each granted record goes.
  enum class Slot { none, equipment, product };
  static Slot SlotOf(const protocol::user_info_update& record);
  // Categories of the pack's bags, each as often as its amount, in record order.
  static std::vector<BagData::BagCategory> BagOrder(const std::vector<protocol::user_info_update>& products);

  // Run once when the exit ends (cleared before it runs).
  Callback extracallback;
  void SetExtraCallback(Callback callback) { extracallback = std::move(callback); }

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfContinue;
  engine::Ref<engine::ui::RectTransform> equipmentRectTransform;
  engine::Ref<engine::ui::GridLayoutGroup> multipleEquipmentGrid;
  engine::Ref<engine::GameObject> mainProductItem;
  engine::Ref<engine::Transform> FeedbackSpawnPosition;
  engine::Ref<engine::ui::RectTransform> prizeItemsRootRectTransform;
  engine::Ref<engine::ui::RectTransform> mainRectTransform;
  engine::Ref<UIPrizeItem> prizeItemTemplate, equipItemTemplate;
  engine::Ref<engine::Animator> anim;
  engine::Color bgColor = engine::Color::white();
  engine::Color innerBgColor = engine::Color::white();
  engine::Color strokeBgColor = engine::Color::white();
  // Kept for the callers' colour sets; the pack shows no amount text of its own.
  engine::Color amountTextColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> btContinueSprite;
  engine::Ref<engine::ui::Image> bg, bgTop, bgInner, bgInner2, stroke, btContinue;

  using UIScenePanel::OnShow;
  // An empty title or description takes the default text; no products closes it at once.
  void OnShow(const std::string& purchaseId, const std::vector<protocol::user_info_update>& products,
              Callback continueCallback, const std::string& title, const std::string& desc);
  // Applied after the show (which paints the serialized look); a null sprite keeps the button's own.
  void SetCustomColors(const engine::Color& bgColour, const engine::Color& innerColour, const engine::Color& strokeColour,
                       const engine::Color& amountColour, std::shared_ptr<engine::Sprite> btSprite);
  void OnHide() override;
  void Update() override;
  void OnDisable() override;

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  // Nothing to pay: the pack's records were applied when they arrived.
  void OnForcedRemove() {}
  void ClosePopupInternal();
  void EvaluateToShowOpenBagPage();

  const std::string& PurchaseId() const { return purchaseId_; }
  const std::vector<protocol::user_info_update>& Products() const { return currentProducts; }
  const std::vector<engine::Ref<UIPrizeItem>>& PrizeItems() const { return prizeItemList; }
  const std::vector<engine::Ref<UIPrizeItem>>& EquipItems() const { return equipItemList; }
  bool Exiting() const { return exiting; }
  bool Collecting() const { return engine::IsRoutineRunning(collectRoutine); }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine AnimateCollect();
  void Layout();

  std::string purchaseId_;
  std::vector<protocol::user_info_update> currentProducts;
  Callback action;
  std::vector<engine::Ref<UIPrizeItem>> prizeItemList, equipItemList;
  float prizeItemsRootHeight = -1;
  float equipItemsRootHeight = -1;
  bool showMainProduct = false;
  // The equipment grid's own column count, read before a long list first narrows it.
  std::optional<int32_t> gridColumns_;
  bool exiting = false;
  engine::RoutineHandle collectRoutine{};
};
