#pragma once
// The page "SpecialEventCupRewardPage" that hands over what a stage of an
// event paid: the won cards fly to their slots one by one and are turned by
// the player, the stage's VIP prizes are collected through their own button,
// and back leads to the event's progress page, another page of the event or
// the main page, through the advert break.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/BagsProduct.h"
#include "config/records/SpecialEventDescription.h"
#include "config/records/SpecialEventReward.h"
#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/cups/Cup3D.h"
#include "rewards/bags/UIReceiveCardPage.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
namespace protocol {
class user_info_update;
}  // namespace protocol
class ActiveEventState;
class LocalizedText;
class UIPage;

class UISpecialEventCupRewardPage : public UIReceiveCardPage {
 public:
  static constexpr const char* kPageName = "SpecialEventCupRewardPage";
  // The 3D menu scene behind the page.
  static constexpr const char* kMenuScene = "SpecialEventCup";

  // Leaving perhaps shows an advert first (the card page's own hooks are `hooks()`).
  // Unbound, the page opens at once.
  struct CupPageHooks {
    FK_HOOKS_OF("UISpecialEventCupRewardPage::CupPageHooks", Quillon::Core::Area::kAdverts);
    FK_HOOK(leaveThroughAdBreak, void(const std::string& page, bool isBackButton));
  };
  static CupPageHooks& cupPageHooks();

  // ---- scene data ----
  engine::Ref<LocalizedText> wonCupNotif;
  engine::Ref<engine::Transform> trophyContainer, extraItemContainer, tokensStartPos;
  engine::Ref<engine::Transform> postionCombinationsTransform;
  engine::Ref<engine::GameObject> footerBar;
  engine::Ref<engine::GameObject> btBack, btVipRewards;
  engine::Ref<engine::ui::Text> tfGetYourPrizes, vipRewardsCount;
  engine::Color bgColor{1, 1, 1, 1}, innerBgColor{1, 1, 1, 1}, strokeBgColor{1, 1, 1, 1}, amountTextColor{1, 1, 1, 1};
  std::shared_ptr<engine::Sprite> btVipSprite;
  std::vector<Cup3D::PlayableAnimation> defaultAnimations;
  std::vector<Cup3D::ExternalCupEffects> defaultEffects;
  // How long the deal waits for the event's art before going on without the cup.
  float artWaitSeconds = 5.0f;

  // ---- run-time ----
  SpecialEventCup currentCup = SpecialEventCup::None;
  std::shared_ptr<ActiveEventState> activeEventState;
  std::shared_ptr<SpecialEventDataSO> soEvent;
  std::shared_ptr<SpecialEventCupSO> soCup;
  engine::Ref<Cup3D> cup;
  engine::RoutineHandle animation{};
  int32_t cardsToReveveal = 0;
  bool cardsArrived = false;
  // The cards wait for their bundles; the back key ends that wait.
  bool waitingForBundles = false, skipBundleWait = false;
  bool showCup = false;
  bool hasVipReward = false, vipRewardCollected = false, vipRewardTapped = false;
  int32_t expectedRandomCardCount = 0;
  std::vector<protocol::user_info_update> vipProducts;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SetData(const std::vector<BagsProduct>& recivedList, SpecialEventCup cup, bool shouldShowCupAnimation,
               const std::optional<std::vector<SpecialEventReward>>& eventRewards,
               const std::vector<protocol::user_info_update>& vipRewards);
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  bool CardsArrived() const { return cardsArrived; }
  bool ShownAllCards() const { return cardsArrived && cardsToReveveal < 1; }
  bool HasCollectedVipReward() const { return !hasVipReward || vipRewardCollected; }
  void TapCards() override;
  void OnEquipTokenShown(EquipToken* equipToken) override;
  void CheckTapOutsideCards() override;
  void Signal_OnVipRewardCollect();
  void Signal_OnBackRelease();
  void OnBackButtonAction();
  void OnVipRewardCollected();
  // Back from the shop: the wallet may have changed there; the bar shows it at once.
  void OnBackFromShop();

  // Where back leads, by the event's state; empty: the main page.
  static std::string BackTarget(SpecialEventCup cup);
  // The slot parent's name for a dealt card count.
  static std::string SlotParentName(int32_t cards);

 private:
  void StartDealingIfReady();
  void HandleVipRewardCollect();
  static engine::Routine SpawnCupAndTokens(engine::Ref<UISpecialEventCupRewardPage> self);
  // The won cup's presentation; false when no cup shows.
  bool SpawnCup();
  static engine::Routine OutAnimation(engine::Ref<UISpecialEventCupRewardPage> self);
  // SetData handed a card set over (possibly empty) that is not dealt yet.
  bool handedOver_ = false;
  SpecialEventArtHold art_;
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
};
