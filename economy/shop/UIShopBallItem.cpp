/*
 * Draws a ball's shop card, for a deal or for a plain ball, and counts gained cards up on it one
 * at a time. SetupDeal and Setup store the ball and hand it to Fill, which writes texts, bar, icon
 * and status. UpdateDeal first draws the previous count, then starts CountCards to reach the new
 * one. shownCards_ holds the count on display, so a later animation can carry on from it. The
 * sold-out look comes from UpdateBuyableGfx, either at once or, through a flag, when the count
 * ends.
 */
#include "economy/shop/UIShopBallItem.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigurationManager.h"
#include "core/StringUtils.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIShopBallItem, engine::MonoBehaviour);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void Outline(engine::ui::Text* text, engine::Color colour) {
  if (text == nullptr) return;
  if (auto* outline = text->GetComponent<engine::ui::Outline>()) outline->effectColor = colour;
}

// The legacy clip on a label's parent, restarted.
engine::Animation* ParentClip(engine::Component* of) {
  engine::Transform* parent = of != nullptr ? of->transform()->parent() : nullptr;
  return parent != nullptr ? parent->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

void Restart(engine::Animation* clip) {
  if (clip == nullptr) return;
  // Stopped first so that a clip still running from the last card starts over.
  clip->Stop();
  clip->Play();
}

std::string Upper(std::string text) {
  // The character is taken as unsigned char because std::toupper is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void UIShopBallItem::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("tfProductName", tfProductName);
  v.Field("tfProductPrice", tfProductPrice);
  v.Field("tfNew", tfNew);
  v.Field("tfBallExp", tfBallExp);
  v.Field("tfLevel", tfLevel);
  v.Field("tfSoldOut", tfSoldOut);
  v.Field("equippedText", equippedText);
  v.Field("productCurrencyIcon", productCurrencyIcon);
  v.Field("ballBackgroundIcon", ballBackgroundIcon);
  v.Field("ballIcon", ballIcon);
  v.Field("barExpIcon", barExpIcon);
  v.Field("expCircle", expCircle);
  v.Field("soldOutPanel", soldOutPanel);
  v.Field("equippedGO", equippedGO);
  v.Field("statusGO", statusGO);
  v.Field("starParticle", starParticle);
  v.Field("oldGFXExtraGO", oldGFXExtraGO);
  v.Field("newGFXExtraGO", newGFXExtraGO);
  v.Field("animator", animator);
  v.Field("isPromoDailyDeal", isPromoDailyDeal);
  v.Field("ballBGs", ballBGs);
}

const engine::MessageTable& UIShopBallItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBuyRelease", &UIShopBallItem::Signal_OnBuyRelease)});
  return table;
}

engine::ui::CanvasGroup* UIShopBallItem::Group() { return GetComponent<engine::ui::CanvasGroup>(); }

bool UIShopBallItem::AtMaxLevel() const {
  const BallObj* shown = ball;
  return shown != nullptr && AtMaxLevel(*shown);
}

// Without catalogue data the maximum is unknown, and the ball counts as not at it.
bool UIShopBallItem::AtMaxLevel(const BallObj& shown) {
  return shown.BallData && shown.level >= shown.BallData->MaxLevel();
}

// Reads the fill back from the bar's x scale, which lets CountCards recolour the bar without
// moving it.
float UIShopBallItem::BarFill() const { return barExpIcon ? barExpIcon->transform()->localScale().x : 0.0f; }

void UIShopBallItem::SetBar(float fill, engine::Color colour) {
  if (barExpIcon) {
    // Clamped because a ball can hold more cards than the next level needs: 5 of 4 would give 1.25
    // and stretch the bar past its frame.
    barExpIcon->transform()->SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1.0f, 1.0f});
    barExpIcon->SetColor(colour);
  }
  if (expCircle) expCircle->SetColor(colour);
}

void UIShopBallItem::SetupDeal(int32_t idx, const ProductData& purchase, bool canBuy, int32_t price,
                               const std::string& currency, bool usePrevValue, bool applyBuyableGfx) {
  // Ends a running count first, or it would go on writing the old numbers over the new deal.
  StopAllRoutines();
  dealIdx = idx;
  isNewDeal = false;
  buyable = canBuy;
  BallsManager* balls = BallsManager::Get();
  int32_t id = 0;
  try {
    // The id text is tried as a ball number first. std::stoi throws for text without a leading
    // number or out of range, and productId is used then.
    id = std::stoi(purchase.id);
  } catch (const std::exception&) {
    id = purchase.productId;
  }
  const BallObj* shown = balls != nullptr ? balls->GetBall(id) : nullptr;
  ball = shown;
  Fill(shown, true, usePrevValue, applyBuyableGfx, price, currency);
}

void UIShopBallItem::Setup(const BallObj& shown, bool usePrevValue, bool applyBuyableGfx) {
  // Keeps a pointer and no copy, so the ball must outlive its use by this card.
  ball = &shown;
  Fill(&shown, false, usePrevValue, applyBuyableGfx, 0, {});
}

void UIShopBallItem::Fill(const BallObj* shown, bool forDeal, bool usePrevValue, bool applyBuyableGfx, int32_t price, const std::string& currency) {
  if (shown == nullptr || !shown->BallData) {
    // A deal naming no ball of the catalogue: nothing to show, nothing to buy.
    SetActive(statusGO, false);
    return;
  }
  if (tfProductName) tfProductName->SetText(LocalizationManager::Localized(shown->BallData->Tag));
  const UIData* ui = UIData::Get();
  const UIBallCategoryData look = ui != nullptr ? ui->GetBallCategoryData(shown->BallData->category) : UIBallCategoryData{};
  const auto category = static_cast<size_t>(shown->BallData->category);
  // Promo cards keep the price, currency icon and background they already have, as do cards filled
  // without a deal.
  if (forDeal && !isPromoDailyDeal) {
    if (tfProductPrice) tfProductPrice->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(price));
    if (productCurrencyIcon && ui != nullptr)
      productCurrencyIcon->SetSprite(currency == "coins" ? ui->softCurrencyBaseIcon : ui->hardCurrencyBaseIcon);
    // The category is used as an index, so one beyond the list leaves the background as it is.
    if (ballBackgroundIcon && category < ballBGs.size()) ballBackgroundIcon->SetSprite(ballBGs[category]);
  }
  UpdateIcon(shown);

  // With usePrevValue the card starts from the count before the purchase, which is what UpdateDeal
  // animates from.
  const int32_t q = shown->getQuantity(usePrevValue);
  shownCards_ = q;
  // A ball at level 0 asks with 1 and others with 0; the result is the divisor for both the text
  // and the bar.
  const int32_t need = shown->getQuantityForTheNextLevel(shown->level == 0 ? 1 : 0);
  if (shown->level == 0) {
    if (tfNew) {
      tfNew->gameObject()->SetActive(true);
      tfNew->SetText(Upper(LocalizationManager::Localized("label_new")));
      Outline(tfNew.get(), look.expOutlineColor);
    }
    SetActive(statusGO, false);
  } else {
    if (tfNew) tfNew->gameObject()->SetActive(false);
    SetActive(statusGO, true);
  }
  if (tfBallExp)
    tfBallExp->SetText(AtMaxLevel(*shown) ? LocalizationManager::Localized("stats_max")
                                    : std::to_string(std::max(0, q)) + "/" + std::to_string(need));
  if (tfLevel) {
    tfLevel->SetText(std::to_string(shown->level));
    if (!forDeal) Outline(tfLevel.get(), look.expOutlineColor);
  }
  // Three cards of four fill the bar to 0.75. When no cards are needed the division is skipped and
  // the bar is full.
  const float fill = need > 0 ? static_cast<float>(q) / static_cast<float>(need) : 1.0f;
  SetBar(fill, q >= need ? kFullBar : look.barsColor);
  // Stars are for categories above common and stay off while the sold-out panel is up.
  if (forDeal && !isPromoDailyDeal && starParticle)
    starParticle->SetActive(shown->BallData->category != BallJsonData::BallCategory::common &&
                            !(soldOutPanel && soldOutPanel->activeSelf()));
  if (equippedGO) {
    const BallsManager* balls = BallsManager::Get();
    equippedGO->SetActive(balls != nullptr && balls->IsCurrentBall(shown));
    if (equippedText) equippedText->SetText(LocalizationManager::Localized("ball_equipped"));
  }
  if (applyBuyableGfx) UpdateBuyableGfx(buyable);
  if (oldGFXExtraGO && newGFXExtraGO) {
    ConfigurationManager* config = ConfigurationManager::Instance();
    const bool newShop = config != nullptr && config->IsNewShopEnabled();
    newGFXExtraGO->SetActive(newShop);
    oldGFXExtraGO->SetActive(!newShop);
  }
}

// A ball at its maximum level is treated as sold out whatever the caller passes, with its bar
// full. Promo cards get that bar but no ribbon, as they return before it.
void UIShopBallItem::UpdateBuyableGfx(bool canBuy) {
  if (AtMaxLevel()) {
    SetBar(1.0f, kFullBar);
    canBuy = false;
  }
  if (isPromoDailyDeal) return;
  if (canBuy) {
    SetActive(soldOutPanel, false);
    return;
  }
  ShowRibbon("sold_out");
  SetActive(starParticle, false);
  if (engine::ui::CanvasGroup* group = Group()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

void UIShopBallItem::ShowRibbon(const char* key) {
  SetActive(soldOutPanel, true);
  if (soldOutPanel)
    if (auto* clip = soldOutPanel->GetComponent<engine::Animation>()) clip->Play();
  if (tfSoldOut) tfSoldOut->SetText(LocalizationManager::Localized(key));
}

void UIShopBallItem::UpdateDeal(int32_t idx, const ProductData& purchase, bool canBuy, int32_t price,
                                const std::string& currency) {
  // Saved before SetupDeal overwrites the member.
  const bool wasBuyable = buyable;
  // The sold-out look waits for the cards to be counted up.
  const bool soldOutAfter = wasBuyable && !canBuy;
  // Draws the card as it was: still buyable, with the previous count and without touching the
  // sold-out look.
  SetupDeal(idx, purchase, wasBuyable, price, currency, true, false);
  if (soldOutAfter) updateBuyableGfx = true;
  // Set before the routine starts, because CountCards reads it when it applies the delayed look.
  buyable = canBuy;
  // With 3 cards before and 5 now, the routine starts at 3 and counts 2 more.
  if (const BallObj* shown = ball) addExp_ = StartRoutine(AddExp(shown, shown->Quantity - shown->PrevQuantity, true));
}

engine::Routine UIShopBallItem::AddExp(const BallObj* obj, int32_t amount, bool usePrevExp) {
  // A null ball gives 0 here and ends at the null test in CountCards.
  return CountCards(obj, obj != nullptr ? obj->getQuantity(usePrevExp) : 0, amount);
}

void UIShopBallItem::AnimateExpFromCurrentToActual() {
  const BallObj* shown = ball;
  if (shown == nullptr) return;
  // Measured from the number on display, not the previous quantity: a card stopped at 4 of an
  // actual 9 counts 5 more.
  const int32_t gained = shown->getQuantity(false) - shownCards_;
  if (gained <= 0) return;
  // Two counts at once would both write the text and the bar.
  if (addExp_.valid()) StopRoutine(addExp_);
  addExp_ = StartRoutine(CountCards(shown, shownCards_, gained));
}

// Adds one card per round of the timer. From 3 with an amount of 2 and a total of 4, the text goes
// to "4/4" and then "5/4", the bar turns to its full colour at the first step, and the clamp keeps
// it at full width through the second.
engine::Routine UIShopBallItem::CountCards(const BallObj* obj, int32_t from, int32_t amount) {
  if (obj == nullptr) co_return;
  // Read before the first frame: a new session rebuilds the balls' table under the count.
  const int32_t level = obj->level;
  if (obj->BallData && obj->level >= obj->BallData->MaxLevel()) {
    SetBar(1.0f, kFullBar);
  } else {
    const float duration = kStepSeconds;
    float t = duration;
    const int32_t quantity = from;
    // At least 1, since the total divides the fill below.
    const int32_t total = std::max(1, obj->getQuantityForTheNextLevel(0));
    int32_t shown = quantity;
    if (tfBallExp) tfBallExp->SetColor(engine::Color::white());
    if (tfLevel) tfLevel->SetColor(engine::Color::white());
    if (shown >= total) SetBar(BarFill(), kFullBar);
    bool textDone = false;
    // An amount of zero or less skips the loop, but the level text and the delayed sold-out look
    // below are still handled.
    while (shown < quantity + amount && amount + shown >= 1 && t > 0.0f) {
      // True at the start of each card, as the timer is set back to exactly this value.
      if (t == duration) {
        Restart(ParentClip(tfBallExp.get()));
        if (shown + 1 >= total) Restart(ParentClip(barExpIcon.get()));
        textDone = false;
      }
      t -= TimeManager::deltaTime();
      if (t > 0.2f) {
        // k grows as t falls and reaches 1 when t is 0.3; the clamp then holds the bar at the new
        // card's fill until the writes stop at 0.2.
        const float k = std::clamp(1.0f - (t - 0.3f) / (duration - 0.3f), 0.0f, 1.0f);
        const float from = static_cast<float>(shown) / static_cast<float>(total);
        const float to = static_cast<float>(shown + 1) / static_cast<float>(total);
        if (barExpIcon) barExpIcon->transform()->SetLocalScale({std::clamp(from + (to - from) * k, 0.0f, 1.0f), 1.0f, 1.0f});
      }
      engine::Animation* clip = ParentClip(tfBallExp.get());
      const engine::AnimationState* state = clip != nullptr ? clip->GetState("token_increase_exp_text") : nullptr;
      // The number changes once per card, when the text clip is 12 percent through. Without that
      // clip it changes at once.
      if (!textDone && (state == nullptr || state->normalizedTime() >= 0.12f)) {
        if (shown + 1 >= total) SetBar(BarFill(), kFullBar);
        if (tfBallExp) tfBallExp->SetText(std::to_string(shown + 1) + "/" + std::to_string(total));
        textDone = true;
      }
      if (t < 0.0f) {
        ++shown;
        // Recorded card by card, so a count stopped midway leaves the number it really reached.
        shownCards_ = shown;
        t = duration;
      }
      co_await engine::NextFrame{};
    }
    if (tfLevel) tfLevel->SetText(std::to_string(level));
  }
  // Outside the loop, so a ball at maximum level gets its delayed look too. The flag is cleared
  // first and so works once.
  if (updateBuyableGfx) {
    updateBuyableGfx = false;
    UpdateBuyableGfx(buyable);
  }
}

void UIShopBallItem::UpdateIcon() { UpdateIcon(ball); }

void UIShopBallItem::UpdateIcon(const BallObj* shown) {
  // Once an icon is set, later calls do nothing. A null icon leaves iconReady false, so calling
  // again can still bring it in.
  if (iconReady || shown == nullptr || !ballIcon) return;
  if (std::shared_ptr<engine::Sprite> icon = shown->GetBallIconForUi()) {
    ballIcon->SetSprite(icon);
    iconReady = true;
  }
}

void UIShopBallItem::AnimateEntrance(float /*delay*/) {
  if (engine::ui::CanvasGroup* group = Group()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
  }
  Idle();
  waitingForUpdate = false;
}

void UIShopBallItem::AssertNoAnimation() {
  engine::ui::CanvasGroup* group = Group();
  // While an exit waits for its update the group must stay off, so nothing is restored here until
  // AnimateEntrance clears the flag.
  if (group == nullptr || waitingForUpdate) return;
  group->SetAlpha(1.0f);
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
}

void UIShopBallItem::Idle() {
  if (engine::Animator* a = animator.get()) a->Play("UIShopBallItemIdle");
}

void UIShopBallItem::AnimateEntranceWithAnimator() {
  if (engine::ui::CanvasGroup* group = Group()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  if (engine::Animator* a = animator.get()) a->Play("ShopBallItemAppear");
}

void UIShopBallItem::AnimateExitWithAnimator() {
  // Input goes off before the clip starts, so a card that is leaving cannot be pressed.
  if (engine::ui::CanvasGroup* group = Group()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  waitingForUpdate = true;
  if (engine::Animator* a = animator.get()) a->Play("ShopBallItemDisappear");
}

void UIShopBallItem::Signal_OnBuyRelease() {
  // A card filled without a deal (the description panel's own) has no deal to describe.
  if (!UIRoot::IsInputValid() || (!isNewDeal && dealIdx < 0)) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // A new deal is described by its own id and other deals by their index; SetupDeal clears the
  // flag, so a card set up there takes the index.
  if (isNewDeal)
    UIRoot::ShowShopBallsDescriptionPanelForNewDeal(newDealId);
  else
    UIRoot::ShowShopBallsDescriptionPanel(dealIdx);
}
