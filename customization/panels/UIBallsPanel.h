#pragma once
// The balls panel: the player's ball cards (equip, upgrade), the trail and
// goal-effect grids, and what the perk of each ball category is worth.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/BallJsonData.h"
#include "customization/panels/PerkFeedbackFlight.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/panels/UIScenePanel.h"

class BallObj;
class BallsManager;
class ContentScrollerUI;
class TrailsGridAdapter;
class UIElasticInAndOut;
namespace engine {
class Animation;
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallsPanel : public UIScenePanel, public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  enum class TabsType : int32_t { Balls = 0, Trails = 1, GoalEffects = 2 };

  struct TabData {
    TabsType ofType = TabsType::Balls;
    engine::Ref<engine::GameObject> buttonDisabledGO;
    engine::Ref<engine::GameObject> contentGO;
    engine::Ref<engine::ui::Text> tabName;
    void Fields(engine::FieldVisitor& v);
  };

  // What the panel reaches above its area; unbound: nothing happens.
  struct Hooks {
    FK_HOOKS_OF("UIBallsPanel::Hooks", Quillon::Core::Area::kEquipment);
    // The hub's one-time request to open on a tab (taken and cleared).
    FK_STATIC_HOOK(takeForcedTab, std::optional<int32_t>());
    // The panel went: the hub clears its customise flag and re-enables its elements.
    FK_STATIC_HOOK(panelHidden, void());
    FK_STATIC_HOOK(hideFooter, void());
    // A purchase went out: the footer bar redraws its amounts.
    FK_STATIC_HOOK(refreshFooter, void());
    // A ball was equipped: the hub's stats widget redraws.
    FK_STATIC_HOOK(refreshHubStats, void());
    // A card's upgrade ended with a new level (the journey's record).
    FK_STATIC_HOOK(ballUpgraded, void(int32_t ballId, int32_t level));
    // The shop's one currency bar, borrowed under the placeholder while the panel shows.
    FK_STATIC_HOOK(showCurrencyBar, void(engine::Transform* placeholder));
    FK_STATIC_HOOK(hideCurrencyBar, void());
    // Its buy buttons, which work only online.
    FK_STATIC_HOOK(currencyBarButtons, void(bool active));
    // An upgrade went out: the bar counts that currency down to the new balance.
    FK_STATIC_HOOK(currencyBarCountsDown, void(bool hardCurrency));
    // A purchase from a card on the open-bag page or the cup reward page in front: its bar counts down.
    FK_STATIC_HOOK(cardsPageCountsDown, void(bool hardCurrency));
    // The open-bag page, when open, hears taps on its scene or not (off while the shop covers it).
    FK_STATIC_HOOK(bagPageTapListeners, void(bool enabled));
    // The shop popup opens on its bags and comes back to the panel when it closes.
    FK_STATIC_HOOK(shopPopupForBags, void());
    static void Reset();
  };

  static constexpr const char* BALL_PERKS_REVAMP_AB_TEST = "ball_perks_revamp";
  static constexpr float TAB_CONTAINER_Y_OFFSET_OLD = 160.0f;
  static constexpr float TAB_CONTAINER_Y_OFFSET_NEW = 240.0f;
  static constexpr float inTime = 0.2f;
  static constexpr float outStartX = 600.0f;

  // Set by another page before showing: the panel stands entered at once, silently.
  static inline bool NoEnterAnim = false;
  static inline bool exiting = false;

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<ContentScrollerUI> newScroller;
  engine::Ref<TrailsGridAdapter> trailsAdapter;
  engine::Ref<TrailsGridAdapter> goalEffectsAdapter;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<engine::GameObject> goalEffectsTabButton;
  engine::Ref<engine::GameObject> oldDescription, newDescription;
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  std::vector<TabData> allTabsData;
  engine::Color activeTabTextColor{1, 1, 1, 1};
  engine::Color disabledTabTextColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Text> tfTitle, tfGetMoreDescription, tfGetMoreButtonLabel;
  engine::Ref<engine::ui::Text> tfValueStandard, tfValuePremium, tfValueVip;
  // The old layout's perk picture of each category, beside its value.
  engine::Ref<engine::ui::Image> standardIcon, premiumIcon, vipIcon;
  // The info button slides out on the cosmetics tabs and back in on the balls.
  engine::Ref<UIElasticInAndOut> infoButtonAnimation;
  engine::Ref<engine::ui::Text> collectionBoosterCoins_new, collectionBoosterXP_new, collectionBoosterLeaderboards_new;
  // The visible area of the ball list (the cards read its height).
  engine::Ref<engine::ui::RectTransform> ballScrollerRectTransform, tabsContainerRectTransform;
  // The balls section, with the clips "shop_section_enter" and "shop_section_exit".
  engine::Ref<engine::GameObject> BallsSection;
  // Where the perk icons of each category fly to in the new layout.
  engine::Ref<engine::Transform> BallPerksNewFreeCoinsTransform, BallPerksNewXPBoostTransform,
      BallPerksNewLeaderboardBoostTransform;
  // The old layout's flying perk feedback: the flyer, its emitters and the
  // glow and icon of each category it lands on.
  engine::Ref<engine::GameObject> PerkFeedback;
  engine::Ref<engine::ParticleSystem> PerkParticles_01, PerkParticles_02;
  engine::Color ParticlesColorCommon{1, 1, 1, 1}, ParticlesColorRare{1, 1, 1, 1}, ParticlesColorVip{1, 1, 1, 1};
  engine::Ref<engine::GameObject> PerkFeedbackCommonGlowBg, PerkFeedbackPremiumGlowBg, PerkFeedbackVipGlowBg;
  engine::Ref<engine::Transform> PerkFeedbackCommonIcon, PerkFeedbackPremiumIcon, PerkFeedbackVipIcon;

  // ---- run-time state ----
  int32_t startingShowBall = -1;
  TabsType activeTab = TabsType::Balls;
  bool firstSetup = true;
  bool checkIfEnterFinished = false;
  bool startRemoveMsgSent = false;
  int32_t disableElementsCounter = 0;
  bool ballSectionInitialized = false, trailSectionInitialized = false, effectsSectionInitialized = false;
  // The balls listed, by id: the balls manager rebuilds its table at every session.
  std::vector<int32_t> scrollerEntries;

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t showBallId);
  void OnHide() override;

  void Signal_OnBackRelease();
  void OnBackButtonAction();
  void Signal_OnTabReleased(int32_t tabIndex);
  void EnableTab(TabsType ofType);
  void Signal_OnShopBagRelease();
  void Signal_OnWantMoreBagsRelease() { Signal_OnShopBagRelease(); }
  void Signal_OnBallsInfoRelease();
  void Signal_OnBallsBonusInfo();
  void Signal_OnCoinsBoosterInfoRelease();
  void Signal_OnXPBoosterInfoRelease();
  void Signal_OnLeaderboardBoosterInfoRelease();
  void OnShopPopupAppearing();
  void OnShopPopupAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveShopPopup() { ReEnableElementsForFPS(false); }
  void OnShopPopupRemoved();
  void SetupBallPerksABTest();
  void SetupCategoryDescription();
  void StartBallPerkValuesTransition(BallJsonData::BallCategory category);
  void OnTrailClick(int32_t trailId);
  void OnGoalEffectClicked(int32_t effectId);
  void OnEquipBall();
  // The old layout's perk feedback: flies from a card to its category's figure.
  void ShowPerkFeedback(engine::Vector3 position, BallJsonData::BallCategory category);
  // The height of the ball list's visible area (0 without one).
  float BallScrollerHeight() const;
  // Where a category's perk icons fly to (the world origin for legendary).
  engine::Vector3 PerkTargetOf(BallJsonData::BallCategory category) const;
  // A ball's art arrived: every card redraws.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  bool HasEnterAnimationFinished() const;
  const TabData* GetTabData(TabsType byType) const;
  void DisableElementsForFPS();
  void ReEnableElementsForFPS(bool forced);

  // The ball list: owned or found in bags, owned first (stats sum, then level
  // or category), then the rest by category.
  static std::vector<BallObj*> SortedBallList(BallsManager& balls);
  static bool BallComesFirst(const BallObj& a, const BallObj& b);
  // The cosmetics of one kind that are listed: owned or found in bags (the
  // default goal effect always), owned first, then higher rarity.
  static std::vector<int32_t> ListedCosmetics(bool goalEffects, const std::function<bool(int32_t)>& owned);

  // A perk value in its template: "$" takes the value (whole for common, two
  // decimals for the others while counting, the plain number at the end) and
  // the template's "-" marks go.
  static std::string PerkValueText(const std::string& templ, BallJsonData::BallCategory category, float value,
                                   bool final);

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupBallSection(float wait, int32_t startBallId);
  void ClosePopupInternal();
  void EquipCosmetic(int32_t id, TrailsGridAdapter* grid);
  void SetupCosmeticGrids();
  static engine::Routine TransitionBallPerkValues(UIBallsPanel* self, BallJsonData::BallCategory category, float start,
                                                  float target);
  void MoveInfoButton(bool out);
  // Both grids slide in the same way.
  engine::Routine TrailScrollerEnterAnimation();
  engine::Routine GoalEffectScrollerEnterAnimation();
  static engine::Routine GridEnterAnimation(UIBallsPanel* self, engine::Ref<TrailsGridAdapter> grid);
  void UpdatePerksFeedbacksAnim();
  void HidePerkFeedback();

  engine::Ref<engine::Animation> ballsSectionAnim_;
  bool isInitialized_ = false;
  engine::Ref<engine::GameObject> perkGlowToUse_;
  engine::Ref<engine::Transform> perkIconToReach_;
  engine::Ref<engine::ui::Text> perkTextToUse_;
  PerkFeedbackFlight perkFlight_;

  uint64_t trailClickToken_ = 0;
  uint64_t effectClickToken_ = 0;
  uint64_t upgradeToken_ = 0;
  bool subscribed_ = false;
};
