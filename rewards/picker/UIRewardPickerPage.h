#pragma once
// The page on which the player claims a promotion's final prize by picking a
// fixed number of cards from an offer of balls, stats and character items
// (the promotion's reward table). Confirming sends the picks, in pick order,
// to the game server; its bag answer moves on to the hub or the main page.
// A confirm waits a bounded time: on time-out the page says so and frees
// itself; picks are frozen while it waits. An answer that comes later still
// ends the claim.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "core/qrt/Json.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/UIRuvivaScroller.h"
#include "rewards/bags/UICustomRewardPage.h"
#include "rewards/picker/FilterData.h"

namespace engine {
class GameObject;
class Template;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class LocalizedText;
class UIGenericItem;
class UIPickerCounter;

class UIRewardPickerPage : public UICustomRewardPage,
                           public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  enum class ProductType : int32_t { ball = 0, skill = 1, item = 2 };
  // One slot per kind, and the generic slot.
  static constexpr size_t kSlots = 4;
  static constexpr size_t kGenericSlot = 3;

  struct PickerItemData {
    int32_t id = 0;
    int32_t xValue = 1;
    ProductType type = ProductType::ball;
    // The cell this product is shown in.
    std::shared_ptr<engine::Template> cellTemplate;
  };

  struct Hooks {
    FK_HOOKS_OF("UIRewardPickerPage::Hooks", Quillon::Core::Area::kShop);
    // Picks the active promotion allows for its final prize.
    FK_HOOK(numCardsForPrize, int32_t());
    // The hub opens that panel on that item next.
    FK_HOOK(openHubOn, void(const std::string& panel, int32_t item));
    // The page manager goes to the page (after the controller's notice).
    FK_HOOK(goToPage, void(const std::string& page));
    FK_HOOK(showError, void(const std::string& title, const std::string& text));
    // The running promotion's own text id for one of the page's ids; the id itself without one.
    FK_HOOK(promotionTextId, std::string(const std::string& id));
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::ui::Button> confirmButton;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<UIRuvivaScroller> pickerScroller;
  engine::Ref<engine::ui::RectTransform> viewportRectTransform;
  engine::Ref<engine::GameObject> HeaderContainer;
  engine::Ref<engine::GameObject> poolingContainer;
  engine::Ref<engine::GameObject> headerWithCounters, headerWithoutCounters;
  engine::Ref<engine::ui::RectTransform> withoutCountersStartPosition;
  // Template names: the three cells, the two sections, the counter.
  std::string ballCellTemplate, skillCellTemplate, itemCellTemplate;
  std::string ballSectionTemplate, genericSectionTemplate, counterTemplate;
  engine::Ref<LocalizedText> description;
  engine::Ref<engine::ui::Text> confirm;
  // Seconds a confirm waits for the server's answer.
  float answerTimeoutSeconds = 15.0f;

  // ---- the offer ----
  std::vector<PickerItemData> ballList, skillList, itemList;
  std::vector<FilterData> filters;
  int32_t maxPickCount = 1;
  std::array<int32_t, kSlots> maxPickPerItem{};
  bool useGenericCounter = false;

  // ---- the picks, oldest first (parallel lists) ----
  std::vector<int32_t> selectedItemsIds;
  std::vector<std::optional<std::string>> selectedItemWantedPages;
  std::vector<int32_t> selectedItemWantedIds;
  // Picked counts by counter slot, as the counters show them.
  std::array<int32_t, kSlots> counterAmounts{};
  std::array<engine::Ref<UIPickerCounter>, kSlots> pickerCounters{};
  std::string nextPage;
  // Whether this showing has decided if the list scrolls.
  bool set = false;

  void ParseData(const std::string& rewardTableName) override;
  // The steps of ParseData: empty the offer, then read one table row into it
  // (every row adds its quantity to maxItems, a skipped one too).
  void PrepareToParse();
  void ParseItem(const QRT::JSON::Json::Object& row, int32_t& maxItems);
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page) override;
  void Signal_OnConfirmReleased();
  // Back button and back key: leaves for the main page unless a claim waits.
  void Signal_OnBackRelease();
  // A cell was tapped: its product, the hub panel and item it asks for.
  void OnItemClicked(int32_t id, const std::optional<std::string>& wantedPage, int32_t wantedItem);
  void OnItemClicked(UIGenericItem* item);
  void RequestSectionsUpdateData();
  bool SetUpSection(std::vector<UIRuvivaScroller::ScrollableAreaConfiguration>& list, const std::string& name,
                    const std::string& counterLocalizeId, ProductType pType, std::any data,
                    const std::string& sectionTemplate, bool hasMultipleSections);
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  bool IsSelected(int32_t id) const;
  void UpdateCounters();
  void OnBagDataResponse();
  bool WaitingForAnswer() const { return waitingSince_.has_value(); }
  bool CanConfirm() const;

  void TapCards() override {}
  void OnEquipTokenShown(EquipToken* /*equipToken*/) override {}
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SelectItem(int32_t id, int32_t& deselectId);
  void DeselectItem(int32_t id);
  void RemovePick(int32_t id);
  void RefreshConfirm();
  std::shared_ptr<engine::Template> CellTemplate(ProductType kind) const;
  UIPickerCounter* CreateCounter(const std::string& key, int32_t max);
  void ClearSectionsAndCounters();
  void Listen(bool on);
  bool listening_ = false;

  std::optional<double> waitingSince_;
  // The picks of the claim sent and not yet answered; kept past a time-out,
  // since its answer may still come.
  std::optional<std::vector<int32_t>> claimSent_;
  // The hub panel and item the sent picks ask for; the hub is told only once
  // the answer has come, so a confirm that timed out leaves the hub alone.
  std::optional<std::pair<std::string, int32_t>> hubPanelOnAnswer_;
  engine::Ref<UIPage> page_;
  uint64_t enterToken_ = 0, exitToken_ = 0;
};
