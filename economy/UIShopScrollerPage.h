#pragma once
// The shop: a full-screen popup ("ShopScrollerPage") whose scroller holds one
// area per configured shop section. Every way into the shop writes the
// start-up fields below and pushes the popup; the page opens on the named
// area, shows the main footer or its own back footer, routes currency-pack
// and bag purchases and, once closed, goes to the page the player asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/WaitGuard.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "ui/shell/PromoPurchaseReceiver.h"
#include "ui/shell/UIPopupWatch.h"
#include "ui/widgets/UIRuvivaScroller.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
class ProductData;
class UIPopup;

// Opened from the footer it keeps the lobby's footer, whose clicks it takes.
class UIShopScrollerPage : public engine::MonoBehaviour, public FooterHandlerInterface, public PromoPurchaseReceiver {
 public:
  // ---- shared start-up state: written by any feature before it pushes the popup ----
  // The section the next opening starts at; empty opens at the top. Cleared by every show.
  static inline std::string areaToBeShownAtStartup;
  // Reaches only the start-up area's creation; kept until a writer replaces it.
  static inline std::string areaToBeShownAtStartupExtraData;
  static inline UIRuvivaScroller::ScrollAnchorPoint startupAreaAnchor = UIRuvivaScroller::ScrollAnchorPoint::Center;
  // True: a footer tab (main footer, back goes home); false: a detour with its own back footer.
  static inline bool shopOpenedFromFooter = true;
  // From the start of a close until the next show: presses are ignored.
  static inline bool exiting = false;
  // A new player's first visit (set by the session).
  static inline bool isFirstTimeInShop = false;

  // What the friends entry did: the shop plays its own sounds and opens the page on Open.
  enum class FriendsEntry { LoginInvited, PermissionRequested, Open };

  // What the page asks of areas above it; the app binds them.
  struct Hooks {
    FK_HOOKS_OF("UIShopScrollerPage::Hooks", Quillon::Core::Area::kShop);
    // The main footer in shop status / gone.
    FK_HOOK(showMainFooter, void());
    FK_HOOK(hideMainFooter, void());
    // Entering and leaving the "Shop" sub-flow of the application states.
    FK_HOOK(openShopState, void());
    FK_HOOK(closeShopState, void(bool backToOpeningState));
    // Analytics of the visit: its section at entry, its end.
    FK_HOOK(shopEnter, void(const std::string& section));
    FK_HOOK(shopExit, void());
    // A 3D scene under the shop (the career map) stops drawing while it shows.
    FK_HOOK(pauseSceneBehind, void());
    FK_HOOK(resumeSceneBehind, void());
    FK_HOOK(pomPromoActive, bool());
    FK_HOOK(activeCommonPromos, int32_t());
    // The currency pack panel of a pack bought with the other currency.
    FK_HOOK(showCurrencyDescription, void(const ProductData& product));
    FK_HOOK(removeDescriptionPanels, void());
    // The bag-opening page is told where to come back to before it opens.
    FK_HOOK(prepareBagOpening, void(const std::string& fromPage));
    FK_HOOK(dailyDealConfirmed, void(int32_t productId));
    // The friends entry: the social network's permission, and the friends page's
    // section to open with (the one it showed before the shop).
    FK_HOOK(hasSocialPermission, bool(const std::string& permission));
    FK_HOOK(requestSocialPermission, void(const std::string& permission));
    FK_HOOK(openFriendsAtPreviousSection, void());
    // The cup's reward page, come back to from the shop, shows the wallet as it is now.
    FK_HOOK(backToCupRewardPage, void());
    // The promotions hear the shop open (on its start-up section, empty for none) and close.
    FK_HOOK(enterShopEvent, void(const std::string& area));
    FK_HOOK(leaveShopEvent, void(const std::string& area));
    // The main page's promotion object goes while the shop covers it, and stays
    // as it is when the shop pops off it.
    FK_HOOK(mainPagePromoOff, void());
    FK_HOOK(keepMainPagePromoOnHide, void());

    // The friends entry itself (login invite, permission, or the page may open);
    // unbound, the page stays closed.
    FK_HOOK_OR(enterFriends, ([] { return FriendsEntry::PermissionRequested; }), FriendsEntry());
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<UIRuvivaScroller> shopScroller;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<engine::GameObject> genericFooterBar;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> inputBlocker;
  // Section templates by path; an area's "sectionPrefabName" picks one by its object name.
  std::vector<std::string> sectionTemplates;
  std::string fallbackSectionTemplate;
  // Cell templates by path; a section's "itemPrefabName" picks one by its object name.
  std::vector<std::string> itemTemplates;
  std::string fallbackItemTemplate;

  // ---- run-time state ----
  std::string pageToGo;
  bool openBagAutomaticallyEnabled = true;
  bool pendingOpenBagAutomatically = false;
  bool justBoughtBag = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Signal_OnShow(UIPopup* popup);
  void OnShow() { Signal_OnShow(nullptr); }
  void Signal_OnHide(UIPopup* popup);
  void RefreshItems();
  void UpdateOnPromoPurchase() override { RefreshItems(); }
  void UpdateCurrencyBar();
  void SetShopInteraction(bool enabled);
  static constexpr double kInteractionOffDeadline = 10.0;
  bool GetShopInteraction() const;
  void SetOpenBagAutomatically(bool enabled);
  virtual void OnBagBought();
  void GoToPageFromSection(const std::string& pageName);
  void OnCurrencyReleased(const ProductData& product);
  // The cell template named `name`, or the fallback one.
  std::shared_ptr<engine::Template> GetPurchaseItemTemplate(const std::string& name) const;
  void Signal_OnBuyCurrencyWithSoftPurchaseRelease(const ProductData& product);
  void Signal_OnBuyBagRelease(const ProductData& product, bool forDailyDeal);
  void Signal_OnBackRelease();
  void Signal_OnHomeRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void PlayWithFriendsClick();

  // The lobby's footer, while the shop holds it.
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object*) override { Signal_OnHomeRelease(); }
  void OnFriendClick(engine::Object*) override { PlayWithFriendsClick(); }
  void OnCustomizeClick(engine::Object*) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object*) override {}
  void OnLeaderboardClick(engine::Object*) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object*) override { Signal_OnClubsRelease(); }
  void OnBackButtonAction();
  // Scrolls the shop scroller to an area ("Coins", "Cash") in `seconds`.
  virtual void AnimateShopScrollerTo(const std::string& area, float seconds);

  // The areas a show builds from the configured sections, in order; `atShow`
  // also drops the disabled ones and the deals section the shop switch excludes.
  std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> BuildConfigurations(bool atShow) const;
  // The section an entry without a start-up area reports.
  static std::string AnalyticsSection(const std::string& startArea);

 private:
  void GoToPageInternal(const std::string& pageName);
  void ClosePopupInternal();
  std::shared_ptr<engine::Template> SectionTemplate(const std::string& name) const;

  UIPopupWatch popupWatch_;
  bool entering_ = false;
  // Held while the shop's interaction is off (its cards animate).
  WaitGuard interactionOff_;
};
