#pragma once
// The older shop: a popup on the legacy stack that shows one section at a
// time (the menu, the cash or coin packs, the three bags, the balls). Entry
// flags pick the first section; back returns to the menu or leaves the way
// the popup was entered; features short of money switch it to a currency.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "ui/shell/PromoPurchaseReceiver.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
struct OpenBagSetupData;
class ButtonStateSwapper;
class ScrollerController;
class UIPopup;
class UIShopCashGoldItem;

class UIShopPopup : public engine::MonoBehaviour, public PromoPurchaseReceiver {
 public:
  enum State : int32_t { NONE = 0, MenuPage = 1, HardCurrency = 2, SoftCurrency = 3, Bags = 4, Balls = 5 };
  enum class BallCategories : int32_t { Standard = 0, Premium = 1, Country = 2, Owned = 3 };
  static constexpr int32_t howManyCurrencyItems = 6;

  // BagData::BagCategory of the bag shown: common 0, premium 1, vip 2.
  static inline int32_t SelectedBagCategory = 0;
  // From the tap on a real-money pack until its feedback: a challenge notice ignores "accept" meanwhile.
  static inline bool buyingObject = false;
  // ---- entry flags, cleared when the popup hides ----
  static inline bool fromMinigamesMenu = false;
  static inline bool fromCustomizeBag = false, gotoBags = false, backToBallsPanel = false, backToSkillsPanel = false;
  static inline bool FromBallsPanel = false, FromSkillsPanel = false, FromSkillsInvitePanel = false;
  static inline bool BagDiscountEnabled = false, fromOpenBag = false, fromCustomizeBall = false, gotoBalls = false;
  static inline bool gotoHardCurrency = false, gotoSoftCurrency = false, backToTimedBagPanel = false;
  static inline bool FromTimedBagPanel = false, NoEnterAnim = false, fromPromoRedirect = false;
  static inline BallCategories SavedBallCategoryTab = BallCategories::Standard;
  static void ClearEntryFlags();

  // What the popup tells areas above it; the app binds them.
  struct Hooks {
    FK_HOOKS_OF("UIShopPopup::Hooks", Quillon::Core::Area::kPromotions);
    FK_HOOK(enterShop, void(State state));
    FK_HOOK(leaveShop, void(State state));
    FK_HOOK(leaveMiniGame, void(const std::string& miniGame));
    // Whether a reconnection keeps this popup open.
    FK_HOOK(keepReconnectionOnShop, void(bool keep));
    // The stats panel (skills) is shown / reopens without its entrance.
    FK_HOOK(skillsPanelShown, bool());
    FK_HOOK(reopenSkillsPanel, void());
    FK_HOOK(ballsPanelShown, bool());
    // Skills are unlocked: the bag descriptions name them.
    FK_HOOK(skillsUnlocked, bool());
    // The adverts' free-cash button: set up for this popup, tappable only when online.
    FK_HOOK(setupFreeCashButton, void(engine::MonoBehaviour& button, engine::GameObject* popup, bool online));

    // The bag page: whether it is opening a gift bag (no discount shows then),
    // the page it opens over (it comes back there unless it is that page), and
    // which bags it opens (none set: the single bag the shop bought).
    FK_HOOK(giftBagOpening, bool());
    FK_HOOK(prepareBagPage, void(const std::string& activePage));
    FK_HOOK(bagPageSetup, void(const std::optional<OpenBagSetupData>& setup));
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::GameObject> MenuSection, CurrenciesSection, BagsSection, BallsSection;
  engine::Ref<engine::GameObject> PromoGo, btInfoBall, loadingFillScroller;
  engine::Ref<engine::ui::Text> tfCashBtnLabel, tfGoldBtnLabel, tfBallsBtnLabel, tfBagsBtnLabel, tfPromoBtnLabel;
  engine::Ref<ButtonStateSwapper> btStandardBalls, btPremiumBalls, btCountryBalls, btOwnedBalls;
  // A UIFreeCashButton of the adverts, reached through the hooks.
  engine::Ref<engine::MonoBehaviour> btFreeCashButton;
  engine::Ref<engine::GameObject> bagStandardDiscountRoot, bagPremiumDiscountRoot, bagVipDiscountRoot;
  std::string packItemTemplate;
  std::string ballItemTemplate;
  engine::Ref<engine::Animator> anim;

  // ---- run-time state ----
  State currentState = NONE;
  bool notEnough = false;
  State notEnoughPrevState = NONE;
  bool hardSoftCurrencyInternal = false;
  State hardSoftCurrencyInternalPrevState = NONE;
  bool showDirectlySection = false;
  bool checkIfEnterFinished = false;
  bool startRemoveMsgSent = false;
  bool exiting = false;
  bool onShowCompleted = false;
  bool isInitialized = false;
  bool standardBagDiscountActive = false, premiumBagDiscountActive = false, vipBagDiscountActive = false;
  std::array<engine::Ref<UIShopCashGoldItem>, howManyCurrencyItems> shopCashGoldItems{};
  BallCategories ballCategory = BallCategories::Standard;
  // ---- the balls scroller ----
  float howManyShopBallItemsOnScreen = 0.0f;
  // Items kept beyond each end of the visible part.
  int32_t scrollerPlus = 4;
  // Ball ids listed; nothing feeds the list yet, so it stays empty.
  std::vector<int32_t> scrollerEntries;
  int32_t howManyItemsOnScroller = -1;
  int32_t prevActualItemIdx = -1;
  bool fillingBallsScroller = false;
  bool disactivateItemsOutOfScroll = true;
  engine::Ref<ScrollerController> ballsScroller;
  engine::Ref<engine::GameObject> ballsScrollBar, ballsScrollerContent;
  // The ball items in the order they are recycled.
  std::vector<engine::Ref<engine::GameObject>> ballItemsPool;

  State CurrentState() const { return currentState; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Signal_OnShow(UIPopup* popup);
  void Signal_OnHide(UIPopup* popup);
  void GoToState(State newState, bool immediately = false);
  virtual void OnNotEnoughSoftCurrency();
  virtual void OnNotEnoughHardCurrency();
  void OnSoftCurrencyPlusRelease();
  void OnHardCurrencyPlusRelease();
  void UpdateOnPromoPurchase() override;
  void OnBackButtonAction();

  void Signal_OnHardCurrencyRelease();
  void Signal_OnSoftCurrencyRelease();
  void Signal_OnBagsRelease();
  void Signal_OnStandardBagRelease() { OnBagRelease(0); }
  void Signal_OnPremiumBagRelease() { OnBagRelease(1); }
  void Signal_OnVipBagRelease() { OnBagRelease(2); }
  void Signal_OnBackRelease();
  void Signal_OnTabStandardBallsRelease() { SelectBallTab(BallCategories::Standard); }
  void Signal_OnTabPremiumBallsRelease() { SelectBallTab(BallCategories::Premium); }
  void Signal_OnTabCountryBallsRelease() { SelectBallTab(BallCategories::Country); }
  void Signal_OnTabOwnedBallsRelease() { SelectBallTab(BallCategories::Owned); }
  void Signal_OnBallsInfoRelease();
  void Signal_OnPromotionsRelease();
  // The menu's balls button and the free-coins button lead nowhere from here.
  void Signal_OnBallsRelease() {}
  void Signal_OnFreeCoinsRelease() {}

  void OnBagBought();
  void ClosePopupInternal();
  void SetupMenuSection();
  void SetupBagSection();
  void SetupBallSection();
  void StopFillBallsScroller();
  // The scroller's index changed: the items that left one end go to the other.
  void Signal_OnActualItemChanged(int32_t idx);

  struct BallScrollerGeometry {
    float visible = 0.0f;
    float itemSize = 0.0f;
    float offset = 0.0f;
  };
  // Items of `itemSize` + `spacing` in `height`: the visible count, and the
  // item size and offset that fit that count exactly.
  static BallScrollerGeometry BallScrollerFit(float height, float itemSize, float spacing);

  // Owned bags of the menu badge: plain and promo bags of the three kinds.
  static int32_t MenuBagCount();
  // Balls shown at once in `room` item heights: always a half-integer, never more than the room.
  static float VisibleBallItems(float room);
  static const char* TitleKey(State state);
  // The server connection is up and the player is not playing offline.
  static bool Connected();

 private:
  bool ButtonsLocked() const;
  void OnBagRelease(int32_t category);
  void SelectBallTab(BallCategories tab);
  void InitBagSection();
  void MakePackItems();
  void ShowSection(State state, bool shown);
  engine::GameObject* SectionObject(State state) const;
  // Each section's clip animation: its enter and exit clips.
  void SetClipSpeeds();
  void PlayEnter(State state, bool immediately);
  void PlayExit(State state);
  void HideEndedExits();
  // Sections whose exit clip plays; each is hidden once its clip has ended.
  std::array<bool, 4> exitPending_{};
  void SendToActivePage(const char* message) const;
  void LocalizeBallTabs();
  void FindBallsScroller();
  static engine::Routine FillBallsScroller(engine::Ref<UIShopPopup> self, uint64_t run);
  engine::GameObject* MakeBallItem(int32_t index);
  void PlaceBallItem(engine::GameObject* item, int32_t entry);
  engine::RoutineHandle fillRoutine_{};
  uint64_t fillRun_ = 0;

  UIPopupWatch popupWatch_;
};
