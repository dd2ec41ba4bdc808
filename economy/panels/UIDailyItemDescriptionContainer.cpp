/*
 * Shows one product on a card that holds a separate view for each kind, then reveals or counts up
 * what a purchase gave. SetupById caches the product, picks the kind and switches the views, then
 * hands over to UpdateAndAnimate, which sends the item to the handler for that kind. After a
 * purchase, SetBought(true) has to come before UpdateAndAnimate with animate set, because most
 * handlers animate only a bought card. A random card takes a longer path: its reveal runs to a
 * peak, where OnRevealAnimationPeak sets the card up again as the product received and then locks
 * it. The flags animating, switched and alreadyAnimated keep repeated updates from disturbing a
 * reveal or playing it twice.
 */
#include "economy/panels/UIDailyItemDescriptionContainer.h"

#include "config/ConfigurationManager.h"
#include "config/records/BallJsonData.h"
#include "config/records/SkillData.h"
#include "core/TextPlaceholders.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UISkillItem.h"
#include "economy/dailydeals/UIDailyItemBag.h"
#include "economy/dailydeals/UIDailyItemBall.h"
#include "economy/dailydeals/UIDailyItemCurrencies.h"
#include "economy/dailydeals/UIDailyItemCustomization.h"
#include "economy/dailydeals/UIDailyItemRandom.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIElement.h"

#include "engine/Messages.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(UIDailyItemDescriptionContainer, engine::MonoBehaviour);

namespace {

using Quillon::Core::ReplacedFirst;

using Type = UIDailyItemDescriptionContainer::card_type;

// Null means that the product is no placeholder, or that the configuration is not there yet;
// SetupById and IsRandomCard treat both the same way.
std::shared_ptr<FakeProductData> PlaceholderOf(int32_t productId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetProductPlaceholderInfo(productId) : nullptr;
}

// Accepts either kind of id: the skill's own is tried first, then the id of a quantity of that
// skill. The result may still be null.
Rerora::Skill* FindSkill(int32_t productId) {
  Rerora::Skill* stat = Rerora::SkillsManager::Instance().GetSkill(productId);
  return stat != nullptr ? stat : Rerora::SkillsManager::Instance().GetSkillByQuantityId(productId);
}

void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Size of the card's rect after its own local scale, so a width of 200 at scale 0.5 counts as 100.
// Scales of parent objects are not included, and a missing card or rect gives a default vector.
engine::Vector2 SizeOf(engine::Component* card) {
  if (card == nullptr) return {};
  const auto* rect = card->gameObject()->GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return {};
  const engine::Vector3 scale = rect->localScale();
  return {rect->rect().width * scale.x, rect->rect().height * scale.y};
}

}  // namespace

void UIDailyItemDescriptionContainer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ballCard", ballCard);
  v.Field("skillCard", skillCard);
  v.Field("randomItemCard", randomItemCard);
  v.Field("customizeItemCard", customizeItemCard);
  v.Field("currencyItemCard", currencyItemCard);
  v.Field("bagItemCard", bagItemCard);
  v.Field("cardCountGO", cardCountGO);
  v.Field("tfCardCount", tfCardCount);
  v.Field("anim", anim);
  v.Field("revealPeakSeconds", revealPeakSeconds);
}

const engine::MessageTable& UIDailyItemDescriptionContainer::Messages() const {
  // Built once, on the first call, and chained to the base class's table. The reveal clip reaches
  // the method through this string, so renaming one without the other breaks the reveal.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnRevealAnimationPeak", &UIDailyItemDescriptionContainer::OnRevealAnimationPeak)});
  return table;
}

// False tells HandleRandomItem that no clip will call the peak, so it must start its own timer.
// Whatever is playing is stopped first, but only once the wanted clip is known to exist.
bool UIDailyItemDescriptionContainer::PlayClip(const char* clip) {
  engine::Animation* animation = anim.get();
  if (animation == nullptr || animation->GetState(clip) == nullptr) return false;
  animation->Stop();
  return animation->Play(clip);
}

// The panel is optional: each use of this reference tests it first. Without it the card shows no
// found line, starts no currency collection and never waits for a confirmation.
void UIDailyItemDescriptionContainer::SetDescriptionPanelRef(UIDailyDealDescriptionPanel* panel) {
  descriptionPanelRef_ = engine::Ref<UIDailyDealDescriptionPanel>(panel);
}

// Views that were not assigned are skipped, and card_type::none hides all the others.
void UIDailyItemDescriptionContainer::ShowOnly(card_type type) {
  auto show = [type](engine::Component* card, card_type of) {
    if (card != nullptr) card->gameObject()->SetActive(type == of);
  };
  show(ballCard.get(), Type::ball);
  show(skillCard.get(), Type::skill);
  show(randomItemCard.get(), Type::randomItem);
  show(customizeItemCard.get(), Type::customizationItem);
  show(currencyItemCard.get(), Type::currency);
  show(bagItemCard.get(), Type::bag);
}

bool UIDailyItemDescriptionContainer::SetupById(int32_t productId, const DailyDeals::OfferItemData& item) {
  // The set-up made at a reveal's peak must not restart the idle clip, as that would cut off the
  // reveal still playing. HandleRandomItem raises the flag and the set-up below lowers it again.
  if (!isSetupAfterAnim) PlayClip("DailyItemRandom@Idle");
  // True here means that the card is fine as it is, not that it was redrawn.
  if (switched || animating) return true;
  // At a reveal's peak the item passed in is cachedOfferItemData itself, so the assignment below
  // may be a self-assignment.
  cachedProductId = productId;
  cachedOfferItemData = item;
  isSetupAfterAnim = false;
  // The first match wins. The kind is worked out anew on each set-up, which is how a random card
  // turns into a ball or skill card once its received id is passed in. An id that matches nothing
  // fails only on a card that has no kind yet; otherwise the earlier kind stays.
  if (PlayerData::ProductIsCustomizationItem(productId)) {
    currentType = Type::customizationItem;
  } else if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) {
    currentType = Type::ball;
  } else if (PlayerData::ProductIsSkill(productId) || PlayerData::ProductIsSkillQuantity(productId)) {
    currentType = Type::skill;
  } else if (PlaceholderOf(productId)) {
    currentType = Type::randomItem;
  } else if (PlayerData::ProductIsSoftCurrency(productId) || PlayerData::ProductIsHardCurrency(productId)) {
    currentType = Type::currency;
  } else if (PlayerData::ProductIsBag(productId)) {
    currentType = Type::bag;
  } else if (currentType == Type::none) {
    engine::Debug::LogWarning("No type defined for id:" + std::to_string(productId));
    return false;
  }
  ShowOnly(currentType);
  if (currentType == Type::ball || currentType == Type::skill) {
    // A quantity of 5 shows "x5"; a quantity of 1 hides the counter, as does every kind other than
    // ball and skill.
    const bool shown = item.productQuantity > 1;
    if (cardCountGO) cardCountGO->SetActive(shown);
    if (shown && tfCardCount) tfCardCount->SetText("x" + std::to_string(item.productQuantity));
  } else if (cardCountGO) {
    cardCountGO->SetActive(false);
  }
  return UpdateAndAnimate(productId, item, false);
}

// The productId is what to show, while item stays the offer as it was listed. For a random offer
// 900 that gave ball 12, the call carries 12 with an item whose productId is 900; both are cached
// so that the peak can name the two.
bool UIDailyItemDescriptionContainer::UpdateAndAnimate(int32_t productId, const DailyDeals::OfferItemData& item,
                                                       bool animate) {
  if (switched || animating) return true;
  cachedProductId = productId;
  cachedOfferItemData = item;
  // The views draw the product shown, which after a reveal is the one received.
  DailyDeals::OfferItemData shown = item;
  shown.productId = productId;
  switch (currentType) {
    case Type::ball: return HandleBall(shown, animate);
    case Type::skill: return HandleSkill(shown, animate);
    // The random view gets the untouched item, because it has to draw the placeholder offered and
    // not give away the product received.
    case Type::randomItem: return HandleRandomItem(item, animate);
    case Type::customizationItem: return HandleCustomizationItem(shown, animate);
    case Type::currency: return HandleCurrencyItem(shown, animate);
    case Type::bag: return HandleBagItem(shown);
    case Type::none: break;
  }
  return false;
}

// The cards arrive (and the deals are re-read) before the purchase is
// confirmed: redrawn then, a card would show its new count before counting
// up to it. It keeps the count it showed until the confirmation counts it up.
bool UIDailyItemDescriptionContainer::AwaitsConfirmation() const {
  return descriptionPanelRef_ && descriptionPanelRef_->purchaseWaiting;
}

bool UIDailyItemDescriptionContainer::HandleBall(const DailyDeals::OfferItemData& item, bool animate) {
  if (!ballCard) return false;
  BallObj* ball = UIDailyItemBall::FindBall(item.productId);
  if (ball == nullptr || !ball->BallData) return false;
  // Kept for GetCustomTitle, which uses the lower-case tag as a localization key.
  ballName = ball->BallData->TagToLower();
  // Runs once per purchase, since SetBought(true) re-arms alreadyAnimated. A later call goes to
  // the branch below, which leaves the card alone while it is still counting up.
  if (bought && animate && !alreadyAnimated) {
    alreadyAnimated = true;
    // The card still shows the count before the purchase: it counts up to the ball's cards now.
    if (ballCard->gameObject()->activeInHierarchy()) ballCard->AnimateExpFromCurrentToActual();
    Sound("dd_light_small");
    PlayClip("DailyItemEquipment@Reveal");
  } else if (!ballCard->IsUpgrading() && !AwaitsConfirmation()) {
    ballCard->Setup(ball, false, false);
  }
  mySize = SizeOf(ballCard.get());
  return true;
}

bool UIDailyItemDescriptionContainer::HandleSkill(const DailyDeals::OfferItemData& item, bool animate) {
  if (!skillCard) return false;
  const Rerora::Skill* stat = FindSkill(item.productId);
  if (stat == nullptr) return false;
  if (bought && animate && !alreadyAnimated) {
    alreadyAnimated = true;
    // Unlike the ball card, the sound belongs to the count-up here and is left out when the count
    // cannot start. The reveal clip plays either way.
    if (skillCard->gameObject()->activeInHierarchy() && !skillCard->IsAnimating()) {
      Sound("dd_light_small");
      skillCard->AnimateExpFromPrevToCurrent();
    }
    PlayClip("DailyItemEquipment@Reveal");
  } else if (!skillCard->IsAnimating() && !AwaitsConfirmation()) {
    skillCard->Setup(UISkillItem::UISkillItemData{false, stat->Skilltype}, false);
  }
  mySize = SizeOf(skillCard.get());
  return true;
}

bool UIDailyItemDescriptionContainer::HandleCustomizationItem(const DailyDeals::OfferItemData& item, bool animate) {
  if (!customizeItemCard) return false;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  // A product not found in the catalogue is left undrawn, yet the method still returns true, so
  // the card is not rejected. OnManagedContentBundleLoaded tries again when a bundle arrives.
  const bool known = catalogue != nullptr && catalogue->GetCustomizationItem(item.productId) != nullptr;
  if (bought && animate && !alreadyAnimated) {
    alreadyAnimated = true;
    Sound("dd_light_small");
    PlayClip("DailyItemEquipment@Reveal");
    customizeItemCard->OnSetup(item);
  } else if (known) {
    customizeItemCard->OnSetup(item);
  }
  mySize = SizeOf(customizeItemCard.get());
  return true;
}

bool UIDailyItemDescriptionContainer::HandleRandomItem(const DailyDeals::OfferItemData& item, bool animate) {
  if (!randomItemCard) return false;
  if (animate && !alreadyAnimated) {
    // From here until the peak, SetupById and UpdateAndAnimate return early, so the received id
    // cached just before stays in place for the reveal.
    animating = true;
    alreadyAnimated = true;
    isSetupAfterAnim = true;
    Sound("dd_light");
    // The clip's peak reveals the product; a card without the clip reveals it after a set time.
    if (!PlayClip("DailyItemRandom@Reveal")) StartRoutine(RevealAfter(revealPeakSeconds));
  } else {
    randomItemCard->OnSetup(item);
  }
  mySize = SizeOf(randomItemCard.get());
  return true;
}

bool UIDailyItemDescriptionContainer::HandleCurrencyItem(const DailyDeals::OfferItemData& item, bool animate) {
  if (!currencyItemCard) return false;
  if (bought && animate && !alreadyAnimated) {
    alreadyAnimated = true;
    Sound("menu_button_collect");
    // The panel takes over from here: it runs the collection from this card's position and then
    // closes.
    if (descriptionPanelRef_) descriptionPanelRef_->CollectThenClose(currencyItemCard.get());
  } else {
    currencyItemCard->OnSetup(item);
  }
  mySize = SizeOf(currencyItemCard.get());
  return true;
}

bool UIDailyItemDescriptionContainer::HandleBagItem(const DailyDeals::OfferItemData& item) {
  if (!bagItemCard) return false;
  bagItemCard->OnSetup(item);
  mySize = SizeOf(bagItemCard.get());
  return true;
}

engine::Routine UIDailyItemDescriptionContainer::RevealAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  OnRevealAnimationPeak();
}

std::string UIDailyItemDescriptionContainer::FoundLine(const FakeProductData& placeholder, int32_t receivedId) {
  const std::string found = LocalizationManager::Localized("you_have_found");
  switch (placeholder.type) {
    case FakeProductData::FakeProductType::ball: {
      const BallObj* ball = UIDailyItemBall::FindBall(receivedId);
      const std::string name = ball != nullptr && ball->BallData ? ball->BallData->BallName() : "";
      // The inner call puts the found_ball text in the first "$"; the outer one puts the ball's
      // name in the first "$" left in the result, which may be one that came with the inserted
      // text. An unknown ball gives an empty name.
      return ReplacedFirst(ReplacedFirst(found, "$", LocalizationManager::Localized("found_ball")), "$", name);
    }
    case FakeProductData::FakeProductType::skill: {
      const Rerora::Skill* stat = FindSkill(receivedId);
      return ReplacedFirst(found, "$", stat != nullptr && stat->data ? LocalizationManager::Localized(stat->data->SkillTitle()) : "");
    }
    case FakeProductData::FakeProductType::item:
      break;
  }
  return {};
}

void UIDailyItemDescriptionContainer::OnRevealAnimationPeak() {
  // Cleared first, because SetupById returns early while it is set.
  animating = false;
  // The line names what the offered placeholder turned out to be.
  const std::shared_ptr<FakeProductData> offered = PlaceholderOf(cachedOfferItemData.productId);
  // Has to run before SetupById, which moves currentType away from randomItem.
  if (currentType == Type::randomItem && offered && descriptionPanelRef_)
    descriptionPanelRef_->SetDescription(FoundLine(*offered, cachedProductId));
  // From now on the card shows what was received and later updates leave it.
  SetupById(cachedProductId, cachedOfferItemData);
  // Set last: raised any earlier, it would make the SetupById call above return before changing
  // the card.
  switched = true;
}

// The out parameter may be null, and it is left untouched when the result is false.
bool UIDailyItemDescriptionContainer::IsRandomCard(FakeProductData* placeholder) const {
  // Once a reveal has begun the card shows the product received, no longer a placeholder.
  const std::shared_ptr<FakeProductData> shown = PlaceholderOf(cachedProductId);
  if (!shown) return false;
  if (placeholder != nullptr) *placeholder = *shown;
  return true;
}

std::string UIDailyItemDescriptionContainer::GetCustomTitle() const {
  if (currentType != Type::ball || ballName.empty()) return {};
  return ReplacedFirst(LocalizationManager::Localized("daily_offer_ball_title"), "$", LocalizationManager::Localized(ballName));
}

void UIDailyItemDescriptionContainer::SetBought(bool value) {
  bought = value;
  // Clearing the mark lets the next animated update play. Passing false leaves the mark as it was.
  if (value) alreadyAnimated = false;
}

// The manager is handed this object's pointer, so OnDestroy has to take it back.
void UIDailyItemDescriptionContainer::Awake() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->AddListener(this);
}

void UIDailyItemDescriptionContainer::OnDestroy() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
}

void UIDailyItemDescriptionContainer::OnManagedContentBundleLoaded(
    const std::string& /*bundleName*/, const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  // Any bundle triggers this, as its name and assets are not looked at. A card not set up yet has
  // no kind and is passed over.
  if (currentType == Type::ball || currentType == Type::customizationItem) SetupById(cachedProductId, cachedOfferItemData);
}
