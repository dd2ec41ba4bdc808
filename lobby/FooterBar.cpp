/*
 * Paints the bar's buttons, fills its badges and turns button messages into events for the page
 * that holds the bar. UpdateStatus is the centre: it takes a page's status or keeps the stored
 * one, recolours the buttons, then refreshes badges and connection state. FooterManager supplies
 * isConnected and the optional hooks into other areas, and subscribes the page to the click
 * events. Apart from the leaderboard one, the click handlers do nothing while UIRoot has inputs
 * disabled. Shop clicks may first choose a section through the static
 * UIShopScrollerPage::areaToBeShownAtStartup.
 */
#include "lobby/FooterBar.h"

#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/FooterManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/UIRoot.h"

namespace {

// Highlighted, pressed and disabled share one colour. A fade of 0 makes a state change show at
// once.
engine::ui::ColorBlock Block(engine::Color normal, engine::Color rest) {
  engine::ui::ColorBlock block;
  block.normalColor = normal;
  block.highlightedColor = rest;
  block.pressedColor = rest;
  block.disabledColor = rest;
  block.selectedColor = engine::Color{0, 0, 0, 0};
  block.colorMultiplier = 1.0f;
  block.fadeDuration = 0.0f;
  return block;
}

bool SignedInWithFacebook() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

const FooterManager::Hooks& Hooks() { return FooterManager::hooks(); }

void Report(const std::string& what, const std::string& detail) {
  if (Hooks().report) Hooks().report(what, detail);
}

}  // namespace

void FooterBar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("BtnMain", BtnMain);
  v.Field("BtnFriend", BtnFriend);
  v.Field("BtnCustomize", BtnCustomize);
  v.Field("BtnShop", BtnShop);
  v.Field("BtnLeaderboard", BtnLeaderboard);
  v.Field("NormalColor", NormalColor);
  v.Field("HighLightColor", HighLightColor);
  v.Field("friendsOnlineBadgeGo", friendsOnlineBadgeGo);
  v.Field("tfFriendOnlineBadge", tfFriendOnlineBadge);
  v.Field("customizeBadgeGo", customizeBadgeGo);
  v.Field("tfCustomizeBadge", tfCustomizeBadge);
  v.Field("HomeIcon", HomeIcon);
  v.Field("HomeGlow", HomeGlow);
}

const engine::MessageTable& FooterBar::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnHomeButtonRelease", &FooterBar::Signal_OnHomeButtonRelease),
       engine::Message("Signal_OnFriendOrClubsButtonRelease", &FooterBar::Signal_OnFriendOrClubsButtonRelease),
       engine::Message("Signal_OnCustomizeButtonRelease", &FooterBar::Signal_OnCustomizeButtonRelease),
       engine::Message("Signal_OnShopButtonRelease", &FooterBar::Signal_OnShopButtonRelease),
       engine::Message("Signal_OnLeaderboardButtonRelease", &FooterBar::Signal_OnLeaderboardButtonRelease),
       engine::Message("Signal_OnShopButtonReleasePromo", &FooterBar::Signal_OnShopButtonReleasePromo),
       engine::Message("Signal_OnShopButtonReleaseOfficialKit", &FooterBar::Signal_OnShopButtonReleaseOfficialKit)});
  return table;
}

void FooterBar::Awake() {
  // The scene's colours on every button from the start, not only once one was current.
  ResetButtonsColor();
}

void FooterBar::Start() {
  // Hidden until a page borrows it.
  if (!started_) {
    // Makes the hiding happen at most once; a Start that comes after UpdateStatus leaves the bar
    // shown.
    started_ = true;
    gameObject()->SetActive(false);
  }
}

// Runs on pausing and on resuming alike, since the flag is ignored. The stored state stays and the
// buttons are repainted from it.
void FooterBar::OnApplicationPause(bool /*paused*/) { UpdateStatus(std::nullopt, true); }

// The order matters: the reset overwrites whole colour blocks, the pressed colour is then put into
// them, and the highlight comes last so that nothing overwrites the current button's block.
// Without a status the stored state is painted again.
void FooterBar::UpdateStatus(std::optional<FooterStatus> status, bool resetAll) {
  // Lent before its first frame: it stays shown.
  started_ = true;
  if (resetAll) ResetButtonsColor();
  if (status) state = *status;
  SetButtonsPressedColour();
  switch (state) {
    case FooterStatus::main: HighlightButton(BtnMain.get()); break;
    case FooterStatus::friend_:
    case FooterStatus::clubs: HighlightButton(BtnFriend.get()); break;
    case FooterStatus::customize: HighlightButton(BtnCustomize.get()); break;
    case FooterStatus::shop: HighlightButton(BtnShop.get()); break;
    case FooterStatus::leaderboard: HighlightButton(BtnLeaderboard.get()); break;
    case FooterStatus::otherPage: HighlightButton(nullptr); break;
    // Leaves the previous highlight alone. FooterManager::Setup passes otherPage in its place, so
    // a bar lent through it does not arrive here.
    case FooterStatus::rewardPageIgnoreClubs: break;
  }
  // Only a status passed in this call counts: a refresh with nullopt on the customise page still
  // recounts the badge.
  UpdateCustomizeButton(!(status && *status == FooterStatus::customize));
  UpdateFriendButton();
  UpdateShopButton();
  // isConnected is what FooterManager last measured in Setup; the connection is not asked again
  // here. No manager counts as offline.
  const FooterManager* manager = FooterManager::Instance();
  UpdateBtnsForConnectionState(manager != nullptr && manager->isConnected);
}

// Home and leaderboards are left out, so losing the connection does not disable them here.
void FooterBar::UpdateBtnsForConnectionState(bool isConnected) {
  for (engine::ui::Button* button : {BtnShop.get(), BtnFriend.get(), BtnCustomize.get()}) {
    if (button != nullptr) button->SetInteractable(isConnected);
  }
  if (Hooks().refreshPromoBadges) Hooks().refreshPromoBadges(isConnected);
}

// Offline the badge is hidden and the emotes hook is not run. Online, show set to false skips the
// count and leaves the badge as it was.
void FooterBar::UpdateCustomizeButton(bool show) {
  const FooterManager* manager = FooterManager::Instance();
  if (!(manager != nullptr && manager->isConnected)) {
    if (customizeBadgeGo) customizeBadgeGo->SetActive(false);
    return;
  }
  if (show) {
    const BallsManager* balls = BallsManager::Get();
    const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
    // A missing balls manager or prefs adds 0. With 2 ball upgrades, 1 stat upgrade and no new
    // items the badge reads 3; a sum of 0 hides it.
    const int32_t count = (balls != nullptr ? balls->GetPossibleBallUpgradeCount() : 0) +
                          Rerora::SkillsManager::Instance().GetPossibleStatUpgradeCount() +
                          (prefs != nullptr ? prefs->GetNewItemsCount() : 0);
    if (customizeBadgeGo) customizeBadgeGo->SetActive(count > 0);
    if (count > 0 && tfCustomizeBadge) tfCustomizeBadge->SetText(std::to_string(count));
  }
  if (Hooks().refreshEmotesBadge) Hooks().refreshEmotesBadge();
}

// One badge serves three cases, tried in order: hidden once clubs are unlocked, the number of
// friends online for a Facebook login, and a fixed 1 for other players until the stored flag says
// it was seen.
void FooterBar::UpdateFriendButton() {
  if (!friendsOnlineBadgeGo) return;
  if (FooterManager::ClubsUnlocked()) {
    // The club badge takes over.
    friendsOnlineBadgeGo->SetActive(false);
    return;
  }
  if (SignedInWithFacebook()) {
    const int32_t online = Hooks().friendsOnline ? Hooks().friendsOnline() : 0;
    friendsOnlineBadgeGo->SetActive(online > 0);
    if (online > 0 && tfFriendOnlineBadge) tfFriendOnlineBadge->SetText(std::to_string(online));
    return;
  }
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const bool seen = prefs != nullptr && prefs->GuestFriendBadgeShown();
  friendsOnlineBadgeGo->SetActive(!seen);
  if (!seen && tfFriendOnlineBadge) tfFriendOnlineBadge->SetText("1");
}

void FooterBar::UpdateShopButton() {
  if (Hooks().setupShopButton) Hooks().setupShopButton();
}

void FooterBar::ResetButtonsColor() {
  for (engine::ui::Button* button :
       {BtnMain.get(), BtnFriend.get(), BtnCustomize.get(), BtnShop.get(), BtnLeaderboard.get()}) {
    if (button != nullptr) button->SetColors(Block(NormalColor, NormalColor));
  }
}

void FooterBar::SetButtonsPressedColour() {
  for (engine::ui::Button* button :
       {BtnMain.get(), BtnFriend.get(), BtnCustomize.get(), BtnLeaderboard.get(), BtnShop.get()}) {
    if (button == nullptr) continue;
    // Changes the existing block rather than building a new one, so the button's other colours
    // survive.
    engine::ui::ColorBlock block = button->colors();
    block.pressedColor = HighLightColor;
    button->SetColors(block);
  }
}

// Going from home to shop gives BtnMain NormalColor at rest and BtnShop HighLightColor in its
// normal state too. The previous button is painted first, because on a refresh it is the same
// button and must end up highlighted. Null only takes the highlight away.
void FooterBar::HighlightButton(engine::ui::Button* button) {
  if (engine::ui::Button* previous = hightlightButton.get()) previous->SetColors(Block(NormalColor, HighLightColor));
  if (button != nullptr) button->SetColors(Block(HighLightColor, HighLightColor));
  hightlightButton = button;
}

// FooterManager::Setup calls this before it subscribes the new page; otherwise the earlier page
// would go on getting clicks.
void FooterBar::Reset() {
  for (auto* event : {&OnHomeClickEventHandler, &OnfriendClickEventHandler, &OnCustomizeClickEventHandler,
                      &OnShopClickEventHandler, &OnLeaderboardClickEventHandler, &OnClubsClickEventHandler}) {
    event->Clear();
  }
}

void FooterBar::Signal_OnHomeButtonRelease() {
  if (UIRoot::InputsEnabled()) OnHomeClickEventHandler.Invoke(this);
}

void FooterBar::Signal_OnCustomizeButtonRelease() {
  if (UIRoot::InputsEnabled()) OnCustomizeClickEventHandler.Invoke(this);
}

void FooterBar::Signal_OnLeaderboardButtonRelease() {
  // The one button that works with the input off.
  OnLeaderboardClickEventHandler.Invoke(this);
  Report("leaderboard", "FooterBar");
}

void FooterBar::Signal_OnFriendOrClubsButtonRelease() {
  if (!UIRoot::InputsEnabled()) return;
  if (FooterManager::ClubsUnlocked()) {
    OnClubsClickEventHandler.Invoke(this);
    Report("clubs", FooterManager::InClub() ? "MyClub" : "Clubs");
    if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage("ClubsPage", false);
    return;
  }
  OnfriendClickEventHandler.Invoke(this);
  // The flag is set for Facebook players too, but UpdateFriendButton reads it only for the others.
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->GuestFriendBadgeShown(true);
  if (!SignedInWithFacebook() && friendsOnlineBadgeGo) friendsOnlineBadgeGo->SetActive(false);
}

void FooterBar::Signal_OnShopButtonRelease() {
  if (!UIRoot::InputsEnabled()) return;
  Report("shop", "footer");
  // Written before the event goes out, so a handler that opens the shop at once finds the section.
  // If the hook gives none, the last value stays.
  if (Hooks().promoShopSection) {
    if (auto section = Hooks().promoShopSection()) UIShopScrollerPage::areaToBeShownAtStartup = *section;
  }
  if (Hooks().hideExclamationPoint) Hooks().hideExclamationPoint();
  OnShopClickEventHandler.Invoke(this);
}

void FooterBar::Signal_OnShopButtonReleasePromo() { Signal_OnShopButtonRelease(); }

// Leaves out the report, the promotion section and the exclamation point hook of a plain shop
// click. kitId plays no part; only the Kits section is chosen.
void FooterBar::Signal_OnShopButtonReleaseOfficialKit(int32_t /*kitId*/) {
  if (!UIRoot::InputsEnabled()) return;
  ForceOfficialKitsSectionInShop();
  OnShopClickEventHandler.Invoke(this);
}

void FooterBar::ForcePomSectionInShop() { UIShopScrollerPage::areaToBeShownAtStartup = "Pom"; }
void FooterBar::ForcePromoSectionInShop() { UIShopScrollerPage::areaToBeShownAtStartup = "Promo"; }
void FooterBar::ForceOfficialKitsSectionInShop() { UIShopScrollerPage::areaToBeShownAtStartup = "Kits"; }

ENGINE_REGISTER_ENUM(FooterBar::FooterStatus, main, friend_, customize, shop, leaderboard, clubs, otherPage,
                     rewardPageIgnoreClubs);
ENGINE_REGISTER_TYPE(FooterBar, engine::Component);
