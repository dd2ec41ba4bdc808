#pragma once
// The daily missions popup: one cell per mission, completed ones first, and a
// single empty-slot cell while a slot is free. Its claim buttons go to the
// missions manager; the list is refilled whenever the missions change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Animation;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Outline;
class Text;
}  // namespace engine::ui
namespace RYMissions {
class Mission;
}  // namespace RYMissions
namespace protocol {
class claim_mission_response;
class user_info_update;
class item_won;
}  // namespace protocol
class Gradient;
class UILightEffectShader;
class ReroraMissionListAdapter;
class ReroraMissionProgressBar;

// One cell of the list; an empty slot has no mission. Its category icon is
// drawn again whenever a missions bundle arrives, so a late icon still shows.
class ReroraMissionItem : public engine::MonoBehaviour,
                          public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDesc, tfPrizeAmount, tfMissionPointsAmount, tfProgress;
  engine::Ref<engine::GameObject> claimRewardGO, descriptionGO, activeMissionGO, emptySlotGO;
  // The empty slot's wait for the next mission, and the price of buying one now.
  engine::Ref<engine::ui::Text> timerShower, buyNewMissionCost;
  // Draws the progress (and its text) when the cell has one.
  engine::Ref<ReroraMissionProgressBar> progressBar;
  // Shown for an incomplete mission that may be replaced.
  engine::Ref<engine::GameObject> rerollButtonGO;
  // Plays the four MissionItem@ clips: Claimed, ShiftUp, ShiftDown and Appear.
  engine::Ref<engine::Animation> anim;
  // Where the flying coins and mission points start; the prize's picture is on prizeIcon.
  engine::Ref<engine::GameObject> prizeIcon, missionIcon;
  // The mission's icon from the missions bundles.
  engine::Ref<engine::ui::Image> categoryIcon;
  // The claim button's look: enabled, or disabled while the big prize waits to be collected first.
  engine::Color claimTopEnabled{0.45f, 0.85f, 0.4f, 1.0f}, claimBottomEnabled{0.15f, 0.55f, 0.2f, 1.0f};
  engine::Color claimTopDisabled{0.6f, 0.6f, 0.6f, 1.0f}, claimBottomDisabled{0.4f, 0.4f, 0.4f, 1.0f};
  engine::Color claimTopEnabledStroke{0.2f, 0.5f, 0.15f, 1.0f}, claimBottomEnabledStroke{0.05f, 0.3f, 0.05f, 1.0f};
  engine::Color claimTopDisabledStroke{0.35f, 0.35f, 0.35f, 1.0f}, claimBottomDisabledStroke{0.2f, 0.2f, 0.2f, 1.0f};
  engine::Color claimEnabledText = engine::Color::white(), claimEnabledTextStroke{0.05f, 0.3f, 0.05f, 1.0f};
  engine::Color claimDisbledText{0.85f, 0.85f, 0.85f, 1.0f}, claimDisabledTextStroke{0.2f, 0.2f, 0.2f, 1.0f};
  // The button's face is coloured by its light effect's gradient, its stroke by a gradient of its own.
  engine::Ref<UILightEffectShader> claimButtonShader;
  engine::Ref<Gradient> claimGradientStroke;
  engine::Ref<engine::ui::Button> claimRewardBtn;
  engine::Ref<engine::ui::Text> claimRewardText;
  engine::Ref<engine::ui::Outline> claimRewardTextOutline;
  RYMissions::Mission* currentMission = nullptr;
  bool isShowingTextAnimation = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void Setup(RYMissions::Mission* mission);
  void ClaimButtonPressed();
  // Asks first: yes or no for the free replacement, the price for a paid one.
  void RerollButtonPressed();
  // The empty slot's button: buys a mission into the first free slot.
  void BuyNewMission();
  void Update() override;
  RYMissions::Mission* ThisMission() const { return currentMission; }

  static constexpr const char* kClaimedClip = "MissionItem@Claimed";
  static constexpr const char* kShiftUpClip = "MissionItem@ShiftUp";
  static constexpr const char* kShiftDownClip = "MissionItem@ShiftDown";
  static constexpr const char* kAppearClip = "MissionItem@Appear";
  // False without an animation component.
  bool isPlaying() const;
  void StartShiftAnimation(bool up);
  void StartCollapseAnimation();
  void StartAppearAnimation();
  float GetAppearAnimDuration() const;
  // Counts the prize text down from the first prize's amount to 1 over the
  // duration of frame time, then shows the amount again in grey.
  void AnimatePrizeText(float duration);
  void UnloadImage();
  void SetCategoryIcon();
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  void Awake() override;
  void OnDestroy() override;
  engine::Vector3 GetCurrencySpawnPoint() const;
  engine::Vector3 GetMissionIconSpawnPoint() const;

  // The row's text with every "$" replaced by the goal written with group separators.
  static std::string WithGoal(const std::string& text, uint32_t goal);
  void SetClaimLook(bool enabled);

 private:
  bool listening_ = false;
  void Play(const char* clip);
  engine::Routine PrizeTextCountDown(float duration);
};

class UIDailyMissionPopup : public UIDynamic::UIDynamicPopup {
 public:
  // The prizes' views, which belong to the features above missions. Unbound:
  // nothing shows and the claim goes on at once.
  struct Hooks {
    FK_HOOKS_OF("UIDailyMissionPopup::Hooks", Quillon::Core::Area::kMissions);
    // A product prize in the prize popup; true once it shows. onCollected runs
    // when the player collects it.
    FK_STATIC_HOOK(showPrize, bool(int32_t productId, const std::string& title, const std::string& description,
                                   const std::string& quantityText, std::function<void()> onCollected,
                                   int32_t quantity));
    // The prize popup is up: the claim waits for it.
    FK_STATIC_HOOK(prizeShown, bool());
    // Coins (or cash) fly from the point to the currency bar, one every secondsBetween.
    FK_STATIC_HOOK(spawnCurrency, void(bool cash, int32_t count, engine::Vector3 from, float secondsBetween));
    // The bag page gets ready for the bag the claim opened: the items the
    // server sent, already paid (none: the page's own opening).
    FK_STATIC_HOOK(prepareBagPage, void(int32_t bagId, const std::vector<protocol::item_won>& items));
  };

  engine::Ref<engine::ui::Text> title, description;
  // The list of cells, recycled from its cell template.
  engine::Ref<ReroraMissionListAdapter> listAdapter;
  // The big prize: its name, icon and bar while it fills, its collect button once complete.
  engine::Ref<engine::ui::Text> prizeName, bigPrizeOpen;
  engine::Ref<engine::ui::Image> prizeIcon;
  engine::Ref<engine::GameObject> bigPrizeProgress, bigPrizeCompleted;
  // Where the flying mission points land.
  engine::Ref<engine::GameObject> missionIcon;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  int32_t prevBigPrizeProgress = 0;
  engine::Event<> onPopupClose;
  // Read by the manager's claim and replacement routines while they wait.
  bool isShowingClaimPrizeFeedback = false;
  bool isShowingRemoveAnimationFeedback = false;
  bool isShowingRemoveAnimation = false;
  bool removeMissionAnimIsWaitingForStatusUpdate = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override { Signal_OnBackRelease(); }
  void OnDestroy() override;

  void Signal_OnBackRelease();
  // The manager's missions, completed first, each group by slot id.
  static std::vector<RYMissions::Mission*> GetOrderedMission();
  void SetScroller();
  void OnStatusChanged();
  void UpdateStatus() { SetScroller(); }
  void RefreshBigPrizeProgress();
  void Signal_OnCollectBigPrize();

  // ---- the claim and replacement feedback, played for the manager's routines ----
  void ShowClaimPrizeFeedback(const protocol::user_info_update* prize, const protocol::claim_mission_response& answer,
                              RYMissions::Mission* mission);
  void ShowBigPointsFeedback(RYMissions::Mission* mission, const protocol::user_info_update& update);
  void ShowRemoveMissionFeedback(RYMissions::Mission* mission);
  void ClaimBigPrize(const protocol::claim_mission_response& answer);
  void OpenReceivedBag(int32_t bagId, const std::vector<const protocol::item_won*>& items);
  void UpdateBigPrizeProgressBar(float previous, float next, std::function<void()> callback);
  static bool checkAnimationPlaying(const std::vector<ReroraMissionItem*>& cells);
  // The cell that shows the mission (by id), or null.
  ReroraMissionItem* CellOf(const RYMissions::Mission* mission) const;
  // The cells on screen, in list order.
  std::vector<ReroraMissionItem*> VisibleCells() const;
  // The popup is up: the manager's routines play their feedback through it only then.
  static UIDailyMissionPopup* Showing();
  // The interface's sounds, for the cells and the lobby entry.
  static void PlayMissionSound(const std::string& name) { Sound(name, false); }

 private:
  void Unsubscribe();
  engine::Routine CurrencyFeedback(ReroraMissionItem* cell, bool cash, int32_t amount);
  engine::Routine RemoveMissionSequence(std::string missionId);
  ReroraMissionItem* VisibleCell(int32_t itemIndex) const;
  engine::EventToken statusToken_ = 0, changedToken_ = 0;
};
