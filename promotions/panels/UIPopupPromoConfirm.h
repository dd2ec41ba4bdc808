#pragma once
// Asks the player to confirm a promotion pack bought with coins or cash: lists
// what the pack brings (prize cells, and a grid of the customisation items),
// shows the price and, on buy, either confirms when the player can afford it
// or sends the player to the shop's missing currency. The opener hears
// whether the player bought once the exit has ended.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "protocol/player.pb.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class UIPrizeItem;

class UIPopupPromoConfirm : public UIScenePanel {
 public:
  using OnCloseAction = std::function<void(bool bought)>;

  // Where a pack's record is listed; `none` is not listed at all.
  enum class Slot { none, equipment, prize };
  static Slot SlotOf(const protocol::user_info_update& record);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::RectTransform> equipmentRect;
  engine::Ref<engine::ui::GridLayoutGroup> multipleEquipmentGrid;
  engine::Ref<engine::GameObject> mainProductItem;
  engine::Ref<engine::ui::Text> tfPrice;
  engine::Ref<engine::ui::Image> tfCurrencyIcon;
  engine::Ref<engine::ui::RectTransform> prizeItemsRootRect;
  engine::Ref<engine::ui::RectTransform> mainRect;
  engine::Ref<UIPrizeItem> infoPrizeItemTemplate, infoEquipItemTemplate;
  engine::Ref<engine::Animator> anim;

  using UIScenePanel::OnShow;
  void OnShow(const std::vector<protocol::user_info_update>& products, int32_t price, bool hardCurrency,
              const std::string& title, OnCloseAction onClose);
  // Frees every cell; the registry hides the object.
  void OnHide() override;
  void OnClose();
  void OnBackButtonAction() { OnClose(); }
  void Signal_OnBuyRelease();
  void ClosePopupInternal();
  // Closed by the interface without its exit: the opener hears "not bought" at once.
  void ForceClose();
  void Update() override;

  bool Exiting() const { return exiting; }
  bool Bought() const { return bought; }
  bool ShowsEquipment() const { return showMainProduct; }
  const std::vector<engine::Ref<UIPrizeItem>>& PrizeItems() const { return prizeItemList; }
  const std::vector<engine::Ref<UIPrizeItem>>& EquipItems() const { return equipItemList; }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Layout();
  void Report();

  bool exiting = false;
  std::vector<engine::Ref<UIPrizeItem>> prizeItemList, equipItemList;
  float prizeItemsRootHeight = -1.0f;
  float equipItemsRootHeight = -1.0f;
  bool showMainProduct = false;
  // The equipment grid's own column count, read before a long list first narrows it.
  std::optional<int32_t> gridColumns_;
  OnCloseAction onCloseAction;
  bool bought = false;
  int32_t price = 0;
  bool hardCurrency = false;
};
