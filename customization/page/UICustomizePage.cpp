/*
 * Runs a visit to the customise page: which of the four characters is dressed, which items are
 * listed, and how the page comes and goes. Signal_OnShow and Signal_OnHide, subscribed in Awake,
 * open and close the visit. Role and gender changes run as routines that wait on animatingExit and
 * animatingEntrance, which OnSceneAnimationEnded clears when the scene's tweens end. Both go
 * through SwitchCharacter, which sets selectedCharacter before the scene, tabs and texts that
 * follow it. Leaving is deferred: once exiting and pageToGo are set, Update waits for the animator
 * to rest before it opens the target.
 */
#include "customization/page/UICustomizePage.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CorvellPlayerEyeSetter.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/BtGenderToggle.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/GenderTextWrapper.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/page/UICustomizeBagButton.h"
#include "customization/page/UIEquipmentCategory.h"
#include "customization/page/UIEquipmentSlot.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/Debug.h"
#include "core/TimeManager.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/SectionBarHandler.h"

namespace {

using Applier = rerora::PlayerCustomizationDataManager;

void PlaySound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

// Tests the two lowest flag bits, which the callers take to mean a man's character in either role;
// a value with neither bit set counts as female, an empty one included.
bool IsMale(CharacterFilterFlag character) { return (static_cast<int32_t>(character) & 3) != 0; }

// Puts the applier's gender on the character's side, when it is not there yet.
void MatchGender(CharacterFilterFlag character) {
  Applier* applier = Applier::Get();
  if (applier == nullptr) return;
  const CharacterFilterFlag wanted = IsMale(character) ? CharacterFilterFlag::Male : CharacterFilterFlag::Female;
  if (applier->GetActiveGender() == wanted) return;
  // The gender to leave goes first, the one to enter second: for ManStriker while Female is active
  // the call is (Female, Male).
  applier->ChangeActiveGender(IsMale(character) ? CharacterFilterFlag::Female : CharacterFilterFlag::Male, wanted);
}

// The first character of a menu scene, shown or not.
engine::Transform* CustomizeSceneCharacter(const UI3DManagerBase& scene, const std::string& sceneName) {
  for (const UI3DManagerBase::UI3DSceneDescriptor& descriptor : scene.allScenes) {
    // A scene of that name without characters is passed over; the first one that has some decides
    // the result, even when its character object is null.
    if (descriptor.SceneName != sceneName || descriptor.CharactersData.empty()) continue;
    engine::GameObject* character = descriptor.CharactersData.front().characterObject.get();
    return character != nullptr ? character->transform() : nullptr;
  }
  return nullptr;
}

// ShowScene and the presenter's lookup both take the name from here, so the character on show and
// the one the player turns come from the same scene.
const char* CustomizeRoleScene(bool striker) { return striker ? "CustomizePage_striker" : "CustomizePage_goalkeeper"; }

// The role's menu character goes to the presenter, for the player to turn it.
void PresentCustomizeCharacter(bool striker) {
  Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance();
  UI3DManagerBase* scene = UI3DManager::Get();
  if (presenter == nullptr || scene == nullptr) return;
  if (engine::Transform* character = CustomizeSceneCharacter(*scene, CustomizeRoleScene(striker))) presenter->InitObject(character);
}

}  // namespace

// The characters look at the interface camera (the wide one when slot 4 is worn).
void UICustomizePage::LookAtUiCamera() {
  CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get();
  if (eyes == nullptr) return;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  eyes->LookAtUiCamera(holder != nullptr && holder->IsSlotActiveForPlayer(4));
}

UICustomizePage::Hooks& UICustomizePage::hooks() {
  // Function statics are built on first use, so the hooks can be reached before there is a page
  // object, and one set serves every instance. The two events below work the same way.
  static Hooks h;
  return h;
}

engine::Event<>& UICustomizePage::OnCustomizeEntered() {
  static engine::Event<> entered;
  return entered;
}

engine::Event<>& UICustomizePage::OnCustomizeLeft() {
  static engine::Event<> left;
  return left;
}

int32_t UICustomizePage::pageExitId() {
  // The full path includes the layer, so the string needs its "Base Layer." part to match the
  // animator's fullPathHash. Update may compare it every frame while the page leaves, so the hash
  // is worked out once.
  static const int32_t id = engine::Animator::StringToHash("Base Layer.CustomizePageStart");
  return id;
}

// Finds the page through the UI root whether it is showing or not; a missing link on the way gives
// null.
UICustomizePage* UICustomizePage::Registered() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->CustomizePage.get() : nullptr;
  return go != nullptr ? go->GetComponent<UICustomizePage>() : nullptr;
}

UICustomizePage* UICustomizePage::Active() {
  UICustomizePage* page = Registered();
  // Activity is judged by name: the page's object must be called what UIManager reports as the
  // active page. Renaming the object alone would make this null even with the page on screen.
  return page != nullptr && UIManager::ActivePageName() == page->gameObject()->name() ? page : nullptr;
}

void UICustomizePage::Fields(engine::FieldVisitor& v) {
  v.Field("tfTitle", tfTitle);
  v.Field("anim", anim);
  v.Field("slotsAnim", slotsAnim);
  v.Field("itemsListAdapter", itemsListAdapter);
  v.Field("showAllItems", showAllItems);
  v.Field("loadingItemScrollerGo", loadingItemScrollerGo);
  v.Field("tfPlayerNameText", tfPlayerNameText);
  v.Field("ifPlayerNumberText", ifPlayerNumberText);
  v.Field("playerNameTextBg", playerNameTextBg);
  v.Field("playerNumberTextBg", playerNumberTextBg);
  v.Field("textFieldSelectedColor", textFieldSelectedColor);
  v.Field("EquipmentSlots", EquipmentSlots);
  v.Field("EquipmentSlotTemplate", EquipmentSlotTemplate);
  v.Field("uiEquipmentCategories", uiEquipmentCategories);
  v.Field("btGenderToggle", btGenderToggle);
  v.Field("genderTextWrapper", genderTextWrapper);
  v.Field("bagButton", bagButton);
  v.Field("tfGetMoreLabel", tfGetMoreLabel);
  v.Field("customizeFooter", customizeFooter);
  v.Field("globalFooterPlaceholder", globalFooterPlaceholder);
  v.Field("loadingCharacterIcon", loadingCharacterIcon);
  v.Field("disactivablesElements", disactivablesElements);
  v.Field("genderChangeTimeout", genderChangeTimeout);
  v.Field("strikerTabOn", strikerTabOn);
  v.Field("goalkeeperTabOn", goalkeeperTabOn);
  v.Field("newItemStriker", newItemStriker);
  v.Field("newItemGoalkeeper", newItemGoalkeeper);
}

const engine::MessageTable& UICustomizePage::Messages() const {
  using P = UICustomizePage;
  // Built at the first call, on top of the base behaviour's entries. Some messages share a
  // handler: OnBallsPanelAppeared and OnBigPanelAppeared both end in DisableElementsForFPS, so a
  // change there touches both panels.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
                                           engine::Message("GoToPageInternal", &P::GoToPageInternal),
                                           engine::Message("Signal_OnToggleGender", &P::Signal_OnToggleGender),
                                           engine::Message("Signal_OnStrikerClick", &P::Signal_OnStrikerClick),
                                           engine::Message("Signal_OnGoalkeeperClick", &P::Signal_OnGoalkeeperClick),
                                           engine::Message("OnEditingName", &P::OnEditingName),
                                           engine::Message("FocusOnName", &P::FocusOnName),
                                           engine::Message("FocusOnNumber", &P::FocusOnNumber),
                                           engine::Message("Signal_OnHomeRelease", &P::Signal_OnHomeRelease),
                                           engine::Message("Signal_OnCustomizeRelease", &P::Signal_OnCustomizeRelease),
                                           engine::Message("Signal_OnLeaderboardRelease", &P::Signal_OnLeaderboardRelease),
                                           engine::Message("Signal_OnClubsRelease", &P::Signal_OnClubsRelease),
                                           engine::Message("Signal_OnShopRelease", &P::Signal_OnShopRelease),
                                           engine::Message("Signal_OnFriendRelease", &P::Signal_OnFriendRelease),
                                           engine::Message("Signal_OnGetMoreBagRelease", &P::Signal_OnGetMoreBagRelease),
                                           engine::Message("OnSoftCurrencyPlusRelease", &P::OnSoftCurrencyPlusRelease),
                                           engine::Message("OnHardCurrencyPlusRelease", &P::OnHardCurrencyPlusRelease),
                                           engine::Message("Signal_OnEquipsRelease", &P::Signal_OnEquipsRelease),
                                           engine::Message("Signal_OnBallsRelease", &P::Signal_OnBallsRelease),
                                           engine::Message("Signal_OnSkillsRelease", &P::Signal_OnSkillsRelease),
                                           engine::Message("OnBallsPanelAppeared", &P::DisableElementsForFPS),
                                           engine::Message("OnBigPanelAppeared", &P::DisableElementsForFPS),
                                           engine::Message("OnShopPopupAppearing", &P::OnShopPopupAppearing),
                                           engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
                                           engine::Message("OnBallsPanelRemoved", &P::OnCoveringPanelRemoved),
                                           engine::Message("OnShopPopupRemoved", &P::OnShopPopupRemoved),
                                           engine::Message("OnStartRemoveBallsPanel", &P::OnCoveringPanelRemoveStarted),
                                           engine::Message("OnStartRemoveBigPanel", &P::OnCoveringPanelRemoveStarted),
                                           engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup)});
  return table;
}

void UICustomizePage::Awake() {
  if (UIPage* page = GetComponent<UIPage>()) {
    page_ = page;
    // The tokens are kept for OnDestroy, which unsubscribes with them; a handler left behind would
    // call into a destroyed page through its captured pointer.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* p) { Signal_OnShow(p); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* p) { Signal_OnHide(p); });
  }
  if (engine::ui::InputField* name = tfPlayerNameText.get()) {
    // The field's own end (Return, the keyboard's done or cancel) ends the page's edit too.
    name->onEndEdit.AddListener([this](const std::string& text) {
      // An end of edit that arrives while releasingField_ is set is not passed on to the page's
      // own end of edit.
      if (!releasingField_) OnEndEditName(text);
    });
  }
  if (engine::ui::InputField* number = ifPlayerNumberText.get()) {
    number->SetContentType(engine::ui::InputField::ContentType::IntegerNumber);
    number->onEndEdit.AddListener([this](const std::string& text) {
      if (!releasingField_) OnEndEditNumber(text);
    });
  }
}

void UICustomizePage::SetupCategoryButtons() {
  // Set up once; later shows only take the names again, for a language changed meanwhile.
  for (size_t i = 0; i < uiEquipmentCategories.size(); ++i) {
    // The position in the list is the category, since Init gets i cast to EquipmentUICategories;
    // the list must therefore follow the enum's order. A null entry is skipped but still uses up
    // its index, which keeps the later ones right.
    UIEquipmentCategory* category = uiEquipmentCategories[i].get();
    if (category == nullptr) continue;
    if (initialized) {
      category->SetName();
    } else {
      category->Init(static_cast<EquipmentUICategories>(i));
    }
  }
  initialized = true;
}

void UICustomizePage::PlaySlotsEntrance() {
  engine::Animation* slots = slotsAnim.get();
  if (slots == nullptr) return;
  // Speeds shorten the clips: at 3 a clip of 0.6 s lasts 0.2 s. The exit's speed is set here in
  // advance, and holds even if the enter clip is missing and the method returns below.
  if (engine::AnimationState* exit = slots->GetState("customize_slots_exit")) exit->speed = 3.0f;
  engine::AnimationState* enter = slots->GetState("customize_slots_enter");
  if (enter == nullptr) return;
  enter->speed = 4.0f;
  // With noAnim the clip is placed at its end, so the slots stand in place at once; otherwise it
  // begins at its start. Sample applies that pose now rather than at the next animation update.
  enter->SetNormalizedTime(noAnim ? 1.0f : 0.0f);
  slots->Sample();
  slots->Play("customize_slots_enter");
}

void UICustomizePage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  StopListeningToScene();
  ListenToBundles(false);
}

// A hidden page must not take the scene's tweens of other pages for its own.
void UICustomizePage::OnDisable() { StopListeningToScene(); }

// The shop pauses the page under it (switched off, its routines stopped, the
// scene hidden) without leaving it: back on, a page still shown hears the
// scene's tweens again and follows the keyboard, or a switch would wait out
// its time-out, and shows its character again.
void UICustomizePage::OnEnable() {
  if (!handleWritingStateRoutineActive) return;
  ListenToScene();
  StartWritingStateRoutine();
  ShowCharacterScene(true);
}

void UICustomizePage::ListenToScene() {
  UI3DManagerBase* scene = UI3DManager::Get();
  // Signal_OnShow and OnEnable can both get here in one visit. A second subscription to the same
  // scene would overwrite sceneToken_, and the first could then no longer be removed.
  if (scene == nullptr || scene == sceneSubscribed_) return;
  sceneToken_ = scene->OnAnimationEnded.Subscribe(
      [this](UI3DManagerBase*, const UI3DManagerBase::OnAnimationEndedEventArgs& args) {
        OnSceneAnimationEnded(args.animationName);
      });
  sceneSubscribed_ = scene;
}

void UICustomizePage::StopListeningToScene() {
  // The stored pointer is only compared until it proves to be the current manager. If another has
  // taken its place the old one may be destroyed, so it is forgotten without being touched.
  if (sceneSubscribed_ != nullptr && UI3DManager::Get() == sceneSubscribed_) {
    sceneSubscribed_->OnAnimationEnded.Unsubscribe(sceneToken_);
  }
  sceneSubscribed_ = nullptr;
}

void UICustomizePage::ListenToBundles(bool listen) {
  CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  if (downloads == nullptr) return;
  // Removing first makes the call repeatable: after a pause Signal_OnShow runs again with no hide
  // in between, and the listener must not be registered twice. The page pointer is set before
  // AddListener, so a notice sent at once would find it.
  downloads->RemoveListener(&bundleListener_);
  bundleListener_.page = listen ? this : nullptr;
  if (listen) downloads->AddListener(&bundleListener_);
}

void UICustomizePage::OnManagedContentBundleLoaded(const std::string& bundleName) {
  // The bundle's name narrows the refresh to the items that belong to it; OnEquipmentItemClick
  // passes an empty name to refresh them all.
  if (ItemsListAdapter* list = itemsListAdapter.get()) list->UpdateItemsStatus(bundleName, true);
}

// Chooses the character ahead of a show. Goalkeeper with the female gender active becomes
// WomanGoalkeeper, and characterInitialized then keeps Signal_OnShow from putting the striker in
// its place. Without an applier a bare role falls to the woman's character.
void UICustomizePage::SetupSelection(CharacterFilterFlag character) {
  // A role alone takes the active gender's character.
  if (character == CharacterFilterFlag::Striker || character == CharacterFilterFlag::Goalkeeper) {
    const Applier* applier = Applier::Get();
    const bool male = applier != nullptr && applier->GetActiveGender() == CharacterFilterFlag::Male;
    if (character == CharacterFilterFlag::Striker) {
      character = male ? CharacterFilterFlag::ManStriker : CharacterFilterFlag::WomanStriker;
    } else {
      character = male ? CharacterFilterFlag::ManGoalkeeper : CharacterFilterFlag::WomanGoalkeeper;
    }
  }
  characterInitialized = true;
  selectedCharacter = character;
  // While the page is out of the hierarchy only the choice is stored; Signal_OnShow matches the
  // gender and the button when it comes.
  if (gameObject()->activeInHierarchy()) {
    MatchGender(selectedCharacter);
    ShowGenderButton(false);
  }
}

void UICustomizePage::ShowGenderButton(bool animate) {
  BtGenderToggle* toggle = btGenderToggle.get();
  if (toggle == nullptr) return;
  if (SelectedCharacterIsMale()) {
    toggle->SetMale(animate);
  } else {
    toggle->SetFemale(animate);
  }
}

void UICustomizePage::OnUserChanged() {
  // With both flags down the next show starts from the active gender's striker, unless
  // SetupSelection is called before it and raises characterInitialized again.
  pageInitialized = false;
  characterInitialized = false;
}

void UICustomizePage::Signal_OnShow(UIPage* /*page*/) {
  GameManager::Services().AnalyticsOnUICustomizationEnter("CustomizePage");
  // What an earlier visit left is cleared first: a surviving pageToGo would send Update there as
  // soon as exiting was raised again.
  exiting = false;
  pageToGo.clear();
  fillingItemsScroller = false;
  animatingEntrance = animatingExit = false;
  // While pageInitialized holds, the character chosen last stays. Otherwise the active gender's
  // striker is taken, unless SetupSelection has already made a choice.
  if (!pageInitialized) {
    if (!characterInitialized) {
      const Applier* applier = Applier::Get();
      const bool male = applier != nullptr && applier->GetActiveGender() == CharacterFilterFlag::Male;
      selectedCharacter = male ? CharacterFilterFlag::ManStriker : CharacterFilterFlag::WomanStriker;
    }
    pageInitialized = true;
  }
  MatchGender(selectedCharacter);
  ShowGenderButton(false);
  if (GenderTextWrapper* text = genderTextWrapper.get()) text->Hide(true);
  if (engine::ui::CanvasGroup* loading = loadingCharacterIcon.get()) loading->SetAlpha(0.0f);
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->ChangeState(StateManagement::State::Customize_Equipments, std::nullopt);
  }
  // A swipe on the page must not reach the match's striker behind the menus.
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get()) {
    if (Rerora::Player::PlayerInputs* inputs = gameplay->GetStateData().playerInputs.get()) inputs->DisableInputs();
  }
  ListenToScene();
  ShowCharacterScene(true);
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetIsInCustomize(true);
  ListenToBundles(true);
  SetupWritings();
  PlaySound("menu_panel");
  if (engine::ui::Text* more = tfGetMoreLabel.get()) more->SetText(LocalizationManager::Localized("items_get_more_bags"));
  SetupCategoryButtons();
  if (SectionBarHandler* footer = GetCustomizeFooter()) footer->SetSelectedByName(equipsTabName);
  Setup();
  if (UICustomizeBagButton* bag = bagButton.get()) bag->Setup();
  ReEnableElementsForFPS(true);
  // Back from a pause the list stays as it was.
  if (!pagePaused) {
    selectedEquipmentCategory = CharacterCustomizationUIManager::LastSelectedUICategory();
    OnChangeCategoryTo(selectedEquipmentCategory);
  }
  // A click signal sent while the tabs are being set would take the path without animation in
  // Signal_OnSwitchCharacter, so no switch routine starts in the middle of a show.
  canAnimateTransition = false;
  ShowRoleTabs();
  // Only the role on show starts as seen; the animated path of Signal_OnSwitchCharacter later
  // marks both.
  slotGoalkeeperSeen = SelectedCharacterIsGoalkeeper();
  slotStrikerSeen = SelectedCharacterIsStriker();
  UpdateNewIndicatorsOnSlots();
  canAnimateTransition = true;
  if (engine::Animator* animator = anim.get()) {
    animator->SetBool("entering", true);
    // Normalised time 1 is the state's end, so with noAnim the page stands finished without
    // moving. PlaySlotsEntrance below reads the same flag, which is why it is cleared only after
    // that call.
    if (noAnim) {
      animator->Play("CustomizePageEnter", 0, 1.0f);
    } else {
      animator->Play("CustomizePageStart", 0, 0.0f);
    }
  }
  PlaySlotsEntrance();
  OnCustomizeEntered().Invoke();
  if (engine::ui::Text* title = tfTitle.get()) title->SetText(LocalizationManager::Localized("menu_kits"));
  noAnim = false;
  PresentCustomizeCharacter(SelectedCharacterIsStriker());
  if (Applier* applier = Applier::Get()) applier->LoadEquipFallbacksBundles();
  LookAtUiCamera();
  if (UIFader::IsActive()) UIFader::FadeToTransparent(0.3f, 0.2f);
}

void UICustomizePage::OnApplicationPause(bool paused) {
  // The resume call, with false, leaves pagePaused up: OnApplicationFocus does nothing without it,
  // and the show that follows still needs it.
  if (paused) pagePaused = true;
  noAnim = true;
}

// Back from a pause the page shows again at once, without its entrance and
// with the list left as it was.
void UICustomizePage::OnApplicationFocus(bool focused) {
  if (!pagePaused) return;
  pageInitialized = characterInitialized = false;
  if (focused) {
    for (const auto& field : {tfPlayerNameText, ifPlayerNumberText}) {
      if (!field) continue;
      field->SetInteractable(true);
      field->gameObject()->SetActive(true);
    }
  }
  noAnim = true;
  // The show is called directly, not through onEnter; it ignores its argument, so null will do.
  // pagePaused must still be true here, because that is what keeps Signal_OnShow from choosing the
  // category again and rebuilding the list. It is cleared only afterwards.
  Signal_OnShow(nullptr);
  noAnim = pagePaused = false;
  UIRoot::ShowBallsPanel(-1);
  UIRoot::RemoveBallsPanel();
}

void UICustomizePage::ShowCharacterScene(bool forceExit) {
  if (UI3DManagerBase* scene = UI3DManager::Get()) {
    scene->ShowScene(CustomizeRoleScene(SelectedCharacterIsStriker()), forceExit, false);
  }
}

void UICustomizePage::OnSceneAnimationEnded(const std::string& animationName) {
  LookAtUiCamera();
  if (animationName == "end_writing") {
    if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) {
      // The presenter is switched on before its rotation is put back, which happens at once and
      // without a tween.
      presenter->gameObject()->SetActive(true);
      presenter->ResetRotInstant();
    }
  }
  // The role and gender routines wait on these two flags. If a tween's end is never reported, its
  // flag stays up and the routine goes on after genderChangeTimeout instead.
  if (animationName == "enter") animatingEntrance = false;
  if (animationName == "exit") animatingExit = false;
}

void UICustomizePage::Signal_OnHide(UIPage* /*page*/) {
  if (hooks().hubEntryDone) hooks().hubEntryDone();
  OnHide();
  // Routines stop before the rest is taken down, so a half-done role or gender change cannot
  // resume on a hidden page.
  StopAllRoutines();
  // An edit still open is ended here with the text typed so far, or with an empty text if the
  // field is gone.
  if (isEditingName) OnEndEditName(tfPlayerNameText ? tfPlayerNameText->text() : std::string());
  if (isEditingNumber) OnEndEditNumber(ifPlayerNumberText ? ifPlayerNumberText->text() : std::string());
  handleWritingStateRoutineActive = false;
  // A gender change or a switch cut short still gives the input back.
  if (genderRoutine_.valid() || switchRoutine_.valid()) UIRoot::RemoveInputBlockingPanel();
  // Each routine empties its own handle as its last step, so a handle still valid above means one
  // that was cut short with its blocking panel up. A stopped routine can no longer do this, so it
  // is done here.
  genderRoutine_ = {};
  switchRoutine_ = {};
  fillingItemsScroller = false;
  ListenToBundles(false);
  // Drawn icons cost a texture each; the next show draws them again.
  if (ItemsListAdapter* list = itemsListAdapter.get()) {
    // The argument takes in cells that are switched off, which may hold a drawn icon too.
    for (UICustomizationItemData* cell : list->GetComponentsInChildren<UICustomizationItemData>(true)) cell->FreeRenderTexture();
  }
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManagerBase* scene = UI3DManager::Get()) scene->HideScene(true);
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) presenter->Reset();
  // OnEquipmentItemClick does not call for a sync itself; leaving the page does, and so does a
  // gender change.
  if (Applier* applier = Applier::Get()) applier->SynchServer();
  if (auto* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->SetIsInCustomize(false);
    prefs->FreeNewItemsList();
  }
  EmoteSystem::Instance().UnloadUnequippedEmoteAssetBundle();
}

void UICustomizePage::OnEquipmentItemClick(UICustomizationItemData* uiCustomizationItem) {
  // A page on its way out takes no more taps, although its cells can still be on screen while the
  // animator finishes.
  if (uiCustomizationItem == nullptr || exiting) return;
  CustomizationItemData* item = uiCustomizationItem->GetCustomizationItemData();
  Applier* applier = Applier::Get();
  if (item == nullptr || applier == nullptr) return;
  PlaySound("click");
  applier->BestFitEquipUnequip(item, Applier::EquipAction::Toggle, EquipCharacterPriorityQueue());
  // Every cell is refreshed, not just the tapped one, because putting on one item may take off
  // another whose cell shows it as worn.
  if (ItemsListAdapter* list = itemsListAdapter.get()) list->UpdateItemsStatus("", true);
  UpdateNewIndicators();
}

std::vector<CharacterFilterFlag> UICustomizePage::EquipCharacterPriorityQueue() const {
  // The selected character leads and turns up once more in the fixed tail, where its earlier place
  // already outranks it. With ManStriker selected the order is ManStriker, WomanGoalkeeper,
  // ManGoalkeeper, WomanStriker, ManStriker.
  return {selectedCharacter, CharacterFilterFlag::WomanGoalkeeper, CharacterFilterFlag::ManGoalkeeper,
          CharacterFilterFlag::WomanStriker, CharacterFilterFlag::ManStriker};
}

// ---- gender ----

void UICustomizePage::ShowRoleTabs() {
  if (engine::GameObject* on = strikerTabOn.get()) on->SetActive(SelectedCharacterIsStriker());
  if (engine::GameObject* on = goalkeeperTabOn.get()) on->SetActive(SelectedCharacterIsGoalkeeper());
}

void UICustomizePage::Signal_OnStrikerClick() {
  if (exiting) return;
  // The role changes and the gender stays: from WomanGoalkeeper this asks for WomanStriker. A tap
  // on the role already on show is turned away in Signal_OnSwitchCharacter.
  Signal_OnSwitchCharacter(SelectedCharacterIsMale() ? CharacterFilterFlag::ManStriker : CharacterFilterFlag::WomanStriker,
                           canAnimateTransition);
}

void UICustomizePage::Signal_OnGoalkeeperClick() {
  if (exiting) return;
  Signal_OnSwitchCharacter(
      SelectedCharacterIsMale() ? CharacterFilterFlag::ManGoalkeeper : CharacterFilterFlag::WomanGoalkeeper,
      canAnimateTransition);
}

void UICustomizePage::Signal_OnSwitchCharacter(CharacterFilterFlag character, bool animate) {
  if (character == selectedCharacter || !CharacterIsReady()) return;
  // Without animation the whole change is finished within this call, with no blocking panel, tween
  // or frame to wait for.
  if (!animate) {
    SwitchCharacter(character, true, false);
    if (Applier* applier = Applier::Get()) applier->UnloadNonEquippedItemsAssetBundles(true);
    FillEquipmentSlotTabs();
    return;
  }
  slotGoalkeeperSeen = slotStrikerSeen = true;
  PlaySound("click");
  // The handle tells Signal_OnHide that a switch is under way. The routine waits at least one
  // frame before it empties the handle, so that always comes after this assignment.
  switchRoutine_ = StartRoutine(HandleSwitchCharacterRoutine(character));
}

void UICustomizePage::SwitchCharacter(CharacterFilterFlag character, bool showCharacter, bool animateGender) {
  // Set first, because the scene, the presenter, the gender button and the tabs below are all
  // chosen from selectedCharacter.
  selectedCharacter = character;
  ShowCharacterScene(false);
  if (!showCharacter) {
    // A caller that will play the enter tween itself asks for the new scene in its hidden state;
    // otherwise the character would stand in full view before moving in.
    if (UI3DManagerBase* scene = UI3DManager::Get()) scene->PlayAnimation("hidden", true);
  }
  PresentCustomizeCharacter(SelectedCharacterIsStriker());
  ShowGenderButton(animateGender);
  if (animateGender) {
    if (GenderTextWrapper* text = genderTextWrapper.get()) text->Show();
  }
  ShowRoleTabs();
  SwitchWritings();
  UpdateNewIndicators();
}

engine::Routine UICustomizePage::HandleSwitchCharacterRoutine(CharacterFilterFlag newCharacter) {
  // Its two tweens wait genderChangeTimeout each at most.
  UIRoot::ShowInputBlockingPanel("character switch", 2.0 * genderChangeTimeout + 1.0);
  UI3DManagerBase* scene = UI3DManager::Get();
  animatingEntrance = false;
  // The result decides whether there is a wait at all: with no scene, or no exit tween, the loop
  // is skipped. Otherwise OnSceneAnimationEnded ends it, or the summed frame times reach
  // genderChangeTimeout.
  animatingExit = scene != nullptr && scene->PlayAnimation("exit", true);
  float waited = 0.0f;
  while (animatingExit && waited < genderChangeTimeout) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  animatingExit = false;
  // Update turns this flag into the list's spinner; the frame awaited below gives it a chance to
  // show before the tabs are filled.
  fillingItemsScroller = true;
  SwitchCharacter(newCharacter, false, false);
  co_await engine::NextFrame{};
  FillEquipmentSlotTabs();
  // The routine has been suspended since it fetched the scene, so the pointer is compared with the
  // current manager before use. If that has changed, no entrance is played or waited for.
  animatingEntrance = scene != nullptr && UI3DManager::Get() == scene && scene->PlayAnimation("enter", true);
  waited = 0.0f;
  while (animatingEntrance && waited < genderChangeTimeout) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  animatingEntrance = false;
  UIRoot::RemoveInputBlockingPanel();
  switchRoutine_ = {};
}

void UICustomizePage::Signal_OnToggleGender() {
  if (!CharacterIsReady() || exiting) return;
  PlaySound("click");
  genderRoutine_ = StartRoutine(HandleChangeGenderRoutine());
}

engine::Routine UICustomizePage::HandleChangeGenderRoutine() {
  UIRoot::ShowInputBlockingPanel("gender change", 2.0 * genderChangeTimeout + 1.0);
  UI3DManagerBase* scene = UI3DManager::Get();
  animatingEntrance = false;
  // Without an exit tween there is nothing to wait for.
  animatingExit = scene != nullptr && scene->PlayAnimation("exit", true);
  if (GenderTextWrapper* text = genderTextWrapper.get()) text->Hide(false);
  float waited = 0.0f;
  while (animatingExit && waited < genderChangeTimeout) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  animatingExit = false;
  fillingItemsScroller = true;
  Applier* applier = Applier::Get();
  if (applier != nullptr) applier->UnloadNonEquippedItemsAssetBundles(true);
  // Read once, while the old character is still selected; after SwitchCharacter the same question
  // would get the opposite answer.
  const bool toMale = SelectedCharacterIsFemale();
  if (applier != nullptr) {
    applier->ChangeActiveGender(toMale ? CharacterFilterFlag::Female : CharacterFilterFlag::Male,
                                toMale ? CharacterFilterFlag::Male : CharacterFilterFlag::Female);
  }
  // The gender flips and the role stays: ManStriker becomes WomanStriker. The goalkeeper is taken
  // first and replaced when a striker is selected, which must be asked before SwitchCharacter.
  CharacterFilterFlag next = toMale ? CharacterFilterFlag::ManGoalkeeper : CharacterFilterFlag::WomanGoalkeeper;
  if (SelectedCharacterIsStriker()) next = toMale ? CharacterFilterFlag::ManStriker : CharacterFilterFlag::WomanStriker;
  SwitchCharacter(next, false, true);
  // The new gender's items load; a bundle that never comes must not keep the
  // page locked behind the blocking panel: past the time-out the change goes
  // on with what has loaded (the substitutes are worn meanwhile).
  const float start = engine::Time::time();
  while (applier != nullptr && !applier->AreAllEquippedItemsLoaded(true)) {
    const float elapsed = engine::Time::time() - start;
    if (elapsed >= genderChangeTimeout) {
      engine::Debug::LogWarning("The customise page's gender change went on after " + std::to_string(genderChangeTimeout) +
                                " s without every item of the new gender loaded");
      break;
    }
    engine::ui::CanvasGroup* loading = loadingCharacterIcon.get();
    // The loading icon is for slow loads only: it starts after 0.75 s and gains 1 a second, so it
    // is full at about 1.75 s. A load that takes 0.5 s never shows it.
    if (loading != nullptr && elapsed > 0.75f && loading->alpha() < 1.0f) {
      loading->SetAlpha(loading->alpha() + engine::Time::deltaTime());
    }
    co_await engine::NextFrame{};
  }
  if (applier != nullptr) applier->SynchServer();
  co_await engine::NextFrame{};
  FillEquipmentSlotTabs();
  animatingEntrance = scene != nullptr && UI3DManager::Get() == scene && scene->PlayAnimation("enter", true);
  // At 3.3 a second a full icon fades in about 0.3 s, while the entrance tween already plays. The
  // reference is tested again after each frame, as the icon may be destroyed during the wait.
  while (loadingCharacterIcon && loadingCharacterIcon->alpha() > 0.0f) {
    loadingCharacterIcon->SetAlpha(loadingCharacterIcon->alpha() - 3.3f * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
  // The time-out counts from the end of the fade. The entrance may have ended during it, and then
  // the loop is skipped.
  waited = 0.0f;
  while (animatingEntrance && waited < genderChangeTimeout) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  animatingEntrance = false;
  UIRoot::RemoveInputBlockingPanel();
  genderRoutine_ = {};
}

void UICustomizePage::Update() {
  // Nothing at all while the connection is being made again.
  if (const ServerConnection* connection = ServerConnection::Instance())
    if (connection->CurrentState() == ClientState::Connecting) return;
  UpdateWritings();
  CheckKeyboardState();
  HandleWritingState();
  if (engine::GameObject* spinner = loadingItemScrollerGo.get()) {
    // The spinner is switched only when the flag and its state differ, not every frame.
    if (spinner->activeSelf() != fillingItemsScroller) spinner->SetActive(fillingItemsScroller);
    if (fillingItemsScroller)
      spinner->transform()->Rotate(engine::Vector3{0, 0, -kSpinnerDegreesPerSecond * TimeManager::deltaTime()});
  }
  if (!exiting || pageToGo.empty()) return;
  // The page leaves once its animator is back at rest.
  if (engine::Animator* animator = anim.get()) {
    // Each frame looks again until layer 0 is in the state of pageExitId; without an animator the
    // page leaves at once.
    if (animator->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  }
  // The target is copied and pageToGo emptied before the listeners and OpenTarget run, so the page
  // is left once, even if Update runs again before it hides. Listeners hear of the leaving before
  // the target opens.
  const std::string target = pageToGo;
  pageToGo.clear();
  OnCustomizeLeft().Invoke();
  OpenTarget(target);
}

ENGINE_REGISTER_TYPE(UICustomizePage, engine::Component);
