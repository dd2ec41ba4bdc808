/*
 * Shows the current deal cards as a grid of ball items under a title that has a full and a reduced
 * form. OnCreate comes first: it stores the section data, picks the title, works out the height
 * and subscribes to deals and content bundles. OnInstantiate then builds one card a phase, and
 * OnShow enables the canvas and wakes one card a phase. A position in allShopBallItems is also the
 * position of the card in DealsManager, so the two must stay in step. Update runs the countdown
 * and takes the input away near the end; OnDealsChanged refills the same items and gives it back.
 */
#include "economy/shop/UIShopDealSection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/shop/UIShopBallItem.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "economy/shop/ShopPromotions.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIShopDealSection, UIScrollableArea);

namespace {

// A missing rectangle counts as zero height, so a section without a footer simply comes out
// shorter.
float Height(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->rect().height : 0.0f; }

// Calls SetActive only on a real change, and accepts null because the scene references are
// optional.
void Show(engine::GameObject* go, bool visible) {
  if (go != nullptr && go->activeSelf() != visible) go->SetActive(visible);
}

// Turns a server card into the product record the ball item expects; the same product id goes in
// both as text and as a number.
ProductData DealProduct(const DealsManager::ShopCard& card) {
  ProductData product;
  product.id = std::to_string(card.GetProductId());
  product.productId = card.GetProductId();
  product.amount = card.GetQuantity();
  product.price = card.GetPrice();
  product.currency = card.GetCurrency();
  return product;
}

// A POM promotion with time left or a visible piggy bank takes the section's full title.
bool TitleIsShort() {
  // The hook may have no handler, so it is tested before it is called. A running promotion settles
  // the answer without asking the piggy bank.
  const auto& pomRunning = ShopPromotions::hooks().pomPromoRunning;
  if (pomRunning && pomRunning()) return true;
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  return piggy != nullptr && piggy->IsPiggyBankVisible();
}

}  // namespace

// Visits the base class first, then the references and settings that come from the scene. Values
// worked out at run time, such as elementSize and isReduced, are not visited; OnCreate fills them.
void UIShopDealSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("myRect", myRect);
  v.Field("titleTransform", titleTransform);
  v.Field("reducedTitleTransform", reducedTitleTransform);
  v.Field("footerTransform", footerTransform);
  v.Field("childContainer", childContainer);
  v.Field("tfSectionName", tfSectionName);
  v.Field("tfReducedTitle", tfReducedTitle);
  v.Field("tfReducedSubtitle", tfReducedSubtitle);
  v.Field("tfSubtitle", tfSubtitle);
  v.Field("tfTimer", tfTimer);
  v.Field("headerImage", headerImage);
  v.Field("DealsImageGO", DealsImageGO);
  v.Field("shopBallItemTemplate", shopBallItemTemplate);
  v.Field("childCanvasGroup", childCanvasGroup);
  v.Field("spacing", spacing);
  v.Field("maxCols", maxCols);
}

// Places a card in a grid of three columns centred on the middle one, so the column runs from -1
// to 1 and rows go downwards. For a card of 100 by 120 with a gap of 6 by 6, position 5 is row 1,
// column 5 - 3 - 1 = 1, which gives (106, -126). The steps are cut to whole units.
engine::Vector2 UIShopDealSection::CardPosition(int32_t position, engine::Vector2 size, engine::Vector2 gap) {
  const int32_t row = position / 3;
  const int32_t column = position - 3 * row - 1;
  const float w = std::trunc(size.x + gap.x);
  const float h = std::trunc(size.y + gap.y);
  return {static_cast<float>(column) * w, -static_cast<float>(row) * h};
}

// This section belongs to the old shop: it exists only while the new one is switched off, and not
// at all without a configuration.
bool UIShopDealSection::ShouldExist() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && !config->IsNewShopEnabled();
}

void UIShopDealSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/, const std::string& /*extra*/) {
  // The pointer form of any_cast gives null on another type instead of throwing. The data must
  // hold exactly a shared_ptr to ShopSectionData; a plain record or a shared_ptr to a derived type
  // does not match.
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  if (section == nullptr || !*section) {
    engine::Debug::LogError("Initialized with wrong data type!");
    return;
  }
  myData_ = *section;
  shown = false;
  // Decided once here and kept: the other methods go by isReduced, so a promotion that starts
  // later does not switch the title until OnCreate runs again.
  isReduced = TitleIsShort();
  engine::ui::RectTransform* title = isReduced ? reducedTitleTransform.get() : titleTransform.get();
  if (titleTransform) Show(titleTransform->gameObject(), !isReduced);
  if (reducedTitleTransform) Show(reducedTitleTransform->gameObject(), isReduced);
  // The container starts at the lower edge of the chosen title: a title at y -20 that is 50 high
  // puts it at -70. The horizontal position is kept.
  if (childContainer && title != nullptr)
    childContainer->SetAnchoredPosition({childContainer->anchoredPosition().x, title->anchoredPosition().y - Height(title)});
  const std::string name = LocalizationManager::Localized("shop_category_deals");
  const std::string subtitle = LocalizationManager::Localized("shop_deals_subtitle");
  if (tfSectionName) tfSectionName->SetText(name);
  if (tfReducedTitle) tfReducedTitle->SetText(name);
  if (tfSubtitle) tfSubtitle->SetText(subtitle);
  if (tfReducedSubtitle) tfReducedSubtitle->SetText(subtitle);
  // Undoes the fade and the input lock that Update may have left on the group.
  if (engine::ui::CanvasGroup* group = childCanvasGroup.get()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
  }
  // The card size is read from the template itself, so the height is known before the first card
  // is built.
  if (const auto* card = shopBallItemTemplate ? dynamic_cast<engine::ui::RectTransform*>(shopBallItemTemplate->transform()) : nullptr)
    elementSize = {card->rect().width, card->rect().height};
  // At least one column, since the next line divides by it.
  const int32_t cols = std::max(maxCols, 1);
  // Rounds up, so a last row that is partly filled still gets its height: 7 cards in 3 columns are
  // (7 + 2) / 3 = 3 rows.
  const int32_t rows = (DEALS_TO_SHOW + cols - 1) / cols;
  // Each row brings its own gap, the last one too. Two rows of 120 + 6 with a title of 50 and a
  // footer of 20 make 322.
  const float height = (elementSize.y + spacing.y) * static_cast<float>(rows) + Height(title) + Height(footerTransform.get());
  if (engine::ui::RectTransform* own = myRect ? myRect.get() : dynamic_cast<engine::ui::RectTransform*>(transform()))
    own->SetSizeDelta({own->sizeDelta().x, height});
  // The same height goes to the layout element, for a parent that arranges its children by
  // preferred height.
  if (auto* layout = GetComponent<engine::ui::LayoutElement>()) layout->SetPreferredHeight(height);
  if (!subscribed_) {
    if (DealsManager* deals = DealsManager::Get()) deals->Subscribe(this);
    subscribed_ = true;
  }
  // The flag is set only once the listener has been added, so OnCreate can run again without
  // adding it twice, and still tries again if the manager was absent before.
  if (!bundlesSubscribed_)
    if (auto* bundles = CustomizationDownloadsManager::Get()) {
      bundles->AddListener(this);
      bundlesSubscribed_ = true;
    }
}

// Fills one item from the server card at the same position. Does nothing when the position is out
// of range, the item is empty or there is no card, so callers need not check first.
void UIShopDealSection::FillCard(int32_t position, bool entrance) {
  if (position < 0 || position >= static_cast<int32_t>(allShopBallItems.size())) return;
  UIShopBallItem* item = allShopBallItems[static_cast<size_t>(position)].get();
  const DealsManager* deals = DealsManager::Get();
  const DealsManager::ShopCard* card = deals != nullptr ? deals->GetThisDealCard(position) : nullptr;
  if (item == nullptr || card == nullptr) return;
  // Remembered before SetupDeal, which may change it: the entrance plays only when the position
  // gets a different ball, not when the same one is filled in again.
  const BallObj* before = item->ball;
  item->SetupDeal(position, DealProduct(*card), card->GetCanBeBought(), card->GetPrice(), card->GetCurrency(), false,
                  true);
  if (entrance && before != item->ball) item->AnimateEntranceWithAnimator();
}

// Makes one card per call and returns true when building is finished. Without section data it
// reports that at once.
bool UIShopDealSection::OnInstantiate(int32_t phase) {
  if (!myData_) return true;
  if (phase < DEALS_TO_SHOW && shopBallItemTemplate) {
    engine::GameObject* parent = childContainer ? childContainer->gameObject() : gameObject();
    engine::GameObject* made = engine::Instantiate(*shopBallItemTemplate.get(), parent);
    UIShopBallItem* item = made != nullptr ? made->GetComponent<UIShopBallItem>() : nullptr;
    // Added even when it is null, so that later items keep the index of their server card. It must
    // also happen before FillCard, which looks the item up in this list.
    allShopBallItems.emplace_back(item);
    if (item != nullptr) {
      const DealsManager* deals = DealsManager::Get();
      const bool hasCard = deals != nullptr && deals->GetThisDealCard(phase) != nullptr;
      // A position without a server card stays built and hidden.
      made->SetActive(hasCard);
      FillCard(phase, false);
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(made->transform()))
        rect->SetAnchoredPosition(CardPosition(phase, elementSize, spacing));
    }
  }
  // True already in the call that makes the last card: with six deals, that is phase 5.
  return phase >= DEALS_TO_SHOW - 1;
}

// headerSprite keeps the picture alive while the section is shown. If loading fails the error is
// logged and the image is given an empty sprite.
void UIShopDealSection::LoadHeaderPicture() {
  std::string error;
  headerSprite = std::static_pointer_cast<engine::Sprite>(engine::kSpriteAsset.load(nlohmann::json(kHeaderPicture), error));
  if (!headerSprite) engine::Debug::LogError("[UIShopDealSection] no header picture: " + error);
  if (engine::ui::Image* header = headerImage.get()) header->SetSprite(headerSprite);
}

// Phase 0 turns on the canvas and lets Update run; phase n then wakes card n - 1. With six cards,
// phases 1 to 6 wake them and phase 7 returns true.
bool UIShopDealSection::OnShow(int32_t phase) {
  // Every phase: the picture is cached once loaded, and a hide in between released it.
  LoadHeaderPicture();
  if (phase == 0) {
    if (!isReduced) Show(DealsImageGO.get(), true);
    if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(true);
    shown = true;
    return false;
  }
  const int32_t position = phase - 1;
  if (position >= static_cast<int32_t>(allShopBallItems.size())) return true;
  const DealsManager* deals = DealsManager::Get();
  UIShopBallItem* item = allShopBallItems[static_cast<size_t>(position)].get();
  // A position without an item or a server card is passed over: false means that more phases
  // follow, not that showing failed.
  if (item == nullptr || deals == nullptr || deals->GetThisDealCard(position) == nullptr) return false;
  item->gameObject()->SetActive(true);
  item->Idle();
  return false;
}

// Lets go of the picture in both places, the image and headerSprite, so that neither keeps it
// loaded. The cards are switched off but kept, and OnShow can wake them without building them
// again.
void UIShopDealSection::OnHide() {
  if (engine::ui::Image* header = headerImage.get()) header->SetSprite(nullptr);
  headerSprite.reset();
  if (!isReduced) Show(DealsImageGO.get(), false);
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
  shown = false;
  for (const engine::Ref<UIShopBallItem>& item : allShopBallItems)
    if (item) item->gameObject()->SetActive(false);
}

void UIShopDealSection::Update() {
  if (!shown) return;
  const DealsManager* deals = DealsManager::Get();
  if (deals == nullptr) return;
  // With 64 seconds left the countdown shows 60, and from four seconds down it stands at zero.
  const float remaining = deals->GetThisDealRemainingTime();
  // The last seconds belong to the server's change of cards.
  const std::string countdown = UIRoot::SecondsToTimeString(std::max(0.0f, remaining - 4.0f));
  // The full title has a timer text of its own; the reduced one has none, so the time is appended
  // to its subtitle.
  if (!isReduced) {
    if (tfTimer) tfTimer->SetText(countdown);
  } else if (tfReducedSubtitle) {
    tfReducedSubtitle->SetText(LocalizationManager::Localized("shop_deals_subtitle") + " " + countdown);
  }
  // The alpha falls evenly with the time: 0.5 halfway through the ending and 0 at its end, clamped
  // because the remaining time may drop below zero. Nothing here restores the group; that is left
  // to OnDealsChanged or a new OnCreate.
  if (remaining < kEndingSeconds) {
    if (engine::ui::CanvasGroup* group = childCanvasGroup.get()) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
      group->SetAlpha(engine::Mathf::Clamp01(1.0f - (kEndingSeconds - remaining) / kEndingSeconds));
    }
  }
}

// Reuses the built items for the new cards. Items are filled while the section is hidden too, so
// OnShow finds them up to date.
void UIShopDealSection::OnDealsChanged() {
  for (int32_t i = 0; i < static_cast<int32_t>(allShopBallItems.size()); ++i) {
    const DealsManager* deals = DealsManager::Get();
    const bool hasCard = deals != nullptr && deals->GetThisDealCard(i) != nullptr;
    if (UIShopBallItem* item = allShopBallItems[static_cast<size_t>(i)].get()) {
      // Switched on before FillCard, which may start the entrance animation. A hidden section
      // leaves its items off; OnShow wakes them.
      if (hasCard && shown) item->gameObject()->SetActive(true);
      FillCard(i, true);
    }
  }
  if (engine::ui::CanvasGroup* group = childCanvasGroup.get()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
  }
}

// Refreshes a single card from the data passed in, without an entrance. The range check matters
// because the subscription starts in OnCreate, before the items exist.
void UIShopDealSection::OnDealCardUpdated(int32_t idx, const DealsManager::ShopCard& card) {
  if (idx < 0 || idx >= static_cast<int32_t>(allShopBallItems.size())) return;
  if (UIShopBallItem* item = allShopBallItems[static_cast<size_t>(idx)].get())
    item->UpdateDeal(idx, DealProduct(card), card.GetCanBeBought(), card.GetPrice(), card.GetCurrency());
}

// The bundle's name and assets are not looked at: any loaded bundle may hold a missing ball
// picture, so every item updates its icon.
void UIShopDealSection::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                                     const std::vector<std::shared_ptr<engine::BundleAsset>>& /*assets*/) {
  for (const engine::Ref<UIShopBallItem>& item : allShopBallItems)
    if (item) item->UpdateIcon();
}

// Leaves both managers first, so neither can call a section that is being destroyed. Each is asked
// for again and may already be gone.
void UIShopDealSection::OnDestroy() {
  if (subscribed_) {
    if (DealsManager* deals = DealsManager::Get()) deals->Unsubscribe(this);
    subscribed_ = false;
  }
  if (bundlesSubscribed_) {
    if (auto* bundles = CustomizationDownloadsManager::Get()) bundles->RemoveListener(this);
    bundlesSubscribed_ = false;
  }
  // An item may have been destroyed before the section, which the reference check covers.
  for (const engine::Ref<UIShopBallItem>& item : allShopBallItems)
    if (item) engine::Destroy(item->gameObject());
  allShopBallItems.clear();
}
