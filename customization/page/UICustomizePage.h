#pragma once
// The kits page of the customise area: one character at a time on its 3D
// scene, the items of the selected group in a list, and every tap routed to
// the player's equipment applier. The page keeps no equipment of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/catalogue/CustomizationItemById.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
class TouchScreenKeyboard;
}  // namespace engine::ui
class BtGenderToggle;
class CustomizationItemData;
class GenderTextWrapper;
class ItemsListAdapter;
class SectionBarHandler;
class UICustomizationItemData;
class UICustomizeBagButton;
class UIEquipmentCategory;
class UIEquipmentSlot;
class UIPage;
class UI3DManagerBase;

class UICustomizePage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  static constexpr const char* equipsTabName = "Equips";
  static constexpr const char* ballsTabName = "Balls";
  static constexpr const char* StatsTabName = "Stats";
  // The friends button's outcome: the sign-in invited, the friends permission asked, or the friends page.
  enum class FriendsEntry { LoginInvited, PermissionRequested, Open };
  // The page the kits were entered from (the main page sets it on its way in).
  static inline std::string prevPage;
  static int32_t pageExitId();
  // The page registered in the interface root, when it is the active page.
  static UICustomizePage* Active();
  // The page registered in the interface root, shown or not.
  static UICustomizePage* Registered();

  // What the page asks of the screens above it (the hub it returns to).
  struct Hooks {
    FK_HOOKS_OF("UICustomizePage::Hooks", Quillon::Core::Area::kEquipment);
    // The hub shows without replaying its whole entrance.
    FK_HOOK(setHubForceReShow, void(bool));
    // The hub opens with this panel ("balls", "skills") over it.
    FK_HOOK(setHubPanelToShow, void(const std::string&));
    // The page has gone: the hub's entry buttons answer again.
    FK_HOOK(hubEntryDone, void());
    // The lobby's footer bar shows for this page under the given parent, or goes back.
    FK_HOOK(showFooter, void(engine::GameObject* page, engine::Transform* parent));
    FK_HOOK(hideFooter, void());
    // The friends button: what the social sign-in lets the player do.
    FK_HOOK(enterFriends, FriendsEntry());
    // The shop popup, should it open next, starts on its bags and closes back here.
    FK_HOOK(shopPopupFromBag, void());
  };
  static Hooks& hooks();
  // News of the player's visit, for those above that react to it (campaigns).
  static engine::Event<>& OnCustomizeEntered();
  static engine::Event<>& OnCustomizeLeft();

  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::Animator> anim;
  // The group column's legacy clips ("customize_slots_enter").
  engine::Ref<engine::Animation> slotsAnim;
  engine::Ref<ItemsListAdapter> itemsListAdapter;
  bool showAllItems = false;
  // The shirt's name and number.
  engine::Ref<engine::ui::InputField> tfPlayerNameText, ifPlayerNumberText;
  engine::Ref<engine::ui::Image> playerNameTextBg, playerNumberTextBg;
  engine::Color textFieldSelectedColor{1.0f, 0.95f, 0.7f, 1.0f};
  // The group column: buttons made from the template under EquipmentSlots, 90 apart.
  engine::Ref<engine::GameObject> EquipmentSlots, EquipmentSlotTemplate;
  std::vector<engine::Ref<UIEquipmentSlot>> instantiatedEquipmentSlots;
  std::vector<engine::Ref<UIEquipmentCategory>> uiEquipmentCategories;
  engine::Ref<BtGenderToggle> btGenderToggle;
  engine::Ref<GenderTextWrapper> genderTextWrapper;
  engine::Ref<UICustomizeBagButton> bagButton;
  // The bag-shop button's invitation under its name.
  engine::Ref<engine::ui::Text> tfGetMoreLabel;
  // The tabs "Equips", "Balls", "Stats".
  engine::Ref<SectionBarHandler> customizeFooter;
  // Where the lobby's footer bar goes while the page shows it.
  engine::Ref<engine::ui::RectTransform> globalFooterPlaceholder;
  // Over the 3D character while a gender change waits for its items.
  engine::Ref<engine::ui::CanvasGroup> loadingCharacterIcon;
  // Switched off while a large panel or the shop covers the page.
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  // The striker and goalkeeper tabs: their selected look and their new-items badges.
  engine::Ref<engine::GameObject> strikerTabOn, goalkeeperTabOn, newItemStriker, newItemGoalkeeper;
  // A role's tab has been looked at since the page showed (its badge stays hidden).
  static inline bool slotStrikerSeen = false, slotGoalkeeperSeen = false;
  bool canAnimateTransition = false;
  // Seconds a gender change waits for the new gender's items before it goes on with what loaded.
  float genderChangeTimeout = 8.0f;

  CharacterFilterFlag selectedCharacter = CharacterFilterFlag::ManStriker;
  bool characterInitialized = false;
  bool pageInitialized = false;
  // The category buttons have been set up (once per page object).
  bool initialized = false;
  EquipmentUICategories selectedEquipmentCategory = EquipmentUICategories::style;
  EquipmentUIGroups selectedEquipmentSlot = EquipmentUIGroups::skins;
  // By id: the catalogue makes new records at each session start.
  std::vector<CustomizationItemById> scrollerEntries;
  bool exiting = false;
  std::string pageToGo;
  bool fillingItemsScroller = false;
  // Turns while the list is being filled.
  engine::Ref<engine::GameObject> loadingItemScrollerGo;
  static constexpr float kSpinnerDegreesPerSecond = 150.0f;
  // The application paused while the page existed; the next focus change shows it again.
  bool pagePaused = false;
  // The next show skips the entrance animation.
  bool noAnim = false;
  bool avoidFillScroller = false;
  bool animatingEntrance = false, animatingExit = false;
  int32_t disableElementsCounter = 0;

  // ---- shirt texts (entry 0 the name, 1 the number) ----
  std::string playerNameText, playerNumberText, prevPlayerNameText, prevPlayerNumberText, startPlayerName,
      startPlayerNumber;
  // Opening another keyboard (any field's) frees this one: read it only
  // while it is still the current one (KeyboardOpen).
  engine::ui::TouchScreenKeyboard* keyboard = nullptr;
  bool writingNameDone = true, writingNumberDone = true;
  bool writingNameCanceled = false, writingNumberCanceled = false;
  bool isEditingName = false, isEditingNumber = false;
  bool handleWritingStateRoutineActive = false;
  bool handleWritingStateRoutineIsWritingOpen = false;
  engine::Color playerNameTextBgColor = engine::Color::white();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  void SetupSelection(CharacterFilterFlag character);
  void OnUserChanged();
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  void OnEquipmentItemClick(UICustomizationItemData* uiCustomizationItem);
  // The characters an item is tried on, the selected one first.
  std::vector<CharacterFilterFlag> EquipCharacterPriorityQueue() const;
  // Selects a category and shows its remembered group; both are kept.
  void SelectCategory(EquipmentUICategories category);
  // Shows the items of a group of the selected category and remembers it.
  void SelectGroup(EquipmentUIGroups group);
  void OnChangeCategory(UIEquipmentCategory* equipmentCategory);
  void OnChangeSlot(UIEquipmentSlot* equipmentSlot);
  // The selected category's group buttons, then its list.
  void FillEquipmentSlotTabs();
  void RefreshScroller();
  void UpdateNewIndicators();

  // ---- character and gender ----
  void Signal_OnStrikerClick();
  void Signal_OnGoalkeeperClick();
  void Signal_OnSwitchCharacter(CharacterFilterFlag character, bool animate);
  void SwitchCharacter(CharacterFilterFlag character, bool showCharacter, bool animateGender);
  void UpdateNewIndicatorsOnSlots();
  void Signal_OnToggleGender();
  bool GenderIsChanging() const { return genderRoutine_.valid(); }
  bool CharacterIsSwitching() const { return switchRoutine_.valid(); }
  bool CharacterIsReady() const { return !GenderIsChanging() && !CharacterIsSwitching(); }

  // ---- leaving, tabs, covering panels ----
  void GoToPageInternal(const std::string& pageName);
  SectionBarHandler* GetCustomizeFooter();
  // First use of the section bar: initialised, its three tabs call the page.
  void SetupTabsFooter(SectionBarHandler& bar);
  void Signal_OnBackRelease();
  void Signal_OnHomeRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnShopRelease();
  void Signal_OnFriendRelease();
  void Signal_OnGetMoreBagRelease();
  void OnCustomizeBagClick(UICustomizeBagButton* bag);
  void OnSoftCurrencyPlusRelease();
  void OnHardCurrencyPlusRelease();
  void Signal_OnEquipsRelease();
  void Signal_OnBallsRelease();
  void Signal_OnSkillsRelease();
  // ---- the lobby's footer bar, lent to the page while it shows ----
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object* /*sender*/) override { Signal_OnHomeRelease(); }
  void OnFriendClick(engine::Object* /*sender*/) override { Signal_OnFriendRelease(); }
  void OnCustomizeClick(engine::Object* /*sender*/) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object* /*sender*/) override { Signal_OnShopRelease(); }
  void OnLeaderboardClick(engine::Object* /*sender*/) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object* /*sender*/) override { Signal_OnClubsRelease(); }
  void DisableElementsForFPS();
  void ReEnableElementsForFPS(bool forced);
  // What the covering panels and the shop tell the active page.
  void OnCoveringPanelRemoved() { ReEnableElementsForFPS(false); }
  void OnCoveringPanelRemoveStarted();
  void OnShopPopupAppearing();
  void OnShopPopupAppeared();
  void OnShopPopupRemoved();
  void OnStartRemoveShopPopup();
  // The selected character's shirt texts into the two fields, at each show.
  void SetupWritings();
  // The same at a change of character, without taking it for an edit.
  void SwitchWritings();
  // Each frame: every accepted keystroke is stored at once; the server hears at an edit's end.
  void UpdateWritings();
  void CheckKeyboardState();
  // The last edit's keyboard is still on screen.
  bool KeyboardOpen() const;
  void HandleWritingState();
  void OnStartEditName();
  void OnStartEditNumber();
  void OnEndEditName(const std::string& text);
  void OnEndEditNumber(const std::string& text);
  void OnEditingName();
  void FocusOnName();
  void FocusOnNumber();
  // An item bundle has loaded while the page shows: its cells refresh.
  void OnManagedContentBundleLoaded(const std::string& bundleName);

  CharacterFilterFlag GetSelectedCharacter() const { return selectedCharacter; }
  bool SelectedCharacterIsStriker() const { return (static_cast<int32_t>(selectedCharacter) & 5) != 0; }
  bool SelectedCharacterIsGoalkeeper() const { return (static_cast<int32_t>(selectedCharacter) & 10) != 0; }
  bool SelectedCharacterIsMale() const { return (static_cast<int32_t>(selectedCharacter) & 3) != 0; }
  bool SelectedCharacterIsFemale() const { return (static_cast<int32_t>(selectedCharacter) & 12) != 0; }

 private:
  engine::Routine HandleChangeGenderRoutine();
  engine::Routine HandleSwitchCharacterRoutine(CharacterFilterFlag newCharacter);
  engine::RoutineHandle switchRoutine_;
  void ShowRoleTabs();
  engine::Routine HandleWritingStateRoutine();
  // Starts the writing-state routine unless one runs already.
  void StartWritingStateRoutine();
  engine::RoutineHandle writingRoutine_;
  void ReadWritings();
  void Release(engine::ui::InputField* field);
  bool releasingField_ = false;
  void ShowGenderButton(bool animate);
  void OpenTarget(const std::string& target);
  bool TabIs(const char* name);
  // Selects the tab; over an open panel swaps the panels, else leaves for the hub with the panel.
  void LeaveForHubPanel(const char* tab, const char* panel);
  // Selects the category's button and builds its column.
  void OnChangeCategoryTo(EquipmentUICategories category);
  void OnSceneAnimationEnded(const std::string& animationName);
  static void LookAtUiCamera();
  void ShowCharacterScene(bool forceExit);
  void ListenToScene();
  void StopListeningToScene();
  bool Editing() const;
  // Passes a shop message on to the skills and balls panels that show.
  void PassToPanels(const char* message);
  engine::Ref<UIPage> page_;
  int32_t TextSlot() const;
  engine::EventToken enterToken_ = 0, exitToken_ = 0, sceneToken_ = 0;
  UI3DManagerBase* sceneSubscribed_ = nullptr;
  engine::RoutineHandle genderRoutine_;
  // Hears the item bundles while the page shows.
  struct BundleListener : Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
    UICustomizePage* page = nullptr;
    void OnManagedContentBundleLoaded(const std::string& bundleName,
                                      const std::vector<std::shared_ptr<engine::BundleAsset>>&) override {
      if (page != nullptr) page->OnManagedContentBundleLoaded(bundleName);
    }
  };
  BundleListener bundleListener_;
  void ListenToBundles(bool listen);
  void SetupCategoryButtons();
  // The group column slides in, or stands at its end when the entrance is skipped.
  void PlaySlotsEntrance();
  bool footerInitialized_ = false;
};
