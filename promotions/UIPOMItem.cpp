/*
 * Runs one promotion card from its first layout to its completion. Setup copies the item and its
 * style, then fills in the badge, price, bar, contents and buy action. RefreshData later compares
 * the owned count with progessBarLastValue and either redraws the bar or starts a coroutine that
 * counts up to the new amount. That coroutine ends in a short pause for an incomplete card, or in
 * the vanishing or ribbon animation for a full one, and then fires OnAnimationEnded. Setup has to
 * come first, because RefreshData and the buy press do nothing useful without itemData, and
 * isVisible gates both of them.
 */
#include "promotions/UIPOMItem.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "config/records/ProductExtraData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "economy/InAppManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/effects/ParticleSystemColorizer.h"
#include "promotions/PomDynamicObjects.h"
#include "promotions/ReroraPom.h"
#include "promotions/engine/ActionComponent.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIPOMItem, engine::Behaviour);
ENGINE_REGISTER_ENUM(POMItemUIDataSO::MultiplierType, Value, Percentage);
ENGINE_REGISTER_ENUM(POMItemUIDataSO::CompleteType, Disappear, SoldOutRibbon);

namespace {

using Quillon::Core::ReplacedAll;

// Takes null for a part the card was laid out without, and skips SetActive when the object is
// already in the wanted state.
void Show(engine::GameObject* go, bool visible) {
  if (go != nullptr && go->activeSelf() != visible) go->SetActive(visible);
}

// The sound player is a replaceable hook, so an unset one means silence rather than a call through
// an empty function.
void PlaySound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color colour) {
  if (image) image->SetColor(colour);
}

// The outline colour is applied just where the text object carries an Outline component; a text
// without one still gets its main colour.
void TintText(const engine::Ref<engine::ui::Text>& text, engine::Color colour, engine::Color outline) {
  if (!text) return;
  text->SetColor(colour);
  if (auto* effect = text->GetComponent<engine::ui::Outline>()) effect->effectColor = outline;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Blends each channel, alpha included, from a to b. White mixed 0.15 towards a red of 0.5 gives 1
// + (0.5 - 1) * 0.15 = 0.925, a faint tint of the card's colour.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {engine::Mathf::Lerp(a.r, b.r, t), engine::Mathf::Lerp(a.g, b.g, t), engine::Mathf::Lerp(a.b, b.b, t),
          engine::Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace

// Visits the base fields and then the scene parts, each under its member's exact spelling. Runtime
// state such as itemData, uiData and isVisible is left out, since Setup fills it in.
void UIPOMItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("root", root);
  v.Field("background", background);
  v.Field("background2", background2);
  v.Field("gradient", gradient);
  v.Field("topGradient", topGradient);
  v.Field("insideGradient", insideGradient);
  v.Field("stroke", stroke);
  v.Field("blackStroke", blackStroke);
  v.Field("insideStroke", insideStroke);
  v.Field("bottomStroke", bottomStroke);
  v.Field("priceUnderLine", priceUnderLine);
  v.Field("progressBar", progressBar);
  v.Field("priceText", priceText);
  v.Field("progessBarValue", progessBarValue);
  v.Field("progressBarValueAnimation", progressBarValueAnimation);
  v.Field("stars", stars);
  v.Field("deactivatedImgs", deactivatedImgs);
  v.Field("valueGO", valueGO);
  v.Field("multiplierValue", multiplierValue);
  v.Field("multiplierText", multiplierText);
  v.Field("percentageGO", percentageGO);
  v.Field("percentageValue", percentageValue);
  v.Field("percentageText", percentageText);
  v.Field("container", container);
  v.Field("completedAnimation", completedAnimation);
  v.Field("disappearingParticles", disappearingParticles);
  v.Field("glimpseParticles", glimpseParticles);
  v.Field("glowImage", glowImage);
  v.Field("ribbonGO", ribbonGO);
  v.Field("tfOwned", tfOwned);
  v.Field("actionComponent", actionComponent);
  v.Field("standard2ItemsContent", standard2ItemsContent);
  v.Field("standard3ItemsContent", standard3ItemsContent);
}

// The table is built once, on the first call, on top of the base class's table, and ties the
// message name to the buy handler.
const engine::MessageTable& UIPOMItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBuyClick", &UIPOMItem::Signal_OnBuyClick)});
  return table;
}

// A plain multiplier is rounded to a whole number, so 2.6 reads "x3" and 1.2 reads "x1".
std::string UIPOMItem::MultiplierLabel(float value, bool percentage) {
  if (!percentage) return "x" + std::to_string(engine::Mathf::RoundToInt(value));
  // Keeps zero out of the division below; a negative multiplier reads as no discount too.
  if (value <= 0) return "0%";
  // A multiplier of 4 means paying 100 / 4 = 25 percent, so the badge reads "75%". The share paid
  // is rounded up, which rounds the discount down: 3 gives 33.3, then 34, and so "66%" rather than
  // "67%".
  return std::to_string(100 - static_cast<int32_t>(std::ceil(100.0f / value))) + "%";
}

// Looked up again on each call through the item's button index. The result is empty before Setup
// or without a ReroraPom, and RefreshPrice takes that as a reason to leave the price text alone.
std::string UIPOMItem::ProductId() const {
  const ReroraPom* pom = ReroraPom::Instance();
  return pom != nullptr && itemData ? pom->ProductId(itemData->ButtonIdx()) : std::string();
}

bool UIPOMItem::Completes() const { return itemData && ReroraPom::OwnsAllRequired(*itemData); }

// Without a style the card keeps its scene colours, shows a value badge and vanishes when
// complete. Contents are instantiated on each call and earlier ones are not removed, so this is
// meant for a freshly made card.
void UIPOMItem::Setup(const Vel_Pom::PomPromoItem& item, const POMItemUIDataSO* style,
                      engine::GameObject* contentTemplate, Quillon::PromoSystem::IPromotionComponent* component) {
  itemData = item;
  // The style is copied because the caller passes a pointer into its own list; the card can then
  // read it at any later time.
  uiData = style != nullptr ? std::optional(*style) : std::nullopt;
  promotionComponent = component;
  const bool ribbon = uiData && uiData->completeType == POMItemUIDataSO::CompleteType::SoldOutRibbon;
  if (Completes()) {
    // A card that is already complete and has no ribbon stops here, with no price, contents or
    // action set up. With isVisible false, a later animated RefreshData reports at once instead of
    // counting.
    if (!ribbon) {
      Show(root.get(), false);
      isVisible = false;
      return;
    }
    Show(root.get(), true);
    Show(ribbonGO.get(), true);
    SetOwnedText();
  } else {
    Show(ribbonGO.get(), false);
  }
  isVisible = true;
  Show(root.get(), true);
  RefreshPrice();
  // This also records the current count as the starting point from which a later RefreshData(true)
  // animates.
  SetupCompletionBar(ReroraPom::NumOwnedItems(item), item.NumRequiredItems());
  SetupMultiplier(item.MultiplierValue());
  SetupUI();
  SetupContent(contentTemplate);
  if (actionComponent) {
    const ReroraPom* pom = ReroraPom::Instance();
    // An item without an action leaves the component's data as it was, while the promotion
    // component below is passed on in either case.
    if (const auto* action = pom != nullptr ? pom->GetItemAction(item.ButtonIdx()) : nullptr)
      actionComponent->SetupData(*action);
    actionComponent->SetPromotionComponent(component);
  }
}

// Fills the localized text's "$1" with the result of OwnCards and "$2" with the number of items in
// the active promotion. The first replacement inserts a plain number, so the second cannot match
// inside it. Without an active promotion the old text stays.
void UIPOMItem::SetOwnedText() {
  const ReroraPom* pom = ReroraPom::Instance();
  const auto promo = pom != nullptr ? pom->activePromo() : nullptr;
  if (!tfOwned || !promo) return;
  std::string text = LocalizationManager::Localized("pom_owned");
  text = ReplacedAll(text, "$1", std::to_string(ReroraPom::OwnCards(*promo)));
  text = ReplacedAll(text, "$2", std::to_string(promo->items.size()));
  tfOwned->SetText(text);
}

// The fill is the horizontal scale of the bar's image. Clamping keeps a player who owns 5 of 3
// required copies at a full bar instead of a scale of 1.67.
void UIPOMItem::SetBarScale(float fill) {
  if (!progressBar) return;
  progressBar->transform()->SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1.0f, 1.0f});
}

void UIPOMItem::SetBarLabel(int32_t value, int32_t total) {
  SetText(progessBarValue, std::to_string(value) + "/" + std::to_string(total));
}

// Jumps straight to a state without counting. The label's animation is rewound and stopped first
// so that an interrupted turn does not go on over the new text.
void UIPOMItem::SetupCompletionBar(int32_t value, int32_t total) {
  if (engine::Animation* label = progressBarValueAnimation.get()) {
    label->Rewind();
    label->Stop();
  }
  progessBarLastValue = value;
  SetBarLabel(value, total);
  // A total of zero gives an empty bar and avoids the division.
  SetBarScale(total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f);
}

// Exactly one of the two badges is wanted at a time, so both objects are set from the same flag; a
// missing style selects the value badge.
void UIPOMItem::SetupMultiplier(float value) {
  const bool percentage = uiData && uiData->multiplierType == POMItemUIDataSO::MultiplierType::Percentage;
  Show(valueGO.get(), !percentage);
  Show(percentageGO.get(), percentage);
  if (percentage) {
    SetText(percentageValue, MultiplierLabel(value, true));
    SetText(percentageText, LocalizationManager::Localized("label_off_short"));
  } else {
    SetText(multiplierValue, MultiplierLabel(value, false));
    SetText(multiplierText, LocalizationManager::Localized("value"));
  }
}

void UIPOMItem::SetupUI() {
  if (!uiData) return;
  const POMItemUIDataSO& s = *uiData;
  Tint(background, s.backgroundColor);
  Tint(background2, s.backgroundColor2);
  Tint(gradient, s.gradientColor);
  Tint(topGradient, s.gradientColor);
  Tint(insideGradient, s.insideGradientColor);
  Tint(stroke, s.strokeColor);
  Tint(blackStroke, s.blackStrokeColor);
  Tint(insideStroke, s.insideStrokeColor);
  Tint(bottomStroke, s.bottomStrokeColor);
  Tint(priceUnderLine, s.priceUnderlineColor);
  Tint(progressBar, s.progressBarColor);
  TintText(priceText, s.textsColor, s.outlinesColor);
  TintText(progessBarValue, s.textsColor, s.outlinesColor);
}

// A template from the caller wins. Otherwise the default contents are chosen by the product's
// extra record and filled through PomDynamicObjects.
void UIPOMItem::SetupContent(engine::GameObject* contentTemplate) {
  engine::GameObject* parent = container ? container->gameObject() : nullptr;
  if (contentTemplate != nullptr) {
    if (engine::GameObject* made = engine::Instantiate(*contentTemplate, parent)) made->SetActive(true);
    return;
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::shared_ptr<ProductExtraData> extra = config != nullptr ? config->GetExtraProductsData(ProductId()) : nullptr;
  // Exactly two extra products take the two-item layout; any other number, and a product without a
  // record, takes the three-item one.
  const std::string& path = extra && extra->ExtraProducts.size() == 2 ? standard2ItemsContent : standard3ItemsContent;
  if (path.empty()) return;
  std::shared_ptr<engine::Template> source = engine::Template::Load(path);
  if (!source) return;
  engine::GameObject* made = engine::Instantiate(*source, parent);
  if (made == nullptr) return;
  if (auto* objects = made->GetComponentInChildren<PomDynamicObjects>(true); objects != nullptr && extra)
    objects->Setup(extra);
}

void UIPOMItem::SetupPrice(const std::string& price) { SetText(priceText, price); }

// When the product id or the store is missing, the text already on the card is kept.
void UIPOMItem::RefreshPrice() {
  const std::string productId = ProductId();
  if (productId.empty()) return;
  if (const auto* store = InAppsFlowWrapper::InAppManager::instance()) SetupPrice(store->GetPriceString(productId));
}

// With animate set, a card that has been set up answers through OnAnimationEnded, either directly
// or from the end of the coroutine. UIPOMSection counts these answers before it unlocks the shop.
void UIPOMItem::RefreshData(bool animate) {
  if (!itemData) return;
  if (!isVisible) {
    if (animate) OnAnimationEnded.Invoke(this);
    return;
  }
  const int32_t owned = ReroraPom::NumOwnedItems(*itemData);
  if (animate) {
    if (owned > progessBarLastValue) {
      const int32_t from = progessBarLastValue;
      // Moved forward before the count starts, so a second refresh during the count compares with
      // the new amount and does not count the same units twice. Going from 0 to 2 passes from = 0
      // and an amount of 2.
      progessBarLastValue = owned;
      countUp_ = StartRoutine(AddCompletionBarAmountRoutine(from, owned - from, itemData->NumRequiredItems()));
    } else {
      OnAnimationEnded.Invoke(this);
    }
  } else {
    SetupCompletionBar(owned, itemData->NumRequiredItems());
  }
  if (Completes() && uiData && uiData->completeType == POMItemUIDataSO::CompleteType::SoldOutRibbon) SetOwnedText();
}

// Counts one unit at a time. For each, t runs down from kStepSeconds: the bar glides early in the
// step, the label changes partway through its own animation, and the unit is settled once t drops
// below zero.
engine::Routine UIPOMItem::AddCompletionBarAmountRoutine(int32_t initialValue, int32_t amount, int32_t totalQuantity) {
  const float duration = kStepSeconds;
  float t = duration;
  int32_t current = initialValue;
  const int32_t start = initialValue;
  // At least 1, because it divides the bar's fill below.
  const float total = static_cast<float>(std::max(totalQuantity, 1));
  bool labelShown = false;
  PlaySound("menu_number_stats");
  while (current < start + amount) {
    engine::Animation* label = progressBarValueAnimation.get();
    // The exact comparison works because t is copied from duration at the start of each unit, not
    // computed, so it marks the unit's first pass.
    if (t == duration) {
      labelShown = false;
      if (label != nullptr) {
        label->Rewind();
        label->Play();
      }
    }
    t -= engine::Time::deltaTime();
    // The glide ends when t reaches 0.3, that is 0.2 seconds into the step. For the first of 3
    // units at t = 0.4 the blend is 1 - 0.1 / 0.2 = 0.5, so the bar stands at 1/6.
    if (t > 0.2f)
      SetBarScale(engine::Mathf::Clamp01(engine::Mathf::Lerp(static_cast<float>(current) / total,
                                                             static_cast<float>(current + 1) / total,
                                                             1.0f - (t - 0.3f) / (duration - 0.3f))));
    // The label turns with its animation; without one, once the unit is counted.
    const engine::AnimationState* state =
        label != nullptr ? label->GetState("token_increase_exp_text") : nullptr;
    // labelShown limits the change to one per unit, as this test stays true for the rest of the
    // clip.
    if (!labelShown && state != nullptr && state->normalizedTime() >= 0.12f) {
      SetBarLabel(current + 1, totalQuantity);
      labelShown = true;
    }
    if (t < 0) {
      if (!labelShown) SetBarLabel(current + 1, totalQuantity);
      SetBarScale(static_cast<float>(current + 1) / total);
      ++current;
      // Time past the end of the step is dropped, so a single long frame settles one unit at most.
      t = duration;
    }
    co_await engine::NextFrame{};
  }
  // The sum is the owned count. A card that still lacks copies pauses, reports and stays visible;
  // one that has reached or passed the total goes on to its completion animation.
  if (initialValue + amount < totalQuantity) {
    co_await engine::WaitForSeconds{kIncompleteWaitSeconds};
    OnAnimationEnded.Invoke(this);
    co_return;
  }
  if (uiData && uiData->completeType == POMItemUIDataSO::CompleteType::SoldOutRibbon)
    co_await RibbonAnimation();
  else
    co_await DisappearAnimation();
  // Cleared before the event, so a listener already sees the card as out of the updates. From here
  // buy presses are ignored and an animated refresh answers at once.
  isVisible = false;
  OnAnimationEnded.Invoke(this);
}

engine::Routine UIPOMItem::DisappearAnimation() {
  float glowAlpha = glowImage ? glowImage->color().a : 1.0f;
  if (uiData) {
    const engine::Color white{1, 1, 1, 1};
    ParticleSystemColorizer::ReplaceChromakey(disappearingParticles.get(), white,
                                              Mix(white, uiData->backgroundColor, 0.15f));
    if (glowImage) {
      glowImage->SetColor(Mix(white, uiData->backgroundColor, 0.5f));
      // The tint replaces alpha as well, so the fade has to start from the value read after it.
      glowAlpha = glowImage->color().a;
    }
  }
  co_await engine::WaitForSeconds{0.1f};
  if (engine::Animation* done = completedAnimation.get()) {
    done->Stop();
    done->Play(disapperAnimationName);
  }
  co_await engine::WaitForSeconds{0.5f};
  PlaySound("menu_career_circle_light_level");
  PlaySound("menu_rew_rematch");
  for (float elapsed = 0; elapsed < 0.1f; elapsed += engine::Time::deltaTime()) {
    if (glowImage) {
      engine::Color c = glowImage->color();
      c.a = engine::Mathf::Lerp(glowAlpha, 0.0f, elapsed / 0.1f);
      glowImage->SetColor(c);
    }
    co_await engine::NextFrame{};
  }
  // The loop ends before its blend factor reaches 1, so the glow is set to fully transparent here.
  if (glowImage) {
    engine::Color c = glowImage->color();
    c.a = 0;
    glowImage->SetColor(c);
  }
  co_await engine::WaitForSeconds{1.0f};
}

// Tints like DisappearAnimation but leaves the glow's alpha alone and takes about 1.3 seconds.
engine::Routine UIPOMItem::RibbonAnimation() {
  if (uiData) {
    const engine::Color white{1, 1, 1, 1};
    ParticleSystemColorizer::ReplaceChromakey(disappearingParticles.get(), white,
                                              Mix(white, uiData->backgroundColor, 0.15f));
    if (glowImage) glowImage->SetColor(Mix(white, uiData->backgroundColor, 0.5f));
  }
  co_await engine::WaitForSeconds{0.1f};
  if (engine::Animation* done = completedAnimation.get()) {
    done->Stop();
    done->Play(soldOutAnimationName);
  }
  co_await engine::WaitForSeconds{0.2f};
  PlaySound("menu_career_circle_light_level");
  PlaySound("menu_rew_rematch");
  co_await engine::WaitForSeconds{1.0f};
}

// The engine's particle systems keep no emission shape to stretch with the card.
void UIPOMItem::OnResize() {}

// Called when the promotion ends while the card is still on screen. Nothing in this class clears
// isDeactivated again, so the card refuses buy presses from then on.
void UIPOMItem::OnDeactivate() {
  for (const engine::Ref<engine::GameObject>& image : deactivatedImgs) {
    if (!image) continue;
    image->SetActive(true);
    if (auto* animation = image->GetComponent<engine::Animation>()) animation->Play();
  }
  Show(stars.get(), false);
  isDeactivated = true;
}

// The silent refusals come first, then the network check, which tells the player through
// GameManager. The click sound comes after every check, so hearing it means the press was
// accepted.
void UIPOMItem::Signal_OnBuyClick() {
  if (!isVisible || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || isDeactivated) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  if (UIShopScrollerPage::exiting) return;
  UIRoot::RemoveShopBallsDescriptionPanel();
  if (!itemData) return;
  PlaySound("click");
  if (actionComponent) actionComponent->ExecuteAction();
}

// A stopped count does not resume later. progessBarLastValue already holds its target, and
// RefreshData(false) draws the current amount in one go.
void UIPOMItem::OnDisable() {
  if (engine::Animation* label = progressBarValueAnimation.get()) {
    label->Rewind();
    label->Stop();
  }
  StopAllRoutines();
  countUp_ = {};
}
