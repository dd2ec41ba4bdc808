/*
 * Runs the page where the player browses emotes and watches the chosen one on the striker of the
 * menu scene. The UIPage's enter and exit events drive Signal_OnShow and Signal_OnHide, which
 * borrow and give back the menu camera, the camera rig, the shadow and the swipe. A click in the
 * list reaches OnEmoteClick, which arranges the camera and starts PlayLoop and the title ribbon.
 * Leaving takes two steps: GoToPageInternal notes the target and starts the exit animation, and
 * Update changes the page once that is over. StopLoop and ResetCamera bring the stage back in
 * between.
 */
#include "customization/emotes/UIEmotesPage.h"

#include <algorithm>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "customization/character/CorvellPlayerEyeSetter.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteUtils.h"
#include "customization/emotes/EmotesListAdapter.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// The first character of a menu scene, shown or not.
engine::Transform* EmotesSceneCharacter(const UI3DManagerBase& scene, const std::string& sceneName) {
  for (const UI3DManagerBase::UI3DSceneDescriptor& descriptor : scene.allScenes) {
    // A scene of the right name without characters is passed over. The first one that has any
    // decides, even when its character object is gone and the result is null.
    if (descriptor.SceneName != sceneName || descriptor.CharactersData.empty()) continue;
    engine::GameObject* character = descriptor.CharactersData.front().characterObject.get();
    return character != nullptr ? character->transform() : nullptr;
  }
  return nullptr;
}


using Type = EmoteSystem::EmoteType;

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

bool PlayerOwns(int32_t id) {
  const PlayerData* player = PlayerData::Instance();
  // Without player data nothing counts as owned, so the list shows only bag and default emotes.
  return player != nullptr && player->OwnProduct(id);
}

constexpr float kShortestPass = 0.5f;

engine::Transform* MenuCamera() {
  UI3DManager* scene = UI3DManager::Get();
  engine::GameObject* camera = scene != nullptr ? scene->ui3dCameraGO.get() : nullptr;
  return camera != nullptr ? camera->transform() : nullptr;
}

void PushShop() {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

// The animator state that tells Update the exit animation is over. Hashed once and compared as a
// full path, layer name included.
int32_t RestStateHash() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.CustomizePageStart");
  return id;
}

void LookAtMenuCamera() {
  if (CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get()) {
    PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
    // Without a holder the slot counts as not active.
    eyes->LookAtUiCamera(holder != nullptr && holder->IsSlotActiveForPlayer(4));
  }
}

}  // namespace

void UIEmotesPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("listAdapter", listAdapter);
  v.Field("victoryBadge", victoryBadge);
  v.Field("victoryBadgeText", victoryBadgeText);
  v.Field("matchMakingBadge", matchMakingBadge);
  v.Field("matchMakingBadgeText", matchMakingBadgeText);
  v.Field("victoryToggle", victoryToggle);
  v.Field("matchMakingToggle", matchMakingToggle);
  v.Field("titleRibbon", titleRibbon);
  v.Field("tfTitleRibbon", tfTitleRibbon);
  v.Field("tfTitle", tfTitle);
  v.Field("anim", anim);
  v.Field("globalFooterPlaceholder", globalFooterPlaceholder);
  v.Field("ribbonEntranceTime", ribbonEntranceTime);
  v.Field("shadowPosition", shadowPosition);
  v.Field("shadowRotation", shadowRotation);
}

const engine::MessageTable& UIEmotesPage::Messages() const {
  using P = UIEmotesPage;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
                                           engine::Message("Signal_OnHomeRelease", &P::Signal_OnHomeRelease),
                                           engine::Message("Signal_OnFriendRelease", &P::Signal_OnFriendRelease),
                                           engine::Message("Signal_OnCustomizeRelease", &P::Signal_OnCustomizeRelease),
                                           engine::Message("Signal_OnShopRelease", &P::Signal_OnShopRelease),
                                           engine::Message("Signal_OnGetMoreBagRelease", &P::Signal_OnGetMoreBagRelease),
                                           engine::Message("Signal_OnLeaderboardRelease", &P::Signal_OnLeaderboardRelease),
                                           engine::Message("Signal_OnClubsRelease", &P::Signal_OnClubsRelease),
                                           engine::Message("GoToPageInternal", &P::GoToPageInternal),
                                           engine::Message("Signal_OnVictoryClick", &P::Signal_OnVictoryClick),
                                           engine::Message("Signal_OnMatchMakingClick", &P::Signal_OnMatchMakingClick)});
  return table;
}

// The two subscriptions are the page's only way into Signal_OnShow and Signal_OnHide here. Their
// tokens are kept because OnDestroy needs them to unsubscribe.
void UIEmotesPage::Awake() {
  if (UIPage* page = GetComponent<UIPage>()) {
    page_ = page;
    enterToken_ = page->onEnter.Subscribe([this](UIPage*) { Signal_OnShow(); });
    exitToken_ = page->onExit.Subscribe([this](UIPage*) { Signal_OnHide(); });
  }
}

void UIEmotesPage::StopListeningToScene() {
  if (UI3DManagerBase* scene = sceneSubscribed_.get()) scene->OnAnimationEnded.Unsubscribe(sceneToken_);
  // Forgetting the scene makes a second call harmless and lets ListenToScene subscribe again to
  // the same one.
  sceneSubscribed_ = {};
}

// Keeps one subscription at most. Both Signal_OnShow and OnEnable call it, and a second
// subscription to the same scene would handle each ended animation twice.
void UIEmotesPage::ListenToScene() {
  UI3DManager* scene = UI3DManager::Get();
  if (scene == nullptr || scene == sceneSubscribed_.get()) return;
  if (UI3DManagerBase* old = sceneSubscribed_.get()) old->OnAnimationEnded.Unsubscribe(sceneToken_);
  sceneToken_ = scene->OnAnimationEnded.Subscribe(
      [this](UI3DManagerBase* sender, const UI3DManagerBase::OnAnimationEndedEventArgs& args) {
        UICustomizePage_OnAnimationEnded(sender, args.animationName);
      });
  sceneSubscribed_ = scene;
}

void UIEmotesPage::OnDisable() { StopListeningToScene(); }

// The shop pauses the page under it (switched off, the emote's loop and the
// ribbon's slide stopped, the scene hidden) and may go without leaving it: a
// page still shown hears the scene again and stands as it opened, its striker
// back and no half-played emote left on it.
void UIEmotesPage::OnEnable() {
  // Being enabled is not the same as being shown: before the page is entered, and after it is
  // left, there is no stage to rebuild.
  if (!shown_) return;
  ListenToScene();
  if (ribbonRoutine_) StopRoutine(*ribbonRoutine_);
  ribbonRoutine_.reset();
  Show(titleRibbon, false);
  // Stops the pass before the camera and the scene are put back, so that its end actions do not
  // change a stage already reset.
  StopLoop();
  ResetCamera();
  if (UI3DManager* scene = UI3DManager::Get()) scene->ShowScene(kScene, true, false);
  Show(shadow_, true);
  LookAtMenuCamera();
}

void UIEmotesPage::OnDestroy() {
  // The handlers hold a bare pointer to this page and must not stay behind in events that may live
  // longer.
  StopListeningToScene();
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

engine::Event<>& UIEmotesPage::OnEmotesEntered() {
  // A local static is made at the first call and shared by all callers, so others can subscribe
  // before a page exists.
  static engine::Event<> entered;
  return entered;
}

engine::Event<>& UIEmotesPage::OnEmotesLeft() {
  static engine::Event<> left;
  return left;
}

// Keeps emotes that are owned, found in bags or default, and puts owned ones first, then the
// higher rarity. Take id 1 owned with rarity 1, id 2 from bags with rarity 3 and id 3 owned with
// rarity 2: the result is 3, 1, 2. An empty owns function means that nothing is owned.
std::vector<int32_t> UIEmotesPage::ListedEmotes(const std::vector<EmoteConfigData>& emotes,
                                                const std::function<bool(int32_t)>& owns) {
  std::vector<std::pair<bool, EmoteConfigData>> kept;
  for (const EmoteConfigData& e : emotes) {
    const bool owned = owns && owns(e.id);
    if (owned || e.foundInBags || e.isDefault) kept.emplace_back(owned, e);
  }
  // Stable, so emotes equal in both respects keep the order in which they came and the list does
  // not shuffle between visits.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first;
    return static_cast<int32_t>(a.second.rarity) > static_cast<int32_t>(b.second.rarity);
  });
  std::vector<int32_t> ids;
  for (const auto& [owned, e] : kept) ids.push_back(e.id);
  return ids;
}

// Prepares the stage first, then the list and tabs, and announces the page last, so that listeners
// of OnEmotesEntered find it complete.
void UIEmotesPage::Signal_OnShow() {
  shown_ = true;
  GameManager::Services().AnalyticsOnUICustomizationEnter("EmotesPage");
  exiting_ = false;
  StopLoop();
  // Forgets any earlier camera hold; the next victory emote will read the camera's parent afresh.
  cameraInitialized_ = false;
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeState(StateManagement::State::Customize_Emotes, std::nullopt);
  // A swipe on the page must not reach the match's striker behind the menus.
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get())
    if (Rerora::Player::PlayerInputs* inputs = gameplay->GetStateData().playerInputs.get()) inputs->DisableInputs();
  // Saved before a click can move the rig, and given back by RestoreCameraPlaceholder when the
  // page is left.
  if (engine::Animator* rig = EmoteUtils::CameraEmoteAnimator())
    placeholderPose_ = std::make_pair(rig->transform()->position(), rig->transform()->rotation());
  if (UI3DManager* scene = UI3DManager::Get()) scene->ShowScene(kScene, true, false);
  // Read after ShowScene, so the pose belongs to this scene. ResetCamera returns the camera here
  // after each emote.
  if (engine::Transform* camera = MenuCamera()) cameraPose_ = std::make_pair(camera->position(), camera->rotation());
  const std::vector<engine::GameObject*> shadows = EmoteSystem::Instance().RequestPreviewShadow(1);
  shadow_ = shadows.empty() ? nullptr : shadows.front();
  Show(shadow_, true);
  ResetShadow();
  ListenToScene();
  Show(titleRibbon, false);
  // A target left over would make Update leave the page again straight away.
  pageToGo_.clear();
  leaving_.Release();
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", true);
  if (engine::ui::Text* title = tfTitle.get()) title->SetText(LocalizationManager::Localized("menu_emotes"));
  Setup();
  Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance();
  // The striker is shown for its emotes, not turned.
  if (presenter != nullptr) presenter->swipeEnabled = false;
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetIsInCustomize(true);
  Play("menu_panel");
  if (UI3DManager* scene = UI3DManager::Get(); scene != nullptr && presenter != nullptr) {
    // The presenter gets the striker of this scene, so its later resets act on the character the
    // player sees.
    if (engine::Transform* striker = EmotesSceneCharacter(*scene, kScene)) presenter->InitObject(striker);
  }
  if (auto* applier = rerora::PlayerCustomizationDataManager::Get()) applier->LoadEquipFallbacksBundles();
  LookAtMenuCamera();
  if (UIFader::IsActive()) UIFader::FadeToTransparent(0.3f, 0.2f);
  FillScroller();
  UpdateNewIndicatorsOnSlots();
  // The tab last used opens again, its toggle on.
  if (selectedEmoteType == Type::Victory) Signal_OnVictoryClick();
  else Signal_OnMatchMakingClick();
  SwitchTabOn();
  // The action captures this page; Signal_OnHide takes it out again.
  if (EmotesListAdapter* list = listAdapter.get()) list->OnItemClickAction = [this](int32_t id) { OnEmoteClick(id); };
  OnEmotesEntered().Invoke();
}

void UIEmotesPage::Signal_OnHide() {
  // Cleared first, so that an OnEnable from now on does not bring the scene back.
  shown_ = false;
  leaving_.Release();
  OnHide();
  if (UICustomizePage::hooks().hubEntryDone) UICustomizePage::hooks().hubEntryDone();
  if (ribbonRoutine_) StopRoutine(*ribbonRoutine_);
  ribbonRoutine_.reset();
  Show(titleRibbon, false);
  // Comes before HideScene and the camera's return, so the pass gives the characters their clips
  // back while the stage still stands.
  StopLoop();
  if (EmotesListAdapter* list = listAdapter.get()) list->OnItemClickAction = nullptr;
  if (UI3DManager* scene = UI3DManager::Get()) scene->HideScene(true);
  // Swiping comes back for the pages that turn the character.
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) {
    presenter->Reset();
    presenter->swipeEnabled = true;
  }
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->SetIsInCustomize(false);
    // Seen: no emote or customisation item counts as new on the next visit.
    prefs->FreeNewItemsList();
  }
  // previousCameraParent_ means something only while cameraInitialized_ is true. Without the
  // check, a visit with no victory emote would move the camera to a stale parent or to none.
  if (engine::Transform* camera = MenuCamera(); camera != nullptr && cameraInitialized_)
    camera->SetParent(previousCameraParent_.get());
  cameraInitialized_ = false;
  RestoreCameraPlaceholder();
  EmoteSystem::Instance().HideAllShadows();
}

// Hooks the menu camera to the rig for victory emotes. OnEmoteClick sets cameraInitialized_ just
// before the call and does not call again while it is set, as the parent read would then be the
// joint.
void UIEmotesPage::SetupCamera() {
  engine::Transform* camera = MenuCamera();
  if (camera == nullptr) return;
  previousCameraParent_ = camera->parent();
  if (engine::Animator* rig = EmoteUtils::CameraEmoteAnimator())
    rig->transform()->SetPositionAndRotation(camera->position(), camera->rotation());
  engine::Transform* joint = EmoteUtils::CameraEmoteJoint();
  // Without a joint the camera stays under its own parent. That parent is already saved, so a
  // later ResetCamera changes nothing by giving it back.
  if (joint == nullptr) return;
  if (engine::Transform* holder = joint->parent(); holder != nullptr && !holder->gameObject()->activeSelf())
    holder->gameObject()->SetActive(true);
  camera->SetParent(joint);
  // Only the position is cleared; PlayLoop sets the turn at each pass.
  camera->SetLocalPosition(engine::Vector3::zero());
}

// Takes the camera off the rig if it rides there and returns it to the pose saved on entering. It
// may be called when no emote plays.
void UIEmotesPage::ResetCamera() {
  engine::Transform* camera = MenuCamera();
  if (camera != nullptr && cameraInitialized_) camera->SetParent(previousCameraParent_.get());
  cameraInitialized_ = false;
  // Set after the change of parent and in world terms, so the result does not depend on what the
  // new parent's own pose is.
  if (camera != nullptr && cameraPose_) camera->SetPositionAndRotation(cameraPose_->first, cameraPose_->second);
  ResetShadow();
}

void UIEmotesPage::ResetShadow() {
  engine::GameObject* shadow = shadow_.get();
  if (shadow == nullptr) return;
  shadow->transform()->SetPositionAndRotation(shadowPosition, engine::Quaternion::Euler(shadowRotation));
  // The shadow's first child goes back to its centre as well, which drops any offset a pass gave
  // it.
  if (shadow->transform()->childCount() > 0) shadow->transform()->GetChild(0)->SetLocalPosition(engine::Vector3::zero());
}

void UIEmotesPage::UICustomizePage_OnAnimationEnded(UI3DManagerBase*, const std::string& animationName) {
  // The eyes are aimed again after any scene animation; the presenter below is touched only when
  // the writing has ended.
  LookAtMenuCamera();
  if (animationName != "end_writing") return;
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) {
    presenter->gameObject()->SetActive(true);
    presenter->ResetRotInstant();
  }
}

void UIEmotesPage::FillScroller() {
  // Reads selectedEmoteType, so a tab handler has to change the type before it calls this.
  entries_ = ListedEmotes(EmoteSystem::Instance().GetEmotesAsList(selectedEmoteType), PlayerOwns);
  if (EmotesListAdapter* list = listAdapter.get()) list->Initialize(entries_);
}

void UIEmotesPage::UpdateNewIndicatorsOnSlots() {
  const EmoteSystem& emotes = EmoteSystem::Instance();
  const auto badge = [&emotes](Type type, const engine::Ref<engine::GameObject>& go,
                               const engine::Ref<engine::ui::Text>& text) {
    // A count of zero hides the badge; the text is still written, but nobody sees it.
    const int32_t count = emotes.GetNumberOfNewEmotes(type);
    Show(go, count > 0);
    if (text) text->SetText(std::to_string(count));
  };
  badge(Type::Victory, victoryBadge, victoryBadgeText);
  badge(Type::MatchMaking, matchMakingBadge, matchMakingBadgeText);
}

void UIEmotesPage::Signal_OnVictoryClick() {
  if (exiting_) return;
  Play("click");
  // Stands after the sound, so a tap on the open tab clicks but does not stop the emote or refill
  // the list.
  if (selectedEmoteType == Type::Victory) return;
  selectedEmoteType = Type::Victory;
  ResetToEnterStatus();
  FillScroller();
  SwitchTabOn();
}

void UIEmotesPage::Signal_OnMatchMakingClick() {
  if (exiting_ || selectedEmoteType == Type::MatchMaking) return;
  selectedEmoteType = Type::MatchMaking;
  // The playing emote belongs to the tab being left; it is stopped and the camera returned before
  // the other list appears.
  ResetToEnterStatus();
  FillScroller();
  SwitchTabOn();
}

// Only reflects selectedEmoteType. Should setting the toggle raise its click signal, the handler
// finds the type unchanged and stops, so the two do not call each other in a circle.
void UIEmotesPage::SwitchTabOn() {
  engine::ui::Toggle* tab = (selectedEmoteType == Type::Victory ? victoryToggle : matchMakingToggle).get();
  if (tab != nullptr) tab->SetIsOn(true);
}

void UIEmotesPage::Signal_OnBackRelease() {
  // Checks for a departure under way before anything is reported, so a double tap counts as one
  // exit.
  if (!UIRoot::IsInputValid() || !pageToGo_.empty() || exiting_) return;
  if (UICustomizePage::hooks().setHubForceReShow) UICustomizePage::hooks().setHubForceReShow(false);
  GameManager::Services().AnalyticsOnEmotesPreviewExit();
  Play("click");
  Show(titleRibbon, false);
  GoToPageInternal("HubPage");
}

void UIEmotesPage::Signal_OnHomeRelease() {
  if (!UIRoot::IsInputValid()) return;
  Play("click");
  // A second request is turned away inside GoToPageInternal, which keeps the first target; only
  // the click sound repeats.
  GoToPageInternal("MainPage");
}

void UIEmotesPage::Signal_OnFriendRelease() {
  if (!UIRoot::IsInputValid()) return;
  Play("click");
  using Entry = UICustomizePage::FriendsEntry;
  const auto& enter = UICustomizePage::hooks().enterFriends;
  // With no hook set, the answer is the one that leads nowhere, and the player stays on the page.
  const Entry entry = enter ? enter() : Entry::PermissionRequested;
  if (entry == Entry::LoginInvited) Play("menu_click");
  // A permission asked for is not followed: the player taps again once it is given.
  if (entry == Entry::Open) GoToPageInternal("PlayWithFriendsPage");
}

void UIEmotesPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::IsInputValid()) return;
  Play("click");
  UICustomizePage::prevPage = "HubPage";
  GoToPageInternal("HubPage");
}

// The shop opens on top as a popup and does not go through GoToPageInternal: no exit starts here,
// and OnEnable rebuilds the stage when the page is switched on again.
void UIEmotesPage::Signal_OnShopRelease() {
  if (!UIRoot::IsInputValid()) return;
  Play("click");
  GameManager::Services().SetShopOpenedFromFooter(true);
  PushShop();
}

void UIEmotesPage::Signal_OnGetMoreBagRelease() {
  if (!UIRoot::IsInputValid()) return;
  Play("click");
  // The flag and the start area are set before the push, so they are in place when the shop opens.
  GameManager::Services().SetShopOpenedFromFooter(false);
  GameManager::Services().SetShopStartArea("Bags");
  PushShop();
}

void UIEmotesPage::Signal_OnLeaderboardRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || exiting_) return;
  Play("click");
  GoToPageInternal("LeaderboardPage");
}

void UIEmotesPage::Signal_OnClubsRelease() {
  if (!UIRoot::IsInputValid() || exiting_) return;
  Play("click");
  GoToPageInternal("ClubsPage");
}

// Begins leaving but does not change the page: it notes the target, plays the exit animation and
// hides the scene. Update does the rest. While a target is noted, further requests are ignored.
void UIEmotesPage::GoToPageInternal(const std::string& pageName) {
  if (!pageToGo_.empty()) return;
  exiting_ = true;
  Play("menu_panel");
  pageToGo_ = pageName;
  // Puts a limit on the wait in Update, so an animator that does not reach its rest state cannot
  // keep the player on the page for good.
  leaving_.Hold("emotes page: its exit animation", kLeaveDeadline);
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManager* scene = UI3DManager::Get()) scene->HideScene(true);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
}

void UIEmotesPage::Update() {
  // Nothing at all while the connection is being made again.
  if (const ServerConnection* connection = ServerConnection::Instance())
    if (connection->CurrentState() == ClientState::Connecting) return;
  if (pageToGo_.empty()) return;
  // Waits only while the animator is outside its rest state and the hold still stands. Either one
  // ending lets the change go through, and without an animator it happens at once.
  if (engine::Animator* animator = anim.get())
    if (animator->GetCurrentAnimatorStateInfo(0).fullPathHash != RestStateHash() && leaving_.Holds()) return;
  leaving_.Release();
  // Takes the target out before anyone is told, so neither a listener of OnEmotesLeft nor the next
  // frame can start the same change again.
  const std::string target = std::exchange(pageToGo_, std::string());
  OnEmotesLeft().Invoke();
  // The clubs are shown as a dynamic element and not as an ordinary page. Without the manager the
  // name goes to GoToPage like any other.
  if (target == "ClubsPage") {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->ShowElement("UIClubPage");
      return;
    }
  }
  UIManager::GoToPage(target);
}

void UIEmotesPage::Setup() {
  if (UICustomizePage::hooks().showFooter) UICustomizePage::hooks().showFooter(gameObject(), globalFooterPlaceholder.get());
}

void UIEmotesPage::OnHide() {
  if (UICustomizePage::hooks().hideFooter) UICustomizePage::hooks().hideFooter();
}

// A pause or a focus change puts the stage back as the page opened: no emote
// keeps playing with the camera half-way along its rig.
void UIEmotesPage::OnApplicationPause(bool paused) {
  if (paused) pagePaused_ = true;
  // Runs on the way back from a pause too, not only on the way in.
  ResetToEnterStatus();
}

// Only the first focus message after a pause counts, as it uses up the flag. If it says that focus
// was lost, the stage is reset; if focus came back, the pause handler has done that already.
void UIEmotesPage::OnApplicationFocus(bool focused) {
  if (!pagePaused_) return;
  pagePaused_ = false;
  if (!focused) ResetToEnterStatus();
}

// Plays the emote just put on, or clears the stage when it was taken off. Camera changes come
// first, then the old loop ends and the new one begins, so that one loop runs at a time.
void UIEmotesPage::OnEmoteClick(int32_t emoteId) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  // Just taken off: nothing plays, so nothing was seen.
  if (!emotes.IsEquipped(emoteId)) {
    ResetToEnterStatus();
    return;
  }
  UpdateNewIndicatorsOnSlots();
  GameManager::Services().AnalyticsOnEmoteSeen(emoteId);
  const auto emote = emotes.GetEmote(emoteId);
  std::shared_ptr<EmoteScriptableBase> asset = emotes.GetEmoteAssetBundle(emoteId, nullptr);
  if (!emote || !asset) return;  // nothing to play until the package is in memory
  // A second victory in a row finds the camera already on the joint and leaves it there, which
  // keeps the saved parent right.
  if (dynamic_cast<const EmoteScriptableVictory*>(asset.get()) != nullptr && !cameraInitialized_) {
    cameraInitialized_ = true;
    SetupCamera();
  }
  // From the scene's anchor each time: two matchmaking emotes in a row do not add up their offsets.
  if (const auto* matchmaking = dynamic_cast<const EmoteScriptableMatchmaking*>(asset.get())) {
    // After a victory the camera still hangs on the rig; it has to come off before an offset is
    // added to its position.
    if (cameraInitialized_) ResetCamera();
    if (UI3DManager* scene = UI3DManager::Get()) {
      scene->ShowScene(kScene, true, false);
      if (engine::GameObject* camera = scene->ui3dCameraGO.get())
        camera->transform()->SetPosition(camera->transform()->position() + matchmaking->cameraOffset);
    }
  }
  // Asked before StopLoop, which empties loop_: only a change from one emote to another hides the
  // shadows here.
  if (loop_) EmoteSystem::Instance().HideAllShadows();
  StopLoop();
  // Set after StopLoop, because StopLoop clears it.
  currentlySelectedEmote = emoteId;
  selectedEmoteType = emote->ConfigData->type;
  loop_ = StartRoutine(PlayLoop(asset));
  if (ribbonRoutine_) StopRoutine(*ribbonRoutine_);
  ribbonRoutine_ = StartRoutine(TitleRibbonEntrance());
  if (tfTitleRibbon) tfTitleRibbon->SetText(LocalizationManager::Localized(emote->ConfigData->nameId));
}

// Plays the asset pass after pass until StopLoop. Taking the shared pointer by value keeps the
// asset alive across the waits, and with it the raw victory pointer drawn from it.
engine::Routine UIEmotesPage::PlayLoop(std::shared_ptr<EmoteScriptableBase> asset) {
  const auto* victory = dynamic_cast<const EmoteScriptableVictory*>(asset.get());
  engine::Animator* rig = EmoteUtils::CameraEmoteAnimator();
  const std::vector<engine::GameObject*> actors = EmoteUtils::GetEmoteActors(asset, EmoteUtils::Attacker, true);
  // Replaces the rig pose that SetupCamera took from the menu camera. The rig now stands at the
  // first actor plus this page's own offset, so the clip plays relative to the character.
  if (rig != nullptr && !actors.empty())
    rig->transform()->SetPositionAndRotation(actors.front()->transform()->position() + asset->camCustomizeOffset,
                                             engine::Quaternion::identity());
  if (victory != nullptr)
    if (engine::GameObject* shadow = shadow_.get()) shadow->transform()->SetLocalRotation(engine::Quaternion::identity());
  for (;;) {
    // A flag for each pass: the callback of an aborted pass sets its own and cannot end the one
    // that follows.
    auto ended = std::make_shared<bool>(false);
    group_ = EmoteUtils::PlayEmotePreview(asset, false, [ended] { *ended = true; });
    if (!group_) co_return;  // broken data, logged: nothing to loop
    // A victory emote without a camera clip still plays on the character; the rig just stays where
    // it was placed.
    if (victory != nullptr && victory->cameraClip && rig != nullptr) rig->Play("VictoryEmote", -1, 0.0f);
    // The camera rides the joint's position; its own turn stays straight.
    if (victory != nullptr)
      if (engine::Transform* camera = MenuCamera()) camera->SetLocalRotation(engine::Quaternion::identity());
    if (*ended) {
      // A pass of no length still takes a while: the loop never spins within one frame.
      engine::WaitForSeconds shortest{kShortestPass};
      co_await shortest;
    } else {
      // Named: a temporary wait in the loop does not outlive its suspension.
      engine::WaitUntil passEnded{[ended] { return *ended; }};
      co_await passEnded;
    }
  }
}

// Slides the ribbon in from one ribbon width to the left of its resting place. It is started anew
// at each emote and may be stopped half-way.
engine::Routine UIEmotesPage::TitleRibbonEntrance() {
  engine::GameObject* ribbon = titleRibbon.get();
  auto* rect = ribbon != nullptr ? dynamic_cast<engine::ui::RectTransform*>(ribbon->transform()) : nullptr;
  if (rect == nullptr) co_return;
  ribbon->SetActive(true);
  // Remembered once, before the first slide moves the ribbon. Read at each start, it could be the
  // half-way point of a slide that was stopped, and the ribbon would drift left.
  if (!titleGoEndPosition_) titleGoEndPosition_ = rect->anchoredPosition();
  const engine::Vector2 end = *titleGoEndPosition_;
  // With a resting x of 40 and a width of 300 the slide starts at -260; half-way through its time
  // the ribbon is at -110.
  const engine::Vector2 start(end.x - rect->rect().width, end.y);
  rect->SetAnchoredPosition(start);
  float passed = 0.0f;
  while (passed <= ribbonEntranceTime) {
    passed += engine::Time::deltaTime();
    // The clamp stops a long last frame from overshooting: 0.5 seconds passed of 0.4 still gives
    // 1. A time of zero avoids the division and puts the ribbon in place on the first frame.
    const float t = ribbonEntranceTime > 0.0f ? std::clamp(passed / ribbonEntranceTime, 0.0f, 1.0f) : 1.0f;
    rect->SetAnchoredPosition(engine::Vector2::Lerp(start, end, t));
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  // The routine drops its own handle at the end, so later callers do not try to stop one that has
  // finished.
  ribbonRoutine_.reset();
}

// Ends the loop before the pass, since the end of an aborted pass could otherwise wake the loop
// into a new one. With nothing playing it only clears the selection.
void UIEmotesPage::StopLoop() {
  if (loop_) StopRoutine(*loop_);
  loop_.reset();
  // Aborting runs the pass's end actions: the characters get their own clips back.
  if (auto group = std::exchange(group_, nullptr)) group->Abort();
  currentlySelectedEmote.reset();
}

void UIEmotesPage::RestoreCameraPlaceholder() {
  engine::Animator* rig = EmoteUtils::CameraEmoteAnimator();
  if (rig != nullptr && placeholderPose_) rig->transform()->SetPositionAndRotation(placeholderPose_->first, placeholderPose_->second);
  // The pose serves one visit; Signal_OnShow saves it anew at the next.
  placeholderPose_.reset();
}

void UIEmotesPage::ResetToEnterStatus() {
  // loop_ stays set from the click until StopLoop, even if PlayLoop gave up on broken data, so the
  // ribbon and the scene are tidied in that case too.
  if (loop_) {
    StopLoop();
    if (UI3DManager* scene = UI3DManager::Get()) scene->ShowScene(kScene, true, false);
    Show(shadow_, true);
    ResetShadow();
    Show(titleRibbon, false);
  }
  // Runs even when nothing played, and last, so the pose saved on entering wins over whatever
  // ShowScene did with the camera.
  ResetCamera();
}

ENGINE_REGISTER_TYPE(UIEmotesPage, engine::MonoBehaviour);
