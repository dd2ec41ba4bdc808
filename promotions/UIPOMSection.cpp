/*
 * Builds and runs the shop section that holds the cards of the active POM promotion with its
 * header, prize and redeem button. ShouldExist has to run first, as it sets sectionIsVisible,
 * numberOfPromo and the bundle's container, on which the other steps rest. OnCreate then sizes the
 * section, OnInstantiate builds it piece by piece, and OnShow sets the countdown. After a
 * purchase, a callback locks the shop and refreshes the cards, and itemsToWaitFor counts their
 * answers until the last one unlocks it. OnDestroy drops the subscriptions and the built objects.
 */
#include "promotions/UIPOMSection.h"

#include <algorithm>
#include <cmath>

#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "promotions/POMBundleContainer.h"
#include "promotions/PomDisplayComponent.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraShopPomSingleDisplayManager.h"
#include "promotions/UIPOMItem.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "rewards/bags/UICustomRewardPage.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UIPOMSection, UIScrollableArea);

using Quillon::PromoSystem::ReroraShopPomSingleDisplayManager;

namespace {

void Show(engine::GameObject* go, bool visible) {
  if (go != nullptr && go->activeSelf() != visible) go->SetActive(visible);
}

void PlaySound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// A missing rect measures zero, so the size sums below need no checks of their own.
float Height(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->rect().height : 0.0f; }
float Width(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->rect().width : 0.0f; }

// The reference is emptied along with the object, so a second call finds nothing to destroy.
void DestroyTree(engine::Ref<engine::GameObject>& go) {
  if (engine::GameObject* object = go.get()) engine::Destroy(object);
  go = {};
}

// A copy of a view kept inactive in the bundle, made the first child of `parent`.
engine::GameObject* Place(const engine::Ref<engine::GameObject>& view, engine::ui::RectTransform* parent) {
  // Returns null when the view or the parent is missing, and the section then goes without that
  // piece.
  if (!view || parent == nullptr) return nullptr;
  engine::GameObject* made = engine::Instantiate(*view.get(), parent->gameObject());
  if (made == nullptr) return nullptr;
  made->transform()->SetAsFirstSibling();
  made->SetActive(true);
  return made;
}

}  // namespace

// One set of hooks shared by all sections, created on first use; each hook may be empty, so
// callers test it before the call.
UIPOMSection::Hooks& UIPOMSection::hooks() {
  static Hooks h;
  return h;
}

void UIPOMSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("headerTransform", headerTransform);
  v.Field("contentTransform", contentTransform);
  v.Field("prizeContainerTransform", prizeContainerTransform);
  v.Field("childContainerTransform", childContainerTransform);
  v.Field("divider1", divider1);
  v.Field("divider2", divider2);
  v.Field("pomItemTemplate", pomItemTemplate);
  v.Field("redeemText", redeemText);
  v.Field("tfCongratulations", tfCongratulations);
  v.Field("tfAllCollected", tfAllCollected);
  v.Field("redeemGO", redeemGO);
  v.Field("ownedFlagObj", ownedFlagObj);
  v.Field("ContentAnimator", ContentAnimator);
}

const engine::MessageTable& UIPOMSection::Messages() const {
  static const engine::MessageTable table(
      UIScrollableArea::Messages(),
      {engine::Message("Signal_OnRedeemButtonClick", &UIPOMSection::Signal_OnRedeemButtonClick)});
  return table;
}

// Looked up on each call and null when the section is not below a shop page, so callers check the
// result. The search includes inactive parents.
UIShopScrollerPage* UIPOMSection::ShopPage() const { return GetComponentInParent<UIShopScrollerPage>(true); }

// Sets the rect and the layout element alike, so that a layout reading either one gets the same
// height. The width is kept.
void UIPOMSection::SetOwnHeight(float height) {
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
    rect->SetSizeDelta({rect->sizeDelta().x, height});
  if (auto* layout = GetComponent<engine::ui::LayoutElement>()) layout->SetPreferredHeight(height);
}

// More than a query: it also stores the item count and the container that OnCreate and
// OnInstantiate read later.
bool UIPOMSection::ShouldExist() {
  sectionIsVisible = false;
  const ReroraPom* pom = ReroraPom::Instance();
  engine::GameObject* bundle = ReroraShopPomSingleDisplayManager::pomGo.get();
  if (pom == nullptr || !pom->ExistsActivePromo() || bundle == nullptr) return false;
  numberOfPromo = pom->GetNumAvailablePromoItems();
  pomBundleDataTemplate = bundle->GetComponent<POMBundleContainer>();
  const POMBundleContainer* container = pomBundleDataTemplate.get();
  // A negative count becomes zero before the cast, which would otherwise turn it into a huge
  // unsigned number.
  const auto count = static_cast<size_t>(std::max(numberOfPromo, 0));
  // Contents and styles are matched to items by position, so both lists must be exactly as long as
  // the promotion: three items need three of each. OnInstantiate indexes them without a further
  // check.
  sectionIsVisible = numberOfPromo > 0 && container != nullptr && container->itemsCotent.size() == count &&
                     container->itemsUIData.size() == count && container->prize && container->header;
  if (!sectionIsVisible && container != nullptr)
    engine::Debug::LogWarning("[UIPOMSection] the POM bundle does not match its " + std::to_string(numberOfPromo) +
                              " items: no section");
  return sectionIsVisible;
}

void UIPOMSection::OnCreate(const std::any& /*data*/, UIRuvivaScroller* /*scroller*/, const std::string& /*extra*/) {
  allPOMItems.clear();
  spacing = {10, 10};
  const auto* card = pomItemTemplate ? dynamic_cast<engine::ui::RectTransform*>(pomItemTemplate->transform()) : nullptr;
  const float cardWidth = Width(card);
  // Three cards keep the template's width, and any other number gets cards half as wide again. A
  // template 200 wide gives 200 or 300.
  elementSize = {numberOfPromo == 3 ? cardWidth : cardWidth * 1.5f, Height(card)};
  ReroraPom* pom = ReroraPom::Instance();
  const bool owned = pom != nullptr && pom->HasBeenUnlocked();
  float height = Height(headerTransform.get()) - 24.0f;
  // Once the prize is unlocked the section shrinks to its header, so the content's height is left
  // out. OnInstantiate flattens the content in the same case.
  if (!owned) height += Height(contentTransform.get());
  // A section that is not to be seen collapses to no height.
  SetOwnHeight(sectionIsVisible ? height : 0.0f);
  if (const POMBundleContainer* container = pomBundleDataTemplate.get()) {
    if (divider1) divider1->SetColor(container->divider1Color);
    if (divider2) divider2->SetColor(container->divider2Color);
  }
  // A token of zero means not subscribed, so calling OnCreate again does not add a second
  // subscription. This happens for an invisible section too.
  if (deactivatedToken_ == 0 && pom != nullptr) {
    engine::Ref<UIPOMSection> self(this);
    // The callback holds a reference that can be tested instead of a bare this, so an event after
    // the section is gone does nothing.
    deactivatedToken_ = pom->OnPomDeactivated.Subscribe([self] {
      if (UIPOMSection* section = self.get()) section->OnPromoDeactivated();
    });
  }
}

// Builds one piece per phase and returns true when done. With three items, phases 0 to 2 make the
// cards, 3 the header, and 4 the prize and the redeem state.
bool UIPOMSection::OnInstantiate(int32_t phase) {
  if (!sectionIsVisible) return true;
  const ReroraPom* pom = ReroraPom::Instance();
  const POMBundleContainer* container = pomBundleDataTemplate.get();
  if (phase < numberOfPromo) {
    const Vel_Pom::PomPromoItem* item = pom != nullptr ? pom->GetPromoItem(phase) : nullptr;
    engine::GameObject* parent = childContainerTransform ? childContainerTransform->gameObject() : nullptr;
    engine::GameObject* made = pomItemTemplate && item != nullptr && container != nullptr
                                   ? engine::Instantiate(*pomItemTemplate.get(), parent)
                                   : nullptr;
    UIPOMItem* card = made != nullptr ? made->GetComponent<UIPOMItem>() : nullptr;
    // A card that cannot be made is skipped, and the following phases go on with the rest.
    if (card == nullptr) return false;
    made->SetName("ShopPOMItem" + std::to_string(phase + 1));
    made->transform()->SetAsLastSibling();
    made->SetActive(true);
    // Added together with the subscription token below, so the same index finds a card and its
    // token in OnDestroy.
    allPOMItems.emplace_back(card);
    engine::Ref<UIPOMSection> self(this);
    itemTokens_.push_back(card->OnAnimationEnded.Subscribe([self](UIPOMItem* sender) {
      if (UIPOMSection* section = self.get()) section->PomItemInstance_OnAnimationEnded(sender);
    }));
    const auto at = static_cast<size_t>(phase);
    // The index is in range because ShouldExist compared both list lengths with the item count.
    // The card copies the style that it gets here by pointer.
    card->Setup(*item, &container->itemsUIData[at], container->itemsCotent[at].get(),
                ReroraShopPomSingleDisplayManager::DisplayComponent.get());
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(made->transform())) {
      rect->SetSizeDelta(elementSize);
      const bool three = numberOfPromo == 3;
      // Cards are placed around the centre. Three cards 200 wide with a spacing of 10 step by 210
      // and land at -210, 0 and 210. Two cards 300 wide step by 155, and the factor 2 puts them at
      // -155 and 155, so their centres are 310 apart.
      const float k = three ? 1.0f : 2.0f;
      const float step = std::trunc(three ? elementSize.x + spacing.x : (elementSize.x + spacing.x) / 2.0f);
      rect->SetAnchoredPosition({(k * static_cast<float>(phase) - 1.0f) * step, rect->anchoredPosition().y});
    }
    card->OnResize();
    return false;
  }
  if (phase == numberOfPromo) {
    if (container != nullptr) headerBackground = Place(container->header, headerTransform.get());
    return false;
  }
  // An unlocked prize leaves nothing to advertise, so the content area is flattened instead of
  // receiving the prize view.
  if (pom != nullptr && pom->HasBeenUnlocked()) {
    if (contentTransform) contentTransform->SetSizeDelta({Width(prizeContainerTransform.get()), 0.0f});
  } else if (container != nullptr) {
    contentBackground = Place(container->prize, prizeContainerTransform.get());
  }
  // Passing false shows a prize that is already claimable in its waiting state, without replaying
  // the unlock and its sounds.
  SetupRedeemButton(false);
  return true;
}

// Puts the section into one of three states: cards while the player is still collecting, the
// redeem button once the prize is earned, and the owned flag after it was unlocked.
// completeAnimation matters in the second state alone, where it chooses between the unlock
// animation and the waiting one.
void UIPOMSection::SetupRedeemButton(bool completeAnimation) {
  const ReroraPom* pom = ReroraPom::Instance();
  const bool unlocked = pom != nullptr && pom->HasBeenUnlocked();
  const bool eligible = pom != nullptr && pom->IsElegibleForFinalPrize();
  if (childContainerTransform) Show(childContainerTransform->gameObject(), !eligible && !unlocked);
  Show(redeemGO.get(), eligible && !unlocked);
  Show(ownedFlagObj.get(), unlocked);
  if (redeemText) redeemText->SetText(LocalizationManager::Localized("pom_claim_prize"));
  if (tfCongratulations) tfCongratulations->SetText(LocalizationManager::Localized("acquisition_title"));
  if (tfAllCollected) tfAllCollected->SetText(LocalizationManager::Localized("pom_all_purchases"));
  if (engine::Animator* animator = ContentAnimator.get()) {
    if (unlocked || !eligible) {
      animator->Play("Idle");
    } else if (completeAnimation) {
      animator->Play("UnlockPrize");
      PlaySound("menu_career_circle_light_level");
      PlaySound("menu_bag_unlock");
      PlaySound("menu_career_crowd");
      StartRoutine(PlayLater("menu_stickers_animation", kUnlockSoundDelay));
    } else {
      animator->Play("WaitRedeem");
    }
  }
  // An owned prize has no deadline left to show.
  if (unlocked && countDown && countDown->gameObject()->activeSelf()) countDown->gameObject()->SetActive(false);
}

// The coroutine keeps the bare pointer across the wait, so the name has to outlive it, as a string
// literal does.
engine::Routine UIPOMSection::PlayLater(const char* sound, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  PlaySound(sound);
}

bool UIPOMSection::OnShow(int32_t phase) {
  if (!sectionIsVisible) return true;
  // The badge is told once per showing, on the first phase.
  if (phase == 0)
    if (UIPromoSmallBadgeStateManager* badge = UIPromoSmallBadgeStateManager::Instance()) badge->OnShopEnter();
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(true);
  engine::GameObject* header = headerBackground.get();
  // The timer sits inside the header, which OnInstantiate places, so it is searched for here and
  // then kept.
  if (!countDown && header != nullptr) countDown = header->GetComponentInChildren<CountdownShower>(true);
  const ReroraPom* pom = ReroraPom::Instance();
  const auto promo = pom != nullptr ? pom->activePromo() : nullptr;
  // Stays zero when there is no promotion manager or no active promotion, which hides the timer
  // below.
  double remaining = 0;
  if (const Quillon::PromoSystem::PromoManager* promotions = Quillon::PromoSystem::PromoManager::Instance();
      promotions != nullptr && promo)
    remaining = promotions->GetActiveOfferRemainingTime(promo->promoId).TotalSeconds();
  if (CountdownShower* timer = countDown.get()) {
    if (remaining > 0) {
      timer->gameObject()->SetActive(true);
      timer->SetRemainigTime(static_cast<float>(remaining), {});
    } else {
      timer->gameObject()->SetActive(false);
    }
  }
  // Has to follow the timer block, which may just have switched the countdown on; an unlocked
  // prize hides it again, along with the header's description.
  if (pom != nullptr && pom->HasBeenUnlocked()) {
    if (header != nullptr)
      if (engine::Transform* description = header->transform()->Find("tfDescription"))
        description->gameObject()->SetActive(false);
    if (countDown) countDown->gameObject()->SetActive(false);
  }
  return true;
}

// Switches off just the canvas; the built objects stay, and OnShow turns the canvas back on.
void UIPOMSection::OnHide() {
  if (!sectionIsVisible) return;
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
}

// Updates prices and leaves the owned counts alone, since those change through the counting after
// a purchase.
void UIPOMSection::OnRefreshData(const std::any& /*data*/) {
  for (const engine::Ref<UIPOMItem>& card : allPOMItems)
    if (card) card->RefreshPrice();
}

// Does not touch the cards yet. They start counting in OnAcquisitionShown, which is handed over as
// a callback, and a shop page that is not active skips all of this.
void UIPOMSection::OnPurchaseFinished() {
  UIShopScrollerPage* shop = ShopPage();
  if (!sectionIsVisible || shop == nullptr || !shop->gameObject()->activeInHierarchy()) return;
  engine::Ref<UIPOMSection> self(this);
  UIRoot::AddAcquisitionCustomCallback([self] {
    if (UIPOMSection* section = self.get()) section->OnAcquisitionShown();
  });
  // Sent from the parent so that it reaches the neighbouring sections as well; having no receiver
  // is allowed.
  if (engine::Transform* parent = transform()->parent())
    parent->gameObject()->BroadcastMessage("RefreshBagsQuantitiesBadges", {}, engine::SendMessageOptions::DontRequireReceiver);
  if (hooks().refreshFooterShopButton) hooks().refreshFooterShopButton();
}

void UIPOMSection::OnAcquisitionShown() {
  if (!sectionIsVisible) return;
  if (UIShopScrollerPage* shop = ShopPage()) {
    // Automatic bag opening and shop input are held back while the cards count.
    // PomItemInstance_OnAnimationEnded turns both on again.
    shop->SetOpenBagAutomatically(false);
    shop->SetShopInteraction(false);
  }
  // A card may answer at once; the copy keeps the walk safe.
  const std::vector<engine::Ref<UIPOMItem>> cards = allPOMItems;
  // Only a live card reports its animation's end: the shop's input waits for no other.
  itemsToWaitFor = static_cast<int32_t>(
      std::count_if(cards.begin(), cards.end(), [](const engine::Ref<UIPOMItem>& card) { return card.get() != nullptr; }));
  // With no live card nobody would answer, so the closing steps are run directly to unlock the
  // shop.
  if (itemsToWaitFor == 0) {
    PomItemInstance_OnAnimationEnded(nullptr);
    return;
  }
  // The number to wait for is set before this walk, because a card with nothing to count answers
  // inside RefreshData.
  for (const engine::Ref<UIPOMItem>& card : cards)
    if (card) card->RefreshData(true);
}

void UIPOMSection::PomItemInstance_OnAnimationEnded(UIPOMItem* /*item*/) {
  // Reads the old value before lowering it. With three cards the answers see 3, 2 and 1, and the
  // last one goes on; the direct call for no cards sees 0 and goes on too.
  const int32_t before = itemsToWaitFor--;
  if (before > 1) return;
  // After the direct call the counter stands at -1, so it is put back to zero.
  itemsToWaitFor = 0;
  UIShopScrollerPage* shop = ShopPage();
  if (shop != nullptr) shop->SetShopInteraction(true);
  // The purchase may have completed the set, so the state is evaluated again, this time with the
  // unlock animation.
  SetupRedeemButton(true);
  if (shop != nullptr) shop->RefreshItems();
  UIOpenBagPage::desiredShopSectionOnBack = kSectionName;
  // Comes last, after the section to return to has been stored and the items have been refreshed.
  if (shop != nullptr) shop->SetOpenBagAutomatically(true);
}

// Opens the promotion's reward page filled with its reward table. If the promotion names no page,
// or the page lacks the reward component, a warning is logged and the shop stays open.
void UIPOMSection::Signal_OnRedeemButtonClick() {
  const ReroraPom* pom = ReroraPom::Instance();
  const auto promo = pom != nullptr ? pom->activePromo() : nullptr;
  if (!promo) return;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr && promo->rewardPage ? pages->GetPage(*promo->rewardPage) : nullptr;
  auto* reward = page != nullptr ? page->GetComponent<UICustomRewardPage>() : nullptr;
  if (reward == nullptr) {
    engine::Debug::LogWarning("[UIPOMSection] no reward page '" + promo->rewardPage.value_or("") + "' for " +
                              promo->promoId);
    return;
  }
  reward->pomId = promo->promoId;
  reward->ParseData(promo->rewardTable.value_or(""));
  // rewardPage certainly holds a value here, since reward could not have been found without it.
  if (UIShopScrollerPage* shop = ShopPage()) shop->GoToPageFromSection(*promo->rewardPage);
  reward->fromPOM = true;
  PlaySound("click");
}

// The cards stay on screen but are marked as ended, which blocks their buy presses, and the timer
// is set to zero.
void UIPOMSection::OnPromoDeactivated() {
  if (CountdownShower* timer = countDown.get()) timer->SetRemainigTime(0, {});
  for (const engine::Ref<UIPOMItem>& card : allPOMItems)
    if (card) card->OnDeactivate();
}

void UIPOMSection::OnDestroy() {
  // Cards, header and prize are built for a visible section alone, so there is nothing of them to
  // undo otherwise.
  if (sectionIsVisible) {
    UIRoot::AddAcquisitionCustomCallback({});
    for (size_t i = 0; i < allPOMItems.size(); ++i) {
      UIPOMItem* card = allPOMItems[i].get();
      if (card == nullptr) continue;
      // Unsubscribed before the card is destroyed, so that no late answer reaches a section that
      // is being torn down.
      if (i < itemTokens_.size()) card->OnAnimationEnded.Unsubscribe(itemTokens_[i]);
      engine::Destroy(card->gameObject());
    }
    allPOMItems.clear();
    itemTokens_.clear();
    // The section may go away while cards are still counting, and nobody else would then answer to
    // unlock the shop's input.
    if (UIShopScrollerPage* shop = ShopPage()) shop->SetShopInteraction(true);
    DestroyTree(headerBackground);
    DestroyTree(contentBackground);
  }
  // Outside the visibility check because OnCreate subscribes whether or not the section is
  // visible. Resetting the token lets a later OnCreate subscribe again.
  if (deactivatedToken_ != 0) {
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPomDeactivated.Unsubscribe(deactivatedToken_);
    deactivatedToken_ = 0;
  }
}
