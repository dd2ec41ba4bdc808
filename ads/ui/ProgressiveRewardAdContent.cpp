/*
 * Shows one cell of the ladder of video rewards as collected, ready to collect or still locked.
 * Setup puts the cell straight into a state, while Animate starts a move to the next one and
 * Update finishes it once the animator has arrived. A tap goes to the popup, which does the
 * collecting; the cell then plays its effects and reports back when its animation is over. The
 * state and the running transition are kept apart, because the state changes only at the end of an
 * animation.
 */
#include "ads/ui/ProgressiveRewardAdContent.h"

#include <algorithm>

#include "ads/UIFreeCashPopup.h"
#include "ads/ui/VideoLadder.h"
#include "config/records/TimedBagReward.h"
#include "controller/GameManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"

namespace {

// The sound hook is a replaceable function and may be unset, in which case the cell stays silent.
void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Leaves an object alone that is already as wanted, so nothing is switched on or off a second
// time.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// One label at a time: the collect button until the prize is taken, then the mark.
void ShowCollected(engine::ui::Text* collect, engine::ui::Text* collected, bool taken) {
  // The button is the label's parent, so hiding the parent removes the whole button and not just
  // its words.
  if (collect != nullptr)
    if (engine::Transform* button = collect->transform()->parent()) SetShown(button->gameObject(), !taken);
  if (collected != nullptr) SetShown(collected->gameObject(), taken);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Looked up on each use and not kept, since the popup may be gone by the time an animation ends;
// callers check for null.
UIFreeCashPopup* Popup() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->GetElement<UIFreeCashPopup>() : nullptr;
}

// An effect made from its template under its placeholder, at the placeholder's origin.
engine::GameObject* MakeEffect(engine::GameObject* source, engine::GameObject* parent) {
  if (source == nullptr || parent == nullptr) return nullptr;
  engine::GameObject* made = engine::Instantiate(*source);
  if (made == nullptr) return nullptr;
  made->transform()->SetParent(parent->transform(), false);
  made->transform()->SetLocalPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion::identity());
  made->SetActive(true);
  return made;
}

}  // namespace

// prizePosition counts from 1 and positionIdx from 0. With prizePosition 3, index 2 is the prize
// to collect now (3 == 2 + 1), index 3 is disabled (3 > 2) and index 1 falls through to collected.
void ProgressiveRewardAdContent::Setup(int32_t prizePosition, int32_t positionIdx,
                                       const protocol::prize_item& thisItemData, int32_t thisPrizeTypeOccurrence,
                                       bool showResetParticles) {
  State state = State::Collected;
  if (prizePosition == positionIdx + 1) {
    state = State::Idle;
  } else if (positionIdx > prizePosition - 1) {
    state = State::Disabled;
  }
  SetState(state);
  SetItemData(positionIdx, thisItemData, thisPrizeTypeOccurrence);
  // The effect's template plays on its own once made.
  if (showResetParticles && resetFxTemplate && !resetFx_) {
    resetFx_ = MakeEffect(resetFxTemplate.get(), resetFxPlaceholder.get());
  }
}

// Restarts the state from its beginning on the first layer, even if it is already playing.
void ProgressiveRewardAdContent::PlayState(const char* state) {
  if (engine::Animator* a = animator.get()) a->Play(state, 0, 0.0f);
}

// Jumps to a state without a transition, setting the labels, the animation, the grey and the shine
// together so that they cannot disagree.
void ProgressiveRewardAdContent::SetState(State state) {
  currentState_ = state;
  ShowCollected(CollectText.get(), CollectedText.get(), state == State::Collected);
  switch (state) {
    case State::Idle:
      PlayState("Idle");
      SetGreyscaleLevel(0.0f);
      SetShown(shineEffect.get(), true);
      break;
    case State::Collected:
      PlayState("Collected");
      SetGreyscaleLevel(0.0f);
      SetShown(shineEffect.get(), false);
      break;
    case State::Disabled:
      PlayState("Disabled");
      SetGreyscaleLevel(1.0f);
      SetShown(shineEffect.get(), false);
      break;
  }
  // Drops a transition that was still running. Update would otherwise finish it later and
  // overwrite the state set here.
  currentTransition_ = AnimatedTransition::Stop;
}

void ProgressiveRewardAdContent::SetGreyscaleLevel(float level) {
  // The copies are made on the first call and reused afterwards, so later calls, including those
  // for each frame of a fade, only set the value.
  if (grayScaleMats_.empty()) {
    for (const engine::Ref<engine::ui::Image>& image : GrayScaleMatsImages) {
      if (!image) continue;
      // Each picture its own copy, so one cell's grey leaves the others alone.
      auto copy = std::make_shared<engine::Material>(*image->material());
      image->SetMaterial(copy);
      grayScaleMats_.push_back(std::move(copy));
    }
  }
  for (const std::shared_ptr<engine::Material>& material : grayScaleMats_) material->SetFloat(kGreyscaleProperty, level);
}

void ProgressiveRewardAdContent::SetItemData(int32_t positionIdx, const protocol::prize_item& prize, int32_t occurrence) {
  myPrizeItem_ = prize;
  // Players see the ladder counted from 1, so index 0 reads "1".
  SetText(LogoNumber.get(), std::to_string(positionIdx + 1));
  SetText(AmountText.get(), "x" + std::to_string(prize.quantity()));
  SetText(CollectText.get(), UIDynamic::LocalizedText("video_ads_progressive_btn_title"));
  SetText(FreeText.get(), UIDynamic::LocalizedText("ads_career_bt_confirm"));
  SetText(CollectedText.get(), UIDynamic::LocalizedText("video_ads_progressive_btn_collected"));

  const UIData* data = UIData::Get();
  engine::ui::Image* icon = PrizeIcon.get();
  // Applied at the end for every kind, so a cell that showed the smaller coins before returns to
  // full size for another prize.
  float scale = 1.0f;
  switch (VideoLadder::KindOf(prize.type())) {
    case VideoLadder::PrizeKind::Cash:
      if (DescriptionText) SetShown(DescriptionText->gameObject(), false);
      // Cash starts one icon further along than coins: its first occurrence, 0, asks for icon 1,
      // while coins ask for icon 0.
      if (icon != nullptr && data != nullptr) icon->SetSprite(VideoLadder::ClampedIcon(data->hardCurrencyIcons, occurrence + 1));
      break;
    case VideoLadder::PrizeKind::Coins:
      if (DescriptionText) SetShown(DescriptionText->gameObject(), false);
      if (icon != nullptr && data != nullptr) icon->SetSprite(VideoLadder::ClampedIcon(data->softCurrencyIcons, occurrence));
      scale = 0.75f;
      break;
    case VideoLadder::PrizeKind::Bag:
      if (engine::ui::Text* description = DescriptionText.get()) {
        SetShown(description->gameObject(), true);
        description->SetText(UIDynamic::LocalizedText("video_ads_bag_open_immediately"));
        engine::ui::RectTransform* amount = AmountText ? engine::ui::RectTransform::Of(AmountText->gameObject()) : nullptr;
        engine::ui::RectTransform* below = engine::ui::RectTransform::Of(description->gameObject());
        if (amount != nullptr && below != nullptr) {
          amount->SetAnchoredPosition(amount->anchoredPosition() + engine::Vector2(0, below->rect().height * 0.5f));
        }
      }
      if (icon != nullptr && data != nullptr) icon->SetSprite(data->GetBagSprite(VideoLadder::BagCategoryOf(prize.type())));
      break;
  }
  if (icon != nullptr) icon->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void ProgressiveRewardAdContent::Signal_OnCollectRelease() {
  // Both checks are needed. While the collect animation runs the state is still Idle, so only the
  // transition check stops a second tap from collecting again.
  if (currentState_ != State::Idle || currentTransition_ != AnimatedTransition::Stop) return;
  Sound("click");
  if (UIFreeCashPopup* popup = Popup()) popup->CollectProgressiveReward();
}

// Moves the cell on after the prize position has advanced. When it goes from 2 to 3, the cell at
// index 1 is behind it (1 < 2) and starts collecting, while the cell at index 2 is next (3 == 2 +
// 1) and starts enabling. Cells whose current state does not fit are left as they are, so a
// repeated call does not replay a finished move.
void ProgressiveRewardAdContent::Animate(int32_t prizePosition, int32_t positionIdx,
                                         const google::protobuf::RepeatedPtrField<protocol::item_won>& wonItems) {
  // Kept as a copy because the won items are needed only when the collect animation has ended,
  // long after this call has returned.
  wonItems_.assign(wonItems.begin(), wonItems.end());
  if (prizePosition == positionIdx + 1 && currentState_ == State::Disabled) {
    PlayState("Enabling");
    currentTransition_ = AnimatedTransition::DisabledToIdle;
  } else if (positionIdx < prizePosition - 1 && currentState_ == State::Idle) {
    PlayState("Collecting");
    SetShown(shineEffect.get(), false);
    currentTransition_ = AnimatedTransition::IdleToCollected;
    CollectFeedbackStart();
  }
}

// Follows the animator instead of a timer: the transition ends when the animator itself has moved
// on to "Idle" or "Collected". The names must therefore match the states in the animator.
void ProgressiveRewardAdContent::Update() {
  if (currentTransition_ == AnimatedTransition::Stop) return;
  engine::Animator* a = animator.get();
  if (a == nullptr) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  if (currentTransition_ == AnimatedTransition::DisabledToIdle) {
    if (info.IsName("Idle")) {
      currentState_ = State::Idle;
      SetShown(shineEffect.get(), true);
      currentTransition_ = AnimatedTransition::Stop;
      SetGreyscaleLevel(0.0f);
    } else if (info.IsName("Enabling")) {
      // The grey fades as the animation advances: a quarter of the way through, the level is 0.75.
      // The exact 0 is set on arrival, since no frame need fall on the animation's very end.
      SetGreyscaleLevel(1.0f - info.normalizedTime);
    }
  } else if (currentTransition_ == AnimatedTransition::IdleToCollected && info.IsName("Collected")) {
    // State and transition are settled before the closing feedback. That call reaches the popup,
    // and whatever the popup sets on this cell in return must not be overwritten afterwards.
    currentState_ = State::Collected;
    currentTransition_ = AnimatedTransition::Stop;
    ShowCollected(CollectText.get(), CollectedText.get(), true);
    CollectFeedbackEnd();
  }
}

void ProgressiveRewardAdContent::CollectFeedbackStart() {
  Sound("menu_button_collect");
  // Made for the first collection and played again for later ones, so a cell has at most one such
  // effect.
  if (!collectFx_) collectFx_ = MakeEffect(collectFxTemplate.get(), collectFxPlaceholder.get());
  if (engine::GameObject* fx = collectFx_.get()) {
    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  const VideoLadder::PrizeKind kind = VideoLadder::KindOf(myPrizeItem_.type());
  // A bag has no icons to send flying; its contents are shown on the bag page when the animation
  // ends.
  if (kind == VideoLadder::PrizeKind::Bag) return;
  const int32_t quantity = myPrizeItem_.quantity();
  const engine::Vector3 from =
      collectFxPlaceholder ? collectFxPlaceholder->transform()->position() : gameObject()->transform()->position();
  // The reward answer paid the prize; the cell only shows it.
  UICoinsFeedback* feedback = UICoinsFeedback::Instance();
  if (kind == VideoLadder::PrizeKind::Cash) {
    // The cap limits only the number of flying icons. A quantity below it sends one icon per unit,
    // and a larger one sends just the cap; the amount on the label is unaffected.
    if (feedback != nullptr) feedback->SpawnCash(std::min(quantity, kMaxCashIcons), from, 0.1f);
  } else {
    if (feedback != nullptr) feedback->SpawnCoins(std::min(quantity, kMaxCoinIcons), from, 0.1f);
  }
  GameManager::CheckUserInfoUpdateDataDelayed();
  // Tells the open pages to refresh what they display. Objects without such a handler are
  // expected, hence the option.
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Ends a collection: a bag is opened at once, and then the popup, if it can still be found, hears
// that the animation is over. Without won items there is nothing to put in the bag, so only the
// popup is told.
void ProgressiveRewardAdContent::CollectFeedbackEnd() {
  if (VideoLadder::KindOf(myPrizeItem_.type()) == VideoLadder::PrizeKind::Bag && !wonItems_.empty()) {
    const TimedBagReward reward = VideoLadder::BagRewardOf(wonItems_, myPrizeItem_.type());
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(reward.bagCategory);
    // The reward and the single-bag mode are handed over in statics, so they have to be set before
    // the page opens.
    UIOpenBagPage::PreOpenedBagReward = reward;
    UIOpenBagPage::SetOpenSingleBagMode();
    UIRoot::RemoveFreeCashPopup();
    UIOpenBagPage::FromVideoAds = true;
    // From the shop, the active page is remembered and the shop itself makes the move; elsewhere
    // the page is opened directly and the game manager is told of the change.
    if (UIFreeCashPopup::FromShop) {
      UIOpenBagPage::prevPage = UIManager::ActivePageName();
      if (auto* shop = engine::FindObjectOfType<UIShopScrollerPage>()) shop->GoToPageFromSection("OpenBagPage");
    } else {
      UIManager::GoToPage("OpenBagPage");
      if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
    }
  }
  // Looked up only now, after the bag branch has asked for the popup's removal, so a null here is
  // a normal outcome.
  if (UIFreeCashPopup* popup = Popup()) popup->OnProgressiveRewardCollectAnimationEnded();
}

// Removes the effects this cell made. Either may never have been made, and then its reference is
// empty and skipped.
void ProgressiveRewardAdContent::Destroy() {
  if (engine::GameObject* fx = collectFx_.get()) engine::Object::Destroy(fx);
  if (engine::GameObject* fx = resetFx_.get()) engine::Object::Destroy(fx);
}

// Exposes the references and templates set in the scene. The names are the keys they are found by,
// so a rename must be matched in the scene data. State, transition, won items and made effects are
// left out, as they exist only at run time.
void ProgressiveRewardAdContent::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("LogoNumber", LogoNumber);
  visitor.Field("PrizeIcon", PrizeIcon);
  visitor.Field("AmountText", AmountText);
  visitor.Field("DescriptionText", DescriptionText);
  visitor.Field("GrayScaleMatsImages", GrayScaleMatsImages);
  visitor.Field("CollectText", CollectText);
  visitor.Field("FreeText", FreeText);
  visitor.Field("CollectedText", CollectedText);
  visitor.Field("shineEffect", shineEffect);
  visitor.Field("animator", animator);
  visitor.Field("collectFxTemplate", collectFxTemplate);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("resetFxTemplate", resetFxTemplate);
  visitor.Field("resetFxPlaceholder", resetFxPlaceholder);
}

// Makes the tap handler callable by name, on top of the base class's messages. The string has to
// match the one the button sends; the table is built once, on first use.
const engine::MessageTable& ProgressiveRewardAdContent::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCollectRelease", &ProgressiveRewardAdContent::Signal_OnCollectRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(ProgressiveRewardAdContent, engine::MonoBehaviour);
