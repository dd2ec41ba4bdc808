/*
 * Runs the customization hub: its entrance, its buttons, badges and emotes lock, and the way to
 * panels and other pages. A panel button stores a name and sends the 3D scene away; when the scene
 * reports its end, the stored panel opens or a page change is requested. Page changes wait in
 * pageToGo until Update performs them. Flags for the entrance, a requested panel and the exit keep
 * the buttons shut in between, and the page's enter and exit events set up and undo the rest.
 */
#include "lobby/UIHubPage.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/character/CorvellPlayerEyeSetter.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/FooterManager.h"
#include "lobby/LobbyTexts.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/FriendsEntry.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->SetText(value);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// The count is written even for a hidden badge, so it is right as soon as the badge is shown.
void Badge(engine::ui::Text* text, int32_t count, bool shown) {
  if (text == nullptr) return;
  SetText(text, std::to_string(count));
  SetShown(text->gameObject(), shown);
}

// Without player data the level is 0, which stays below the default unlock level of 3.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

UI3DManagerBase* Scene3D() { return UI3DManager::Get(); }

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color colour = graphic->color();
  colour.a = alpha;
  graphic->SetColor(colour);
}

}  // namespace

// One set of callbacks shared by all hub pages. Entries may be empty, so the code here tests one
// before calling it.
UIHubPage::Hooks& UIHubPage::hooks() {
  static Hooks instance;
  return instance;
}

int32_t UIHubPage::pageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.HubPageEnter");
  return id;
}

// 3 applies both without a configuration and when the parameter is not set.
int32_t UIHubPage::EmotesUnlockLevel() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->GetGeneralParameter("customizeEmotesUnlockLevel", 3) : 3;
}

void UIHubPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("tfTitle", tfTitle);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("tfStatsButtonLabel", tfStatsButtonLabel);
  v.Field("tfBallsButtonLabel", tfBallsButtonLabel);
  v.Field("tfKitsButtonLabel", tfKitsButtonLabel);
  v.Field("tfEmotesButtonLabel", tfEmotesButtonLabel);
  v.Field("badgeStatsText", badgeStatsText);
  v.Field("badgeBallsText", badgeBallsText);
  v.Field("badgeKitsText", badgeKitsText);
  v.Field("badgeEmotesText", badgeEmotesText);
  v.Field("emotesLockPad", emotesLockPad);
  v.Field("lockIcon", lockIcon);
  v.Field("unlocksAtLevelText", unlocksAtLevelText);
  v.Field("particleUnlock", particleUnlock);
  v.Field("lightColor", lightColor);
  v.Field("gradientColor", gradientColor);
  v.Field("emoteUnlockAnimTime", emoteUnlockAnimTime);
}

const engine::MessageTable& UIHubPage::Messages() const {
  using H = UIHubPage;
  // Built on the first call and then shared. The strings are the names under which messages
  // arrive, so they must stay as they are when a method is renamed.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnSkillsRelease", &H::Signal_OnSkillsRelease),
       engine::Message("Signal_OnBallsRelease", &H::Signal_OnBallsRelease),
       engine::Message("Signal_OnKitsRelease", &H::Signal_OnKitsRelease),
       engine::Message("Signal_OnKitsCharacterRelease", &H::Signal_OnKitsCharacterRelease),
       engine::Message("Signal_OnEmotesRelease", &H::Signal_OnEmotesRelease),
       engine::Message("Signal_OnHomeRelease", &H::Signal_OnHomeRelease),
       engine::Message("Signal_OnShopRelease", &H::Signal_OnShopRelease),
       engine::Message("Signal_OnLeaderboardRelease", &H::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &H::Signal_OnClubsRelease),
       engine::Message("Signal_OnCustomizeRelease", &H::Signal_OnCustomizeRelease),
       engine::Message("PlayWithFriendsClick", &H::PlayWithFriendsClick),
       engine::Message("EnableElementsAfterPanel", &H::EnableElementsAfterPanel),
       // The 3D scene's character taps.
       engine::Message("OnHubPageStrikerRelease", &H::Signal_OnKitsRelease)});
  return table;
}

// The handlers capture this, so the tokens are kept and OnDestroy must give them back.
void UIHubPage::Awake() {
  if (UIPage* page = GetComponent<UIPage>()) {
    page_ = page;
    enterToken_ = page->onEnter.Subscribe([this](UIPage* p) { Signal_OnShow(p); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* p) { Signal_OnHide(p); });
  }
}

void UIHubPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // This subscription is made on show, not in Awake, and is still open if the page is destroyed
  // without having been hidden.
  if (UI3DManagerBase* scene = subscribed3D_.get()) scene->OnAnimationEnded.Unsubscribe(animationToken_);
}

// Refreshes the state, badges, labels and footer first, then enters in one of two ways: with a
// panel opening at once, or with the plain entrance. The "go to ... immediate" flags can still
// turn a plain entrance into a panel.
void UIHubPage::Signal_OnShow(UIPage* /*page*/) {
  UI3DManagerBase* scene = Scene3D();
  if (scene != nullptr) scene->HideScene(true);
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeState(StateManagement::State::Customize_Hub, std::nullopt);
  SetupBadge();
  SetupEmotePadLock();
  goingToCustomizePanel = false;
  SetText(tfStatsButtonLabel.get(), lobby::Localized("skills_title"));
  SetText(tfBallsButtonLabel.get(), lobby::Localized("menu_balls"));
  SetText(tfKitsButtonLabel.get(), lobby::Localized("menu_kits"));
  SetText(tfEmotesButtonLabel.get(), lobby::Localized("menu_emotes"));
  StartLight();
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background != nullptr && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(false);
  }
  UIManager* pages = UIManager::Instance();
  // The same page as active and as previous counts as a return, which reopens the panel remembered
  // in panelToShow.
  const bool fromPrevious = pages != nullptr && pages->ActivePage() != nullptr && pages->ActivePage() == pages->PreviousPage();
  // Without a remembered name there is nothing to open, and even a forced panel falls back to the
  // plain entrance.
  enterWithPopup = (forcePanel || fromPrevious) && !panelToShow.empty();
  // Subscribed once per visit: hiding the page empties subscribed3D_, and a second subscription
  // would run ChangePanel twice for one animation.
  if (scene != nullptr && !subscribed3D_) {
    subscribed3D_ = scene;
    animationToken_ = scene->OnAnimationEnded.Subscribe(
        [this](UI3DManagerBase*, const UI3DManagerBase::OnAnimationEndedEventArgs& args) {
          On3DAnimationEnded(args.animationName);
        });
  }
  Setup();
  engine::Animator* animator = anim.get();
  // "entering" still set means the page is already up, so the entrance is not replayed; what was
  // refreshed above stays valid. forceReShow asks for the replay anyway.
  if (animator != nullptr && animator->GetBool("entering") && !forceReShow) return;
  forceReShow = false;
  ShowCurrencyBar();
  if (enterWithPopup) {
    if (scene != nullptr) scene->HideScene(true);
    if (animator != nullptr) animator->Play("HubPagePopupEnterOtherPage", 0, 0.0f);
    forcePanel = false;
  } else {
    // Keeps the entries shut until Update sees the end of the enter animation.
    checkIfEnterFinished = true;
    if (animator != nullptr) {
      animator->SetBool("entering", true);
      animator->Play("HubPageStart", 0, 0.0f);
      // Moves the animator on by 0.1 s right now, instead of leaving the new state to its next
      // regular update.
      animator->Update(0.1f);
    }
    if (NoEnterAnim) {
      checkIfEnterFinished = false;
      // A normalized time of 1 is the end of the clip, so the page stands in its final pose. There
      // is no entrance to wait for, hence the cleared flag.
      if (animator != nullptr) animator->Play("HubPageEnter", 0, 1.0f);
    }
    // Otherwise a name left from an earlier visit would open when the 3D scene next reports its
    // end.
    panelToShow.clear();
    forcePanel = false;
    // On the hub the characters keep their eyes on the player (the wide camera with slot 4 worn).
    if (CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get()) {
      PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
      eyes->FollowUICamera(holder != nullptr && holder->IsSlotActiveForPlayer(4));
    }
    if (scene != nullptr) scene->ShowScene("Hub", true, false);
  }
  SetText(tfTitle.get(), lobby::Localized("menu_customize"));
  // Both are reset before a panel is chosen below. For kits and emotes ChangePanel sets them again
  // through GoToPageInternal, and a reset after that would lose the page change.
  pageToGo.clear();
  exiting = false;

  std::string immediate;
  // If several flags are set, the first in this order wins and the others are dropped with it.
  if (goToBallPageImmediate) {
    immediate = "balls";
  } else if (goToSkillsPageImmediate) {
    immediate = "skills";
  } else if (goToKitsPageImmediate) {
    immediate = "kits";
  } else if (goToEmotesPageImmediate) {
    immediate = "emotes";
  }
  if (!immediate.empty()) {
    if (animator != nullptr) {
      animator->Play("HubPagePopupEnter", 0, 0.0f);
      animator->SetBool("entering", false);
    }
    // The popup animation replaces the hub's entrance, so Update would wait for a state that does
    // not play.
    checkIfEnterFinished = false;
    // ChangePanel reads the name, so it has to be stored first.
    panelToShow = immediate;
    ChangePanel();
    goToBallPageImmediate = goToSkillsPageImmediate = goToKitsPageImmediate = goToEmotesPageImmediate = false;
  } else if (enterWithPopup) {
    ChangePanel();
    enterWithPopup = false;
  } else if (hooks().report) {
    hooks().report("enter", "HubPage");
  }
  // Saved only here, after SetupEmotePadLock has read the preference: with 1 stored beforehand the
  // unlock animation would not start.
  if (Prefs::GetInt("openEmotes", 0) == 0 && PlayerLevel() >= EmotesUnlockLevel()) {
    // Seen at the unlock level: the footer's new-emotes marker and the unlock animation end.
    Prefs::SaveInt("openEmotes", 1);
  }
}

void UIHubPage::Signal_OnHide(UIPage* /*page*/) {
  // Skipping the entrance holds for one visit.
  NoEnterAnim = false;
  // The page shown next decides whether the background's logo stays.
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background != nullptr && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(true);
  }
  OnHide();
  if (UI3DManagerBase* scene = Scene3D()) scene->HideScene(true);
  UIRoot::RemoveSkillsPanel();
  UIRoot::RemoveBallsPanel();
  // Left set, it would make the next show return early as if the page were still up.
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManagerBase* scene = subscribed3D_.get()) scene->OnAnimationEnded.Unsubscribe(animationToken_);
  // Emptied so that the next show subscribes again.
  subscribed3D_.Reset();
}

void UIHubPage::Update() {
  if (checkIfEnterFinished && !exiting) {
    if (engine::Animator* animator = anim.get()) {
      const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
      if (state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f) checkIfEnterFinished = false;
    } else {
      // Without an animator no end can be seen, so the entrance counts as over; otherwise the
      // entries would stay shut.
      checkIfEnterFinished = false;
    }
  }
  if (!pageToGo.empty()) {
    // Copied and cleared before the call, since the page change can run this page's own handlers,
    // and a request made there must not be wiped afterwards.
    const std::string target = pageToGo;
    pageToGo.clear();
    UIManager::GoToPage(target);
  }
}

// The common gate of the hub's buttons: the entrance is over, no panel has been requested and no
// page change is under way.
bool UIHubPage::EntryOpen() const {
  // A balls panel still playing its exit keeps the entries shut, however it was opened.
  const UIRoot* root = UIRoot::Instance();
  const bool ballsExiting = UIBallsPanel::exiting && root != nullptr && root->ballsPanel && root->ballsPanel->activeInHierarchy();
  return !checkIfEnterFinished && !goingToCustomizePanel && !exiting && !ballsExiting;
}

// Only prepares the panel. ChangePanel opens it when the 3D scene reports the end of
// "end_hub_striker", so the name is stored before the scene is sent away.
void UIHubPage::RequestPanel(const std::string& name) {
  panelToShow = name;
  if (UI3DManagerBase* scene = Scene3D()) scene->HideScene(false);
  if (engine::Animator* animator = anim.get()) animator->Play("HubPagePopupEnter", 0, 0.0f);
  Play("click");
  // Shuts the entries until EnableElementsAfterPanel or the next show, so a second tap cannot swap
  // the panel during the animation.
  goingToCustomizePanel = true;
}

void UIHubPage::Signal_OnSkillsRelease() {
  if (EntryOpen() && UIRoot::IsInputValid()) RequestPanel("skills");
}

void UIHubPage::Signal_OnBallsRelease() {
  if (EntryOpen() && UIRoot::IsInputValid()) RequestPanel("balls");
}

void UIHubPage::Signal_OnKitsRelease() {
  if (EntryOpen() && UIRoot::IsInputValid()) RequestPanel("kits");
}

void UIHubPage::Signal_OnKitsCharacterRelease(int32_t wantedCharacter) {
  if (!EntryOpen() || !UIRoot::IsInputValid()) return;
  // The character is chosen before the request, so the kits page opens on the right one.
  if (hooks().selectCharacter) hooks().selectCharacter(wantedCharacter);
  RequestPanel("kits");
}

void UIHubPage::Signal_OnEmotesRelease() {
  if (!EntryOpen() || !UIRoot::IsInputValid()) return;
  // While the pad covers the button a tap is ignored without a sound. A pad that is not assigned
  // counts as unlocked.
  if (emotesLockPad && emotesLockPad->activeSelf()) return;
  RequestPanel("emotes");
}

void UIHubPage::Signal_OnHomeRelease() {
  if (!EntryOpen() || !UIRoot::IsInputValid()) return;
  Play("click");
  GoToPageInternal("MainPage");
}

void UIHubPage::Signal_OnShopRelease() {
  if (!EntryOpen() || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Play("click");
  // The shop is a popup over the hub, so neither exiting nor pageToGo is set and the hub stays the
  // active page.
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIHubPage::OnShopClick(engine::Object* /*sender*/) {
  UIShopScrollerPage::shopOpenedFromFooter = true;
  Signal_OnShopRelease();
}

void UIHubPage::Signal_OnLeaderboardRelease() {
  if (!EntryOpen() || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Play("click");
  GoToPageInternal("LeaderboardPage");
}

void UIHubPage::Signal_OnClubsRelease() {
  if (checkIfEnterFinished || exiting || !UIRoot::IsInputValid()) return;
  Play("click");
  GoToPageInternal("ClubsPage");
}

void UIHubPage::PlayWithFriendsClick() {
  if (!EntryOpen()) return;
  Play("click");
  // Only Open leaves the hub; after the other two results the player stays here.
  switch (social::EnterFriends(hooks().hasSocialPermission, hooks().requestSocialPermission)) {
    case social::FriendsEntry::LoginInvited: Play("menu_click"); break;
    case social::FriendsEntry::Open: GoToPageInternal("PlayWithFriendsPage"); break;
    case social::FriendsEntry::PermissionRequested: break;
  }
}

// Records the change and starts the exit; Update makes the actual GoToPage call. While one change
// is waiting further ones are ignored, so the first request wins.
void UIHubPage::GoToPageInternal(const std::string& pageName) {
  if (!pageToGo.empty()) return;
  pageToGo = pageName;
  // Closes the entries for the rest of the visit; the next entrance clears it.
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManagerBase* scene = Scene3D()) scene->HideScene(true);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
  if (pageName != "CustomizePage" && hooks().report) hooks().report("exit", "");
}

void UIHubPage::On3DAnimationEnded(const std::string& animationName) {
  // Other animations of the scene end here too and must not open anything.
  if (animationName == "end_hub_striker") ChangePanel();
}

// Skills and balls open as panels over the hub, kits and emotes lead to pages of their own. An
// empty or unknown name does nothing.
void UIHubPage::ChangePanel() {
  if (panelToShow == "skills") {
    // On the way back from the bag page the shop may offer that bag's discount.
    const UIManager* pages = UIManager::Instance();
    UISkillsPanel::FromOpenBagPage = pages != nullptr && pages->PreviousPageName() == "OpenBagPage";
    UIRoot::ShowSkillsPanel(-1);
  } else if (panelToShow == "balls") {
    // An item asked for from outside replaces the starting ball. Both are used once: with 7 in
    // itemToShowInPanel the panel opens at 7, and the next time at -1 again.
    if (itemToShowInPanel >= 0) {
      showBallAtBeginning = itemToShowInPanel;
      itemToShowInPanel = -1;
    }
    UIRoot::ShowBallsPanel(showBallAtBeginning);
    showBallAtBeginning = -1;
  } else if (panelToShow == "kits") {
    GoToPageInternal("CustomizePage");
  } else if (panelToShow == "emotes") {
    GoToPageInternal("EmotesPage");
  }
}

// The way back from a panel: restores what the panel took over, brings the 3D scene back and opens
// the entries again.
void UIHubPage::EnableElementsAfterPanel() {
  UIManager* pages = UIManager::Instance();
  // With a popup still in front the hub is not visible yet, so nothing is restored.
  if (pages != nullptr && pages->FrontPopup() != nullptr) return;
  checkIfEnterFinished = false;
  // The panel took the bar under its own placeholder.
  ShowCurrencyBar();
  if (hooks().report) hooks().report("enter", "HubPage");
  Setup();
  if (UI3DManagerBase* scene = Scene3D()) scene->ShowScene("Hub", true, false);
  if (engine::Animator* animator = anim.get()) animator->Play("HubPagePopupExit", 0, 0.0f);
  StartLight();
  SetupBadge();
  // Both are needed: the flag would keep the entries shut, and the name would count as a panel to
  // reopen.
  goingToCustomizePanel = false;
  panelToShow.clear();
}

void UIHubPage::ShowCurrencyBar() {
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  if (bars != nullptr && currencyBarPlaceholder) bars->ShowCurrencyBar(currencyBarPlaceholder->transform(), true);
}

void UIHubPage::StartLight() {
  // An earlier fade is stopped first, or two routines would colour the same light.
  if (lightRoutine_.valid()) StopRoutine(lightRoutine_);
  lightRoutine_ = gameObject()->activeInHierarchy() ? StartRoutine(PrepareCanvas(this)) : engine::RoutineHandle{};
}

// Looks for the child named "light" under the first child of the background's hub elements, and
// gives up quietly if a link of that chain is missing.
engine::Routine UIHubPage::PrepareCanvas(UIHubPage* self) {
  co_await engine::NextFrame{};
  const UIBackgroundController* background = UIBackgroundController::Instance();
  engine::GameObject* elements = background != nullptr ? background->hubElementsGO.get() : nullptr;
  engine::Transform* first = elements != nullptr && elements->transform()->childCount() > 0 ? elements->transform()->GetChild(0) : nullptr;
  engine::Transform* found = first != nullptr ? first->Find("light") : nullptr;
  engine::ui::Image* light = found != nullptr ? found->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
  if (light == nullptr) co_return;
  constexpr float kLightSeconds = 0.4f;
  float remaining = kLightSeconds;
  while (remaining > 0.0f) {
    remaining -= engine::Time::smoothDeltaTime();
    // The blend starts from the current colour, so it speeds up towards the end. With steps of 0.1
    // s the factors are 0.25, 0.5, 0.75 and 1, which leave 75 %, 37.5 %, about 9 % and 0 % of the
    // first difference.
    light->SetColor(engine::Color::Lerp(light->color(), self->lightColor, 1.0f - remaining / kLightSeconds));
    co_await engine::NextFrame{};
  }
}

// Claims the footer for this page and keeps its buttons at hand. Without a footer the earlier
// references stay as they are.
void UIHubPage::Setup() {
  if (FooterManager* footer = FooterManager::Instance()) {
    footer->Setup(gameObject(), FooterBar::FooterStatus::customize);
    if (FooterBar* bar = footer->Footer.get()) {
      customizeButton = bar->BtnCustomize.get();
      playWithFriendButton = bar->BtnFriend.get();
      homeButton = bar->BtnMain.get();
      shopButton = bar->BtnShop.get();
      leaderboardButton = bar->BtnLeaderboard.get();
    }
  }
}

void UIHubPage::OnHide() {
  if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
}

// A manager or hook that is not there counts as 0, which hides its badge.
void UIHubPage::SetupBadge() {
  const BallsManager* balls = BallsManager::Get();
  const int32_t ballCount = balls != nullptr ? balls->GetPossibleBallUpgradeCount() : 0;
  const int32_t statCount = Rerora::SkillsManager::Instance().GetPossibleStatUpgradeCount();
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const int32_t kitCount = prefs != nullptr ? prefs->GetNewItemsCount() : 0;
  const int32_t emoteCount = hooks().newEmotes ? hooks().newEmotes() : 0;
  Badge(badgeBallsText.get(), ballCount, ballCount > 0);
  Badge(badgeStatsText.get(), statCount, statCount > 0);
  Badge(badgeKitsText.get(), kitCount, kitCount > 0);
  // New emotes are not advertised before the player can use them.
  Badge(badgeEmotesText.get(), emoteCount, emoteCount >= 1 && PlayerLevel() >= EmotesUnlockLevel());
}

void UIHubPage::SetupEmotePadLock() {
  const int32_t unlock = EmotesUnlockLevel();
  SetText(unlocksAtLevelText.get(), lobby::ReplacedAll(lobby::Localized("unlocks_at_level"), "$1", std::to_string(unlock)));
  const int32_t level = PlayerLevel();
  const bool padShown = emotesLockPad && emotesLockPad->activeSelf();
  // The animation needs the exact unlock level, a preference still at 0 and a pad on screen. With
  // an unlock level of 3, a player at 2 sees the pad, one at 3 sees it open, and one at 4 finds it
  // gone without an animation.
  if (level == unlock && Prefs::GetInt("openEmotes", 0) == 0 && padShown) {
    // A further setup during the animation must not start a second one.
    if (!unlockAnimationRunning) {
      unlockAnimationRunning = true;
      StartRoutine(UnlockAnimation(this));
    }
  } else {
    SetShown(emotesLockPad.get(), level < unlock);
  }
  if (tfEmotesButtonLabel) {
    // The label hides behind the pad, except during the animation, which reveals it while the pad
    // is still fading.
    SetShown(tfEmotesButtonLabel->gameObject(), !(emotesLockPad && emotesLockPad->activeSelf()) || unlockAnimationRunning);
  }
}

// Runs in two phases of emoteUnlockAnimTime each: the glow grows, then the padlock gives way to
// the label and pad and glow fade out together.
engine::Routine UIHubPage::UnlockAnimation(UIHubPage* self) {
  engine::ui::Image* glow = self->particleUnlock.get();
  engine::ui::Graphic* pad = self->emotesLockPad ? self->emotesLockPad->GetComponent<engine::ui::Image>() : nullptr;
  if (glow != nullptr) glow->gameObject()->SetActive(true);
  // A length of 0 (or less) ends each phase at once rather than dividing by it.
  const float length = self->emoteUnlockAnimTime;
  float elapsed = 0.0f;
  while (length > 0.0f && elapsed <= length) {
    elapsed += engine::Time::deltaTime();
    // Scale grows from 0 to 70, so halfway it is 35. The last pass can overshoot the length, and
    // the clamp makes it end at exactly 70.
    const float k = std::clamp(elapsed / length, 0.0f, 1.0f) * 70.0f;
    if (glow != nullptr) glow->gameObject()->transform()->SetLocalScale({k, k, k});
    co_await engine::NextFrame{};
  }
  Play("menu_career_padlock_open");
  SetShown(self->lockIcon.get(), false);
  if (self->tfEmotesButtonLabel) SetShown(self->tfEmotesButtonLabel->gameObject(), true);
  // The second phase counts from 0 again.
  elapsed = 0.0f;
  while (length > 0.0f && elapsed <= length) {
    elapsed += engine::Time::deltaTime();
    const float alpha = 1.0f - std::clamp(elapsed / length, 0.0f, 1.0f);
    SetAlpha(pad, alpha);
    SetAlpha(glow, alpha);
    co_await engine::NextFrame{};
  }
  if (glow != nullptr) glow->gameObject()->SetActive(false);
  // Switched off as well as faded, because Signal_OnEmotesRelease asks whether the pad is active
  // and not how visible it is.
  SetShown(self->emotesLockPad.get(), false);
  // Cleared last, so that a SetupEmotePadLock call during the fade keeps the label shown.
  self->unlockAnimationRunning = false;
}

ENGINE_REGISTER_TYPE(UIHubPage, engine::Component);
