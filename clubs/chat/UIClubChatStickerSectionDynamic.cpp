/*
 * Builds the sticker picker, a bar of collection tabs with a grid of stickers. Initialize prepares
 * the grid, builds the tabs and picks the first collection; a tab press returns through
 * Signal_OnTabSelected to UpdateScrollArea, which cuts the collection into rows for the list
 * adapter. Tab icons may still be loading, so the bar is built whole or not at all, and
 * OnStickerReady builds it again. currentSelectedTabId and scrollerEntries together decide whether
 * a press has work to do.
 */
#include "clubs/chat/UIClubChatStickerSectionDynamic.h"

#include "clubs/chat/ClubChatStickerListAdapter.h"
#include "clubs/chat/UIClubChatStickerTab.h"
#include "clubs/chat/UIClubChatTab.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

ENGINE_REGISTER_TYPE(UIClubChatStickerSectionDynamic, UIDynamic::UIDynamicPanel);
ENGINE_REGISTER_TYPE(UIClubChatStickerTab, engine::Component);

// Keeps what the press needs later. The id is the collection's name, as CreateStickerTabs passes
// it.
void UIClubChatStickerTab::Setup(UIClubChatStickerSectionDynamic* section, const std::shared_ptr<engine::Sprite>& icon,
                                 const std::string& collectionId) {
  stickerSection = section;
  tabCollectionId = collectionId;
  if (engine::ui::Image* image = tabIcon.get()) image->SetSprite(icon);
}

void UIClubChatStickerTab::Signal_OnTabPressed() {
  if (UIClubChatStickerSectionDynamic* section = stickerSection.get()) section->Signal_OnTabSelected(tabCollectionId);
}

void UIClubChatStickerTab::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("stickerSection", stickerSection);
  v.Field("tabCollectionId", tabCollectionId);
  v.Field("tabIcon", tabIcon);
}

const engine::MessageTable& UIClubChatStickerTab::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnTabPressed", &UIClubChatStickerTab::Signal_OnTabPressed)});
  return table;
}

// Can run more than once: UIClubChatTab::OpenStickerSection calls it at each opening until
// isInitialised is set, so InitialiseScroller is repeated too.
void UIClubChatStickerSectionDynamic::Initialize() {
  if (ClubChatStickerListAdapter* grid = listAdapter.get()) grid->InitialiseScroller();
  CreateStickerTabs();
  StickersManager* stickers = StickersManager::Get();
  const std::vector<StickerCollectionData> collections =
      stickers != nullptr ? stickers->GetOrderedStickerCollections() : std::vector<StickerCollectionData>{};
  // No catalogue yet: the next opening tries again.
  if (collections.empty()) return;
  currentSelectedTabId = collections.front().name;
  SetupScrollArea(currentSelectedTabId);
  isInitialised = true;
}

// The first tab that has the section open and is active in the hierarchy takes the key; when there
// is none, the base panel handles it.
void UIClubChatStickerSectionDynamic::ManageBackButton() {
  if (!canCloseWithBackButton) return;
  for (UIClubChatTab* tab : engine::FindObjectsOfType<UIClubChatTab>()) {
    if (tab->isStickerSectionOpen && tab->gameObject()->activeInHierarchy()) {
      tab->CloseStickerSection(false);
      return;
    }
  }
  UIDynamicPanel::ManageBackButton();
}

void UIClubChatStickerSectionDynamic::DestroyTabs() {
  for (const engine::Ref<engine::GameObject>& tab : tabItems)
    if (tab) engine::Object::Destroy(tab.get());
  tabItems.clear();
}

void UIClubChatStickerSectionDynamic::CreateStickerTabs() {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return;
  const std::vector<StickerCollectionData> collections = stickers->GetOrderedStickerCollections();
  // Returns before DestroyTabs, so an empty catalogue doesn't wipe a bar that is already up.
  if (collections.empty()) return;
  DestroyTabs();
  engine::ui::RectTransform* holder = tabBtHolder.get();
  engine::GameObject* original = tabBtTemplate.get();
  if (holder == nullptr || original == nullptr) return;
  float widths = 0.0f;
  for (const StickerCollectionData& collection : collections) {
    // Passing this as the requestor is what ties a late icon to OnStickerReady.
    std::shared_ptr<engine::Sprite> icon = stickers->GetStickerFromID(collection.collectionIconID, this);
    if (icon == nullptr) {
      // The whole bar comes back when the icon's bundle is ready.
      DestroyTabs();
      return;
    }
    engine::GameObject* made = engine::Instantiate(*original, holder->gameObject());
    if (made == nullptr) continue;
    made->SetActive(true);
    if (UIClubChatStickerTab* tab = made->GetComponent<UIClubChatStickerTab>()) tab->Setup(this, icon, collection.name);
    tabItems.emplace_back(made);
    if (const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(made)) widths += rect->size().x;
  }
  const engine::ui::HorizontalLayoutGroup* group = tabsLayoutGroup.get();
  const float left = group != nullptr ? static_cast<float>(group->padding().left) : 0.0f;
  const float spacing = group != nullptr ? group->spacing() : 0.0f;
  // The left padding counts for both ends. Six tabs of 120 with a padding of 20 and a spacing of
  // 10 give 720 + 40 + 50 + 100 = 910. The list isn't empty here, so size() - 1 can't wrap around.
  const float width = widths + 2.0f * left + spacing * static_cast<float>(collections.size() - 1) + GRADIENT_OFFSET;
  holder->SetSizeDelta(engine::Vector2{width, holder->sizeDelta().y});
  if (engine::ui::ScrollRect* bar = tabScrollRect.get()) {
    bar->movementType = width < static_cast<float>(engine::Screen::width()) ? engine::ui::ScrollRect::MovementType::Clamped
                                                                            : engine::ui::ScrollRect::MovementType::Elastic;
  }
}

bool UIClubChatStickerSectionDynamic::IsOnTablet() {
  const float dpi = engine::Screen::dpi();
  // Written as a negation so that a NaN is caught as well as zero or less; an unknown density
  // counts as a phone. Otherwise 1080 pixels at 400 dpi make 2.7 inches, a phone, and 1600 at 320
  // make 5, a tablet.
  if (!(dpi > 0.0f)) return false;
  return static_cast<float>(engine::Screen::width()) / dpi >= kTabletInches;
}

// The adapter learns the row length before UpdateScrollArea cuts the rows by the same number, so
// the two agree.
void UIClubChatStickerSectionDynamic::SetupScrollArea(const std::string& tabCollectionId) {
  numOfRowElements = IsOnTablet() ? 6 : 5;
  if (ClubChatStickerListAdapter* grid = listAdapter.get()) grid->SetNumOfRowElements(numOfRowElements);
  UpdateScrollArea(tabCollectionId);
}

void UIClubChatStickerSectionDynamic::UpdateScrollArea(const std::string& collectionID) {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return;
  const auto all = stickers->GetAllStickerFromCollection(collectionID, false);
  // The collection's bundle is still loading: the grid keeps what it shows.
  if (!all || all->empty()) return;
  std::vector<std::shared_ptr<ClubChatStickerItem>> rows;
  // At least 1, since the remainder below would otherwise divide by zero.
  const size_t per = static_cast<size_t>(std::max(1, numOfRowElements));
  for (size_t i = 0; i < all->size(); ++i) {
    // A new row opens at each multiple of per, so twelve stickers at five a row give rows of 5, 5
    // and 2. Index 0 opens the first one, which makes back() valid.
    if (i % per == 0) rows.push_back(std::make_shared<ClubChatStickerItem>());
    rows.back()->stickerIds.push_back((*all)[i].Id);
  }
  scrollerEntries = std::move(rows);
  // Changed only once the rows exist. After a switch to a collection that is still loading, the
  // old id stands and another press on the new tab tries again.
  currentSelectedTabId = collectionID;
  if (gameObject()->activeInHierarchy()) StartRoutine(FillScroller());
}

// The grid is filled before the routine first suspends, so fillingScroller is true only during the
// adapter's Initialize.
engine::Routine UIClubChatStickerSectionDynamic::FillScroller() {
  fillingScroller = true;
  if (ClubChatStickerListAdapter* grid = listAdapter.get()) grid->Initialize(scrollerEntries);
  fillingScroller = false;
  co_await engine::NextFrame{};
}

void UIClubChatStickerSectionDynamic::Signal_OnTabSelected(const std::string& collectionID) {
  // An empty grid shows no collection yet, whatever the first opening named:
  // its bundle was still coming, and choosing its tab again fills it.
  if (collectionID != currentSelectedTabId || scrollerEntries.empty()) UpdateScrollArea(collectionID);
}

void UIClubChatStickerSectionDynamic::OnStickerReady(const std::string& bundleName) {
  // Deregistered before the rebuild, because CreateStickerTabs may ask for another icon with this
  // same requestor; doing it afterwards could drop that new request.
  if (StickersManager* stickers = StickersManager::Get()) stickers->DeregisterListener(bundleName, this);
  CreateStickerTabs();
}

void UIClubChatStickerSectionDynamic::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("listAdapter", listAdapter);
  v.Field("tabBtHolder", tabBtHolder);
  v.Field("tabBtTemplate", tabBtTemplate);
  v.Field("tabsLayoutGroup", tabsLayoutGroup);
  v.Field("tabScrollRect", tabScrollRect);
}
