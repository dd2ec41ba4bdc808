/*
 * Runs the club page: it chooses a tab by membership, switches tabs, gates clicks and hands
 * navigation on to other pages. Show leads to OnShow, which picks the tab and resets the enter and
 * exit flags; clicks then go through ShowTab or GoToPageInternal. Leaving takes two steps, because
 * GoToPageInternal only stores the destination in pageToGo and Update performs the change. Chat,
 * footer, visit reporting and legacy pages are reached through the shared ClubPagesHooks, any of
 * which may be unset. The subscription for a newly created club is held as a token that must be
 * released before the page is destroyed.
 */
#include "clubs/pages/UIClubPage.h"

#include <stdexcept>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/UICustomBalloon.h"
#include "ui/widgets/UITab.h"

namespace {

ClubPagesHooks& H() { return ClubPagesHooks::Get(); }

// Calls a hook only if it is set. An unset hook does nothing, or yields a value-initialised result
// such as false, 0 or an empty string, so the result type must be default constructible. An unset
// chatEnabled, for example, reads as false and sends Signal_OnChatPressed to its first balloon.
template <class F, class... A>
auto Call(const F& f, A&&... args) {
  using R = decltype(f(std::forward<A>(args)...));
  if constexpr (std::is_void_v<R>) {
    if (f) f(std::forward<A>(args)...);
  } else {
    return f ? f(std::forward<A>(args)...) : R{};
  }
}

}  // namespace

const char* UIClubPage::TabName(ClubTab tab) {
  switch (tab) {
    case ClubTab::MyClub: return "MyClub";
    case ClubTab::Chat: return "Chat";
    case ClubTab::League: return "League";
    case ClubTab::Clubs: return "Clubs";
    case ClubTab::Create: return "Create";
  }
  return "";
}

// Hashed once and kept. Update compares it with fullPathHash, so the string has to carry the layer
// name as well as the state name.
int32_t UIClubPage::pageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupEnter");
  return id;
}

void UIClubPage::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("inAClub", inAClub);
  v.Field("notInAClub", notInAClub);
  v.Field("btMyClubTab", btMyClubTab);
  v.Field("btChatTab", btChatTab);
  v.Field("btLeagueTab", btLeagueTab);
  v.Field("btClubsTab", btClubsTab);
  v.Field("btCreateTab", btCreateTab);
  v.Field("myClubTab", myClubTab);
  v.Field("chatTab", chatTab);
  v.Field("leagueTab", leagueTab);
  v.Field("clubsTab", clubsTab);
  v.Field("createTab", createTab);
  v.Field("searchTabObject", searchTabObject);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("chatBalloon", chatBalloon);
  v.Field("newMessagesCountText", newMessagesCountText);
  v.Field("newMessagesCountCanvasGroup", newMessagesCountCanvasGroup);
  v.Field("newMessagesCountRectTransform", newMessagesCountRectTransform);
  v.Field("anim", anim);
  v.Field("chatUnreadMessageBadgeAnim", chatUnreadMessageBadgeAnim);
}

// Built on the first call and chained to the base page's table, so messages known to the base stay
// reachable. A new handler needs an entry here to be found by its name.
const engine::MessageTable& UIClubPage::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("Signal_OnMyClubPressed", &UIClubPage::Signal_OnMyClubPressed),
       engine::Message("Signal_OnChatPressed", &UIClubPage::Signal_OnChatPressed),
       engine::Message("Signal_OnLeaguePressed", &UIClubPage::Signal_OnLeaguePressed),
       engine::Message("Signal_OnClubsPressed", &UIClubPage::Signal_OnClubsPressed),
       engine::Message("Signal_OnCreatePressed", &UIClubPage::Signal_OnCreatePressed),
       engine::Message("Signal_OnCustomizeRelease", &UIClubPage::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnHomeRelease", &UIClubPage::Signal_OnHomeRelease),
       engine::Message("Signal_OnShopRelease", &UIClubPage::Signal_OnShopRelease),
       engine::Message("Signal_OnLeaderboardRelease", &UIClubPage::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &UIClubPage::Signal_OnClubsRelease),
       engine::Message("PlayWithFriendsClick", &UIClubPage::PlayWithFriendsClick)});
  return table;
}

// Gives the page only while it is the dynamic manager's active page and its object is active in
// the hierarchy; a different page type fails the cast and also gives null.
UIClubPage* UIClubPage::Active() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return nullptr;
  auto* page = dynamic_cast<UIClubPage*>(dynamic->activePage.get());
  return page != nullptr && page->gameObject()->activeInHierarchy() ? page : nullptr;
}

bool UIClubPage::IsInClub() const {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  return manager != nullptr && manager->UserIsInAClub();
}

UITab* UIClubPage::TabFor(ClubTab tab) const {
  switch (tab) {
    case ClubTab::MyClub: return myClubTab.get();
    case ClubTab::Chat: return chatTab.get();
    case ClubTab::League: return leagueTab.get();
    case ClubTab::Clubs: return clubsTab.get();
    case ClubTab::Create: return createTab.get();
  }
  return nullptr;
}

// True only with the chat tab current; the hook is not asked otherwise. While it holds, footer
// clicks are ignored and FooterOnHide leaves the footer alone.
bool UIClubPage::StickerSectionOpen() const {
  UITab* chat = chatTab.get();
  return currentTab == ClubTab::Chat && chat != nullptr && Call(H().chatStickerSectionOpen, *chat);
}

bool UIClubPage::CanClickFooterButton() const { return !StickerSectionOpen(); }

void UIClubPage::Awake() {
  UIDynamic::UIDynamicPage::Awake();
  // The chat area builds its tab on the chat tab's object; an empty tab until then.
  if (!chatTabMade_ && chatTab && H().makeChatTab) {
    // Set before the hook runs, so a set hook is asked once per page even if it returns null; in
    // that case the template's own tab stays in use.
    chatTabMade_ = true;
    if (UITab* made = H().makeChatTab(*chatTab->gameObject())) chatTab = made;
  }
}

void UIClubPage::OnInstantiate() { UIDynamic::UIDynamicPage::OnInstantiate(); }

void UIClubPage::Show() {
  SetUnreadMessages();
  UIDynamic::UIDynamicPage::Show();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ResumeRendering();
  if (Call(H().softTutorialInProgress)) Call(H().softTutorialNextStep);
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) manager->OnClubPageOpened();
  OnShow();
}

void UIClubPage::OnShow() {
  clubs_pages::PlainBackground();
  Call(H().setupFooter, gameObject());
  const bool member = IsInClub();
  if (inAClub) inAClub->SetActive(member);
  if (notInAClub) notInAClub->SetActive(!member);
  if (ButtonStateSwapper* chat = btChatTab.get(); chat != nullptr && chat->overObject)
    chat->overObject->SetActive(Call(H().chatEnabled));
  // The last tab survives if it belongs to the player's group, otherwise the group's first tab
  // opens. A member last on Create lands on MyClub, and a player without a club last on Chat lands
  // on Clubs.
  ClubTab tab = currentTab;
  if (member) {
    if (tab != ClubTab::MyClub && tab != ClubTab::Chat && tab != ClubTab::League) tab = ClubTab::MyClub;
  } else if (tab != ClubTab::Clubs && tab != ClubTab::Create) {
    tab = ClubTab::Clubs;
  }
  ShowTab(tab);
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) {
    // Without a placeholder the currency bar is attached to the page's own transform.
    engine::ui::RectTransform* place = currencyBarPlaceholder.get();
    bar->ShowCurrencyBar(place != nullptr ? place : transform(), true)->SetButtonActiveForBoth(true);
  }
  clubs_pages::PlaySound("menu_panel");
  startRemoveMsgSent = false;
  // While this flag is true, the home, shop, leaderboard and friends clicks are dropped.
  // NoEnterAnim clears it again at once; otherwise Update clears it when the enter animation has
  // ended.
  checkIfEnterFinished = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", true);
  if (NoEnterAnim) checkIfEnterFinished = false;
  // GoToPageInternal and ClosePopupInternal set this flag, and the page object is reused, so a new
  // showing has to clear it or tab presses would stay blocked.
  exiting = false;
  Call(H().visitComeBack);
}

void UIClubPage::ShowTab(ClubTab newTab) {
  // Checked before anything changes, so a bad value, say 7 cast to ClubTab, throws with the old
  // tab still shown.
  if (static_cast<int32_t>(newTab) < 0 || static_cast<int32_t>(newTab) > 4) throw std::out_of_range("newTab");
  // currentTab still names the old tab here and is assigned last. Showing the current tab again is
  // allowed, as OnShow does, and gives that tab an OnHide followed by an OnShow.
  if (UITab* old = TabFor(currentTab)) old->OnHide();
  if (UITab* shown = TabFor(newTab)) shown->OnShow();
  // One subscription however often the create tab shows: a new club reloads the page once.
  if (newTab == ClubTab::Create && creationToken_ == 0) {
    if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get())
      creationToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo& club) { ReloadPageAfterCreation(club); });
  }
  const std::pair<ButtonStateSwapper*, ClubTab> buttons[] = {{btMyClubTab.get(), ClubTab::MyClub},
                                                             {btChatTab.get(), ClubTab::Chat},
                                                             {btLeagueTab.get(), ClubTab::League},
                                                             {btClubsTab.get(), ClubTab::Clubs},
                                                             {btCreateTab.get(), ClubTab::Create}};
  for (const auto& [button, tab] : buttons) {
    if (button != nullptr) button->SetSelected(tab == newTab);
  }
  currentTab = newTab;
}

// Releases the subscription before showing the page again. Show may reach ShowTab with Create,
// which subscribes only when the token is 0.
void UIClubPage::ReloadPageAfterCreation(const RYClubs::ClubInfo& /*clubInfo*/) {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && creationToken_ != 0)
    manager->onClubInfoReceived.Unsubscribe(creationToken_);
  creationToken_ = 0;
  // A page that is not active is left alone; its next Show reads the membership afresh.
  if (Active() == this) Show();
}

bool UIClubPage::TabInputAccepted() const { return !exiting && clubs_pages::InputAccepted(); }

// The click sounds even on the tab already open, but only a real change switches tabs and reports
// a visit.
void UIClubPage::OnTabPressed(ClubTab tab) {
  if (!TabInputAccepted()) return;
  clubs_pages::PlayClick();
  if (currentTab == tab) return;
  ShowTab(tab);
  ReportTabChange(tab);
}

void UIClubPage::ReportTabChange(ClubTab tab) {
  Call(H().visitExit, Call(H().activeLegacyPage));
  Call(H().visitEnter, std::string(TabName(tab)));
}

// Does not use OnTabPressed because chat has two extra gates, enabled and then available, each
// with its own balloon. Both come before the same-tab test, so a press on the open chat tab can
// still raise a balloon.
void UIClubPage::Signal_OnChatPressed() {
  if (!TabInputAccepted()) return;
  clubs_pages::PlayClick();
  UICustomBalloon* balloon = chatBalloon.get();
  if (!Call(H().chatEnabled)) {
    if (balloon != nullptr) balloon->Show("clubs_coming_soon", 3.0f);
    return;
  }
  if (!Call(H().chatAvailable)) {
    if (balloon != nullptr) balloon->Show("chat_not_available", 3.0f);
    return;
  }
  if (currentTab == ClubTab::Chat) return;
  ShowTab(ClubTab::Chat);
  ReportTabChange(ClubTab::Chat);
}

void UIClubPage::FooterSetup() { Call(H().setupFooter, gameObject()); }

void UIClubPage::FooterOnHide() {
  if (!StickerSectionOpen()) Call(H().hideFooter);
}

void UIClubPage::OnShopClick() {
  if (!CanClickFooterButton()) return;
  Call(H().setShopOpenedFromFooter);
  Signal_OnShopRelease();
}

void UIClubPage::Signal_OnHomeRelease() {
  if (checkIfEnterFinished || exiting || !UIRoot::IsInputValid()) return;
  clubs_pages::PlayClick();
  GoToPageInternal("MainPage");
}

void UIClubPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::InputsEnabled() || exiting) return;
  clubs_pages::PlayClick();
  GoToPageInternal("HubPage");
}

// Pushes a popup over this page instead of leaving it: exiting and pageToGo stay untouched. The
// visit is reported after the push, under the front popup's name, or the shop's if that name is
// empty.
void UIClubPage::Signal_OnShopRelease() {
  if (checkIfEnterFinished || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || exiting) return;
  clubs_pages::PlayClick();
  Call(H().pushPopup, std::string("ShopScrollerPage"));
  std::string front = Call(H().frontLegacyPopup);
  Call(H().visitExit, front.empty() ? std::string("ShopScrollerPage") : front);
}

void UIClubPage::Signal_OnLeaderboardRelease() {
  if (checkIfEnterFinished || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || exiting) return;
  clubs_pages::PlayClick();
  GoToPageInternal("LeaderboardPage");
}

// Needs a social sign-in first and the friends permission second. A missing one leads to its own
// request and ends the click, so the player must press again afterwards.
void UIClubPage::PlayWithFriendsClick() {
  if (checkIfEnterFinished || exiting) return;
  clubs_pages::PlayClick();
  if (!Call(H().signedInWithSocialNetwork)) {
    clubs_pages::PlaySound("menu_click");
    Call(H().showSocialLoginInvite);
    return;
  }
  if (Call(H().hasFriendsPermission)) {
    GoToPageInternal("PlayWithFriendsPage");
  } else {
    Call(H().requestFriendsPermission);
  }
}

// The first request wins: until Update has consumed pageToGo, further calls return without effect.
// The exit animation and the notices start now, the page change itself on Update.
void UIClubPage::GoToPageInternal(const std::string& pageName) {
  if (!pageToGo.empty()) return;
  pageToGo = pageName;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (GameManager* controller = GameManager::Instance()) controller->OnChangingToPage(pageName, false);
  Call(H().visitExit, pageName);
}

void UIClubPage::ManageBackButton() { GoToPageInternal("MainPage"); }

// Plays the exit animation without naming a destination, so Update has no page change to make.
void UIClubPage::ClosePopupInternal() {
  if (exiting) return;
  clubs_pages::PlaySound("menu_panel");
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

void UIClubPage::Update() {
  if (checkIfEnterFinished && !exiting) {
    const engine::Animator* animator = anim.get();
    const auto state = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    // A normalizedTime of 1.0 means one full pass of the state. The hash test matters because
    // another state could also have passed 1.0. With no animator there is nothing to wait for.
    if (animator == nullptr || (state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f))
      checkIfEnterFinished = false;
  }
  if (!pageToGo.empty()) {
    // Copied and cleared before the call, so the request runs once and a new one made during
    // goToPage is not wiped afterwards.
    const std::string destination = pageToGo;
    pageToGo.clear();
    Call(H().goToPage, destination);
  }
}

void UIClubPage::Hide(bool animate) {
  // Runs before the base Hide, while currentTab and the chat tab still tell whether the sticker
  // section is open.
  FooterOnHide();
  UIDynamic::UIDynamicPage::Hide(animate);
}

void UIClubPage::OnDisable() {
  // With a legacy page active, it gets OnStartRemoveBigPanel at most once per showing, and before
  // OnBigPanelRemoved.
  if (!Call(H().activeLegacyPage).empty()) {
    if (!startRemoveMsgSent) {
      startRemoveMsgSent = true;
      Call(H().messageActivePage, std::string("OnStartRemoveBigPanel"));
    }
    Call(H().messageActivePage, std::string("OnBigPanelRemoved"));
  }
  if (currentTab == ClubTab::Clubs) {
    if (UIClubsSearchTab* search = searchTabObject.get()) search->DisableFocusOfInputField();
  } else if (currentTab == ClubTab::Chat) {
    if (UITab* chat = chatTab.get()) Call(H().chatDropInputFocus, *chat);
  }
}

// The subscribed lambda captures this, so it must not outlive the page.
void UIClubPage::OnDestroy() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && creationToken_ != 0)
    manager->onClubInfoReceived.Unsubscribe(creationToken_);
  creationToken_ = 0;
  UIDynamic::UIDynamicPage::OnDestroy();
}

// Shows the badge for one or more unread messages. The grow animation plays when the count is
// exactly 1 and a count below 1 was seen since the last play: 0, 1, 2, 0, 1 plays it twice, while
// a jump from 0 to 3 does not play it.
void UIClubPage::SetUnreadMessages() {
  const int32_t n = Call(H().unreadChatMessages);
  engine::ui::CanvasGroup* badge = newMessagesCountCanvasGroup.get();
  if (n < 1) {
    if (badge != nullptr) badge->SetAlpha(0.0f);
    canPlayEnterAnim = true;
    return;
  }
  if (badge != nullptr) badge->SetAlpha(1.0f);
  if (engine::ui::Text* text = newMessagesCountText.get())
    text->SetText(H().unreadChatMessageText ? H().unreadChatMessageText(n) : std::to_string(n));
  if (n == 1 && canPlayEnterAnim) {
    if (engine::Animation* grow = chatUnreadMessageBadgeAnim.get()) grow->Play("ClubChatOnlineGrow");
    canPlayEnterAnim = false;
  }
}

// Changes only the two widgets; the unread count behind the hook and canPlayEnterAnim keep their
// values.
void UIClubPage::RemoveUnreadMessagesAfterLeave() {
  if (engine::ui::CanvasGroup* badge = newMessagesCountCanvasGroup.get()) badge->SetAlpha(0.0f);
  if (engine::ui::Text* text = newMessagesCountText.get()) text->SetText("0");
}

void UIClubPage::OnNewMessage(int32_t messageId) {
  // Away from the chat tab the badge is refreshed, but only once the history is loaded.
  if ((!gameObject()->activeInHierarchy() || currentTab != ClubTab::Chat) && Call(H().chatHistoryLoaded)) SetUnreadMessages();
  const bool canvasOn = canvas && canvas->enabled();
  // With the chat tab open on an enabled canvas, the message counts as seen: its id is saved and
  // the unread count returns to 0.
  if (canvasOn && currentTab == ClubTab::Chat) {
    // Stored as a number: the next history counts the unread lines from it.
    if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && manager->Persistency() != nullptr)
      manager->Persistency()->SaveIntoPlayerPref(kLastMessageSeenKey, messageId);
    Call(H().setUnreadMessageCount, 0);
  }
}

ENGINE_REGISTER_TYPE(UIClubPage, UIDynamic::UIDynamicPage);
