#include "customization/page/UICustomizePage.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using Applier = rerora::PlayerCustomizationDataManager;

void PlaySound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

// Empty, or a whole 32-bit signed number.
bool IsNumberText(const std::string& text) {
  if (text.empty()) return true;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size() && value >= INT32_MIN && value <= INT32_MAX;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsMale(CharacterFilterFlag character) { return (static_cast<int32_t>(character) & 3) != 0; }

// Puts the applier's gender on the character's side, when it is not there yet.
void MatchGender(CharacterFilterFlag character) {
  Applier* applier = Applier::Get();
  if (applier == nullptr) return;
  const CharacterFilterFlag wanted = IsMale(character) ? CharacterFilterFlag::Male : CharacterFilterFlag::Female;
  if (applier->GetActiveGender() == wanted) return;
  applier->ChangeActiveGender(IsMale(character) ? CharacterFilterFlag::Female : CharacterFilterFlag::Male, wanted);
}

}  // namespace

int32_t UICustomizePage::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.CustomizePageStart");
  return id;
}

UICustomizePage* UICustomizePage::Registered() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->CustomizePage.get() : nullptr;
  return go != nullptr ? go->GetComponent<UICustomizePage>() : nullptr;
}

UICustomizePage* UICustomizePage::Active() {
  UICustomizePage* page = Registered();
  return page != nullptr && UIManager::ActivePageName() == page->gameObject()->name() ? page : nullptr;
}

void UICustomizePage::Fields(engine::FieldVisitor& v) {
  v.Field("tfTitle", tfTitle);
  v.Field("anim", anim);
  v.Field("itemsListAdapter", itemsListAdapter);
  v.Field("showAllItems", showAllItems);
  v.Field("tfPlayerNameText", tfPlayerNameText);
  v.Field("ifPlayerNumberText", ifPlayerNumberText);
}

const engine::MessageTable& UICustomizePage::Messages() const {
  using P = UICustomizePage;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
                                           engine::Message("GoToPageInternal", &P::GoToPageInternal)});
  return table;
}

void UICustomizePage::Awake() {
  if (UIPage* page = GetComponent<UIPage>()) {
    page_ = page;
    enterToken_ = page->onEnter.Subscribe([this](UIPage* p) { Signal_OnShow(p); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* p) { Signal_OnHide(p); });
  }
  if (engine::ui::InputField* name = tfPlayerNameText.get()) {
    name->onEndEdit.AddListener([this](const std::string& text) { OnEndEditName(text); });
  }
  if (engine::ui::InputField* number = ifPlayerNumberText.get()) {
    number->SetContentType(engine::ui::InputField::ContentType::IntegerNumber);
    number->onEndEdit.AddListener([this](const std::string& text) { OnEndEditNumber(text); });
  }
}

void UICustomizePage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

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
  if (gameObject()->activeInHierarchy()) MatchGender(selectedCharacter);
}

void UICustomizePage::OnUserChanged() {
  pageInitialized = false;
  characterInitialized = false;
}

void UICustomizePage::Signal_OnShow(UIPage* /*page*/) {
  exiting = false;
  pageToGo.clear();
  if (!pageInitialized) {
    if (!characterInitialized) {
      const Applier* applier = Applier::Get();
      const bool male = applier != nullptr && applier->GetActiveGender() == CharacterFilterFlag::Male;
      selectedCharacter = male ? CharacterFilterFlag::ManStriker : CharacterFilterFlag::WomanStriker;
    }
    pageInitialized = true;
  }
  MatchGender(selectedCharacter);
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->ChangeState(StateManagement::State::Customize_Equipments, std::nullopt);
  }
  if (UI3DManagerBase* scene = UI3DManager::Get()) {
    scene->ShowScene(SelectedCharacterIsStriker() ? "CustomizePage_striker" : "CustomizePage_goalkeeper", true, false);
  }
  SetupTexts();
  PlaySound("menu_panel");
  selectedEquipmentCategory = CharacterCustomizationUIManager::LastSelectedUICategory();
  SelectGroup(CharacterCustomizationUIManager::GetLastSelectedUIGroup(selectedEquipmentCategory));
  if (engine::Animator* animator = anim.get()) {
    animator->SetBool("entering", true);
    animator->Play("CustomizePageStart", 0, 0.0f);
  }
}

void UICustomizePage::Signal_OnHide(UIPage* /*page*/) {
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManagerBase* scene = UI3DManager::Get()) scene->HideScene(true);
  if (Applier* applier = Applier::Get()) applier->SynchServer();
}

void UICustomizePage::SelectCategory(EquipmentUICategories category) {
  selectedEquipmentCategory = category;
  CharacterCustomizationUIManager::SetLastSelectedUICategory(category);
  SelectGroup(CharacterCustomizationUIManager::GetLastSelectedUIGroup(category));
}

void UICustomizePage::SelectGroup(EquipmentUIGroups group) {
  selectedEquipmentSlot = group;
  CharacterCustomizationUIManager::SetLastSelectedUIGroup(selectedEquipmentCategory, group);
  RefreshScroller();
}

void UICustomizePage::RefreshScroller() {
  scrollerEntries.clear();
  if (const auto* catalogue = CharacterCustomizationManager::Get()) {
    scrollerEntries = catalogue->GetFilteredItems(selectedCharacter, selectedEquipmentSlot, !showAllItems, true, true,
                                                  std::nullopt);
  }
  if (ItemsListAdapter* list = itemsListAdapter.get()) list->Initialize(scrollerEntries);
}

void UICustomizePage::OnEquipmentItemClick(UICustomizationItemData* uiCustomizationItem) {
  if (uiCustomizationItem == nullptr || exiting) return;
  CustomizationItemData* item = uiCustomizationItem->GetCustomizationItemData();
  Applier* applier = Applier::Get();
  if (item == nullptr || applier == nullptr) return;
  PlaySound("click");
  applier->BestFitEquipUnequip(item, Applier::EquipAction::Toggle, {selectedCharacter});
  if (ItemsListAdapter* list = itemsListAdapter.get()) list->UpdateItemsStatus("", false);
}

int32_t UICustomizePage::TextSlot() const {
  Applier* applier = Applier::Get();
  return applier != nullptr ? applier->GetBestFitActiveSlotForCharacter(selectedCharacter) : -1;
}

void UICustomizePage::SetupTexts() {
  const Applier* applier = Applier::Get();
  const int32_t slot = TextSlot();
  if (applier == nullptr || slot < 0) return;
  if (engine::ui::InputField* name = tfPlayerNameText.get()) name->SetTextWithoutNotify(applier->GetWriting(slot, 0));
  if (engine::ui::InputField* number = ifPlayerNumberText.get()) number->SetTextWithoutNotify(applier->GetWriting(slot, 1));
}

// Every write filters: a name typed with marks the shirt cannot show is stored as shown.
void UICustomizePage::OnEndEditName(const std::string& text) {
  Applier* applier = Applier::Get();
  const int32_t slot = TextSlot();
  if (applier == nullptr || slot < 0) return;
  applier->Write(slot, 0, Trimmed(text), true);
  if (engine::ui::InputField* name = tfPlayerNameText.get()) name->SetTextWithoutNotify(applier->GetWriting(slot, 0));
  applier->SynchServer();
}

void UICustomizePage::OnEndEditNumber(const std::string& text) {
  Applier* applier = Applier::Get();
  const int32_t slot = TextSlot();
  if (applier == nullptr || slot < 0) return;
  // A text that is no whole number (a lone "-", too many digits) keeps the last number.
  if (IsNumberText(text)) applier->Write(slot, 1, text, true);
  if (engine::ui::InputField* number = ifPlayerNumberText.get()) number->SetTextWithoutNotify(applier->GetWriting(slot, 1));
  applier->SynchServer();
}

void UICustomizePage::Signal_OnBackRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  PlaySound("click");
  GoToPageInternal("HubPage");
}

void UICustomizePage::GoToPageInternal(const std::string& pageName) {
  if (exiting) return;
  exiting = true;
  pageToGo = pageName;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UI3DManagerBase* scene = UI3DManager::Get()) scene->HideScene(false);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
}

void UICustomizePage::Update() {
  if (!exiting || pageToGo.empty()) return;
  // The page leaves once its animator is back at rest.
  if (engine::Animator* animator = anim.get()) {
    if (animator->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  }
  const std::string target = pageToGo;
  pageToGo.clear();
  UIManager::GoToPage(target);
}

ENGINE_REGISTER_TYPE(UICustomizePage, engine::Component);
