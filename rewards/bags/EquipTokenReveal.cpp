// The reward card's taps, its reveal routine and what it credits.

#include <string>
#include <vector>

#include "config/records/SkillData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/panels/UIBallItem.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/UIEmoteItem.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UICurrencyItem.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/panels/UIBagCardSection.h"
#include "presentation/camera/CameraShake.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/TokenRevealEffects.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "ui/UIRoot.h"

using engine::Vector3;
using Types = EquipToken::RevealEffectsTypes;

namespace {

// Without an audio manager the sound is skipped silently, so callers need no check of their own.
void Play(const char* name, float volume = 1.0f) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

// An absent part is ignored, and SetActive is called just when the state differs, so an object
// that is already active is not activated again.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.get(); go != nullptr && go->activeSelf() != value) go->SetActive(value);
}

// A missing animation or clip gives 0, which turns a wait computed from the length into a wait of
// zero seconds.
float ClipLength(engine::Animation* anim, const char* clip) {
  if (anim == nullptr) return 0.0f;
  const engine::AnimationState* state = anim->GetState(clip);
  return state != nullptr ? state->length() : 0.0f;
}

}  // namespace

// Looks at the first touch that began this frame; with no such touch the answer is false. A hit
// counts when its object carries a Button or an EventTrigger, so plain images over the card let
// the tap through. So do objects with "SwipeArea" in their name, even though they may carry a
// trigger.
bool EquipToken::TappedOnUI() const {
  bool began = false;
  engine::Vector2 at;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Began) {
      began = true;
      at = touch.position;
      break;
    }
  if (!began) return false;
  for (const engine::ui::RaycastResult& hit : engine::ui::EventSystem::RaycastAll(at)) {
    if (hit.gameObject == nullptr) continue;
    const bool target = hit.gameObject->GetComponent<engine::ui::Button>() != nullptr ||
                        hit.gameObject->GetComponent<engine::ui::EventTrigger>() != nullptr;
    if (target && hit.gameObject->name().find("SwipeArea") == std::string::npos) return true;
  }
  return false;
}

// The guards run from general to particular: no reveal running, no control under the finger, no
// panel open unless the game may ignore it, card within 0.05 units of its place, contents present.
// What passes goes to wearing the card's contents, to the ad request or to turning the card.
void EquipToken::OnTokenClick() {
  if (m_bShowing || TappedOnUI()) return;
  const GameManager* game = GameManager::Instance();
  if (UIRoot::IsPanelActive() && !(game != nullptr && game->CanIgnorePanel())) return;
  if (Vector3::Distance(transform()->position(), destinationPosition) > kInPosition) return;
  if (contentType == ContentType::None) return;
  // A shown ball, ball-cosmetic or emote card: the tap is on its view, to wear it or take it off.
  if (m_bShown && canBeTurned && item == nullptr && skill == nullptr &&
      (ball != nullptr || customizationBallItemData.id > 0 || emoteId)) {
    OnCanvasTokenClick();
    return;
  }
  if (contentType == ContentType::VideoAds) {
    // The contents are dropped to None even when no page is set, and the None check above then
    // swallows further taps, so one offer cannot request two videos.
    if (UIReceiveCardPage* page = receiveCardPage.get()) page->RequestCardVideo();
    // Taps wait for the page to fill the card again.
    contentType = ContentType::None;
    return;
  }
  AutoClickOnToken();
}

// Turns the card, or equips it once shown, without the touch, panel and position checks of
// OnTokenClick; a direct caller is bound by canBeTurned alone. The tapCount bound closes the gap
// between starting the reveal and the routine raising m_bShowing.
void EquipToken::AutoClickOnToken() {
  if (!canBeTurned) return;
  if (m_bShown) {
    EquipTap();
  } else if (!m_bShowing && tapCount < 2) {
    StartReveal();
  }
}

// Applies to shown item cards. A duplicate is excluded because its item gives way to currency, so
// there is nothing to wear.
void EquipToken::EquipTap() {
  if (item == nullptr || skill != nullptr || isDuplicate()) return;
  Play("menu_close_sticker");
  if (UIReceiveCardPage* page = receiveCardPage.get()) page->OnEquipItem(this);
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->RemoveNewItem(item->id);
}

void EquipToken::OnCanvasTokenClick() {
  if (m_bShowing || TappedOnUI()) return;
  if (ball != nullptr) {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return;
    // The stored record: after a stat report the current ball is a passing copy.
    const BallObj* current = balls->CurrentBall();
    // CurrentBall may be null, in which case no earlier ball is remembered and the next tap on
    // this card equips again instead of going back.
    BallObj* currentRecord = current != nullptr ? balls->GetBallForDataAccess(current->ID) : nullptr;
    UIBallItem* view = BallView();
    // Needs both the card's ball worn and a remembered one. Example: ball A is worn and the card
    // holds B; the first tap stores A and equips B, the second finds B current and equips A again.
    if (balls->IsCurrentBall(ball) && prevBall != nullptr) {
      // The second tap puts the ball worn before back.
      if (!balls->IsCurrentBall(prevBall)) Play("click");
      balls->onEquipBall(prevBall, true);
      if (view != nullptr) view->SetupStatus(false, false, false);
    } else {
      // Must be stored before the equip below, since afterwards the worn ball would be the card's
      // own and there would be nothing to go back to.
      prevBall = currentRecord;
      if (view != nullptr) {
        // With a view present, the equip goes through the view's own signal; the direct call below
        // is the fallback for a card without one.
        view->Signal_OnEquipRelease();
      } else {
        balls->onEquipBall(ball, true);
      }
    }
    ManageMultipleEquippedBalls();
  } else if (customizationBallItemData.id > 0) {
    Play("click");
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    if (cosmetics == nullptr) return;
    if (cosmetics->IsEquipped(customizationBallItemData.id)) {
      cosmetics->EquipPreviousCustomizationItem(customizationBallItemData.type);
    } else {
      cosmetics->EquipCustomizationItem(customizationBallItemData.id);
    }
    // Runs after either change, so the slots and the data sent to the server reflect the new
    // choice; without a holder the change is not sent from here.
    if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
      holder->UpdateBallSlotItems();
      holder->SendPlayerDataToServer();
    }
    ManageMultipleEquippedBallCustomization();
  } else if (emoteId) {
    // The cell refuses while its picture loads or the emote is not the player's yet.
    if (UIEmoteItem* view = EmoteView()) {
      view->OnItemClick();
    } else {
      ToggleWonEmote();
    }
  }
}

void EquipToken::ToggleWonEmote() {
  if (!emoteId) return;
  Play("click");
  EmoteSystem::Instance().ToggleEmote(*emoteId);
  // The item leaves the new-items list whether the emote was just put on or taken off.
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->RemoveNewItem(*emoteId);
  if (UIEmoteItem* view = EmoteView()) view->Refresh();
}

void EquipToken::ManageMultipleEquippedBalls() {
  UIReceiveCardPage* page = receiveCardPage.get();
  const BallsManager* balls = BallsManager::Get();
  if (page == nullptr || balls == nullptr) return;
  // Cards of other kinds return a null view and drop out here. With fewer than two ball views
  // there is no other card to disagree with, so the labels are left alone.
  std::vector<UIBallItem*> views;
  for (EquipToken* card : page->EquipTokens())
    if (UIBallItem* view = card->BallView()) views.push_back(view);
  if (views.size() < 2) return;
  for (UIBallItem* view : views) view->ShowEquippedLabel(balls->IsCurrentBall(view->ball()));
}

void EquipToken::ManageMultipleEquippedBallCustomization() {
  UIReceiveCardPage* page = receiveCardPage.get();
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  if (page == nullptr || cosmetics == nullptr) return;
  // Each cosmetic card's equip marks follow what is worn now.
  for (EquipToken* card : page->EquipTokens()) {
    if (card->customizationBallItemData.id <= 0) continue;
    card->m_bEquipped = cosmetics->IsEquipped(card->customizationBallItemData.id);
    Show(card->EquippedIcon, card->m_bEquipped);
    // The hint and the worn mark exclude each other, and a duplicate gets no hint at all.
    Show(card->EquipIconButton, !card->isDuplicate() && !card->m_bEquipped);
  }
}

void EquipToken::StartReveal() {
  // Bag categories above 6 take two taps. The first moves tapCount from 0 to 1 and plays the
  // card's own effect in place of the random one; the second finds tapCount at 1 and turns the
  // card. A card whose effect is None has nothing to announce, so its first tap falls through and
  // turns it at once.
  if (static_cast<int32_t>(thisBagCategory) > 6 && tapCount != 1) {
    isRandomCard = false;
    tapCount = 1;
    if (CheckRevealEffectBefore(true, false, false)) {
      Play("menu_card_fx");
      return;
    }
  }
  // From 2 on, AutoClickOnToken refuses to start another reveal, so the routine runs once per
  // filling unless tapCount is reset.
  tapCount = 2;
  // The waiting effects are switched off before the turn; the routine may bring the card's own
  // effect back once its front is visible.
  if (RevealEffectsElement* before = revealEffectsBefore.get()) {
    before->SetActiveEffectByType(Types::Premium, false);
    before->SetActiveEffectByType(Types::Vip, false);
    before->SetActiveEffectByType(Types::Random, false);
  }
  if (item != nullptr && item->rarity == CustomizationItemRarity::common)
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_sticker_common", 0.75f, 0.3f);
  Play(skill != nullptr || ball != nullptr ? "menu_skills_sticker" : "menu_skills_sticker_short");
  // Stays -1 without a ball or without its data, which matches neither category tested below.
  const auto ballCategory = ball != nullptr && ball->BallData ? static_cast<int32_t>(ball->BallData->category) : -1;
  if ((item != nullptr && item->rarity == CustomizationItemRarity::premium) || ballCategory == 1) {
    Play("menu_sticker_premium");
    Play("menu_career_crowd");
  } else if ((item != nullptr && item->rarity == CustomizationItemRarity::vip) || ballCategory == 2) {
    Play("menu_sticker_epic");
    Play("menu_career_crowd");
  }
  reveal_ = StartRoutine(CollectTask());
}

// Returns whether an effect was started, which callers use to decide on the sound and, in
// StartReveal, on waiting for a second tap. The random effect takes precedence over the card's own
// while isRandomCard is set, so callers clear that flag first to disclose the real one.
bool EquipToken::CheckRevealEffectBefore(bool shake, bool noExplosion, bool noBack) {
  // CollectTask sets up its glow just when this object is active, so switching it off again for a
  // None effect also spares the reveal the fade.
  if (engine::Transform* after = revealEffectsAfter.get()) after->gameObject()->SetActive(true);
  const Types effect = isRandomCard ? Types::Random : effectType;
  if (effect == Types::None) {
    if (engine::Transform* after = revealEffectsAfter.get()) after->gameObject()->SetActive(false);
    return false;
  }
  SetRevealEffectsBefore(effect, shake, noExplosion, noBack);
  return true;
}

void EquipToken::SetRevealEffectsBefore(Types type, bool shake, bool noExplosion, bool noBack) {
  RevealEffectsElement* before = revealEffectsBefore.get();
  if (before != nullptr) {
    before->SetActiveEffectByType(type, true);
    for (engine::ParticleSystem* particles : before->GetParticleSystems(type)) {
      if (particles == nullptr) continue;
      // noExplosion stops the particles' emission while the effect object itself stays active.
      particles->SetEmissionEnabled(!noExplosion);
      if (type == Types::Premium) particles->SetStartColor(UIBagCardSection::cardColors[1]);
      if (type == Types::Vip) particles->SetStartColor(UIBagCardSection::cardColors[2]);
    }
  }
  // The card's shake animation plays even without an effects element; the other options need one
  // and are skipped when it is absent.
  if (shake) {
    if (engine::Animation* anim = Anim.get()) anim->Play("EquipTokenShake@");
  } else if (before != nullptr) {
    before->SetShakeDispatcherEnable(type, false);
  }
  if (noBack && before != nullptr) before->SetBackOverEnable(type, false);
}

CustomizationItemRarity EquipToken::RevealRarity() const {
  // For stat cards from categories up to 6 the bag decides the rarity, not effectType: the four
  // listed categories give premium and the rest vip, so such a card is not revealed as common. All
  // other cards follow effectType, where Random and None fall through to common.
  if (skill != nullptr && static_cast<int32_t>(thisBagCategory) <= 6) {
    using C = BagData::BagCategory;
    switch (thisBagCategory) {
      case C::common:
      case C::premium:
      case C::commonPromo:
      case C::premiumPromo: return CustomizationItemRarity::premium;
      default: return CustomizationItemRarity::vip;
    }
  }
  if (effectType == Types::Premium) return CustomizationItemRarity::premium;
  if (effectType == Types::Vip) return CustomizationItemRarity::vip;
  return CustomizationItemRarity::common;
}

engine::Routine EquipToken::CollectTask() {
  // Taken once before the first wait, so glow colour, camera shake and burst agree even if the
  // card's fields change meanwhile.
  const CustomizationItemRarity r = RevealRarity();
  // Blocks taps until the flag is cleared near the end, where m_bShown takes over.
  m_bShowing = true;
  engine::Animation* anim = Anim.get();
  if (anim != nullptr) anim->Play("EquipTokenCollect@");
  if (item != nullptr || customizationBallItemData.id > 0) Show(EquipIconBack, true);
  // Waits a fraction of the clip, not its full length: a clip of 1.4 s gives 0.4 s.
  co_await engine::WaitForSeconds{ClipLength(anim, "EquipTokenCollect@") / 3.5f};

  engine::SpriteRenderer* glow = nullptr;
  if (engine::Transform* after = revealEffectsAfter.get(); after != nullptr && after->gameObject()->activeSelf()) {
    // The children of the after-glow are picked by position: 0 for items, 1 for balls, 2 for
    // everything else. Reordering them in the template would show the wrong sprite; a missing
    // child just means no glow.
    const int32_t child = item != nullptr ? 0 : ball != nullptr ? 1 : 2;
    if (child < after->childCount()) {
      engine::GameObject* sprite = after->GetChild(child)->gameObject();
      sprite->SetActive(true);
      glow = sprite->GetComponent<engine::SpriteRenderer>();
      if (glow != nullptr)
        glow->SetColor(r == CustomizationItemRarity::premium ? categoryPremiumColorFade : categoryVipColorFade);
    }
  }
  // Plain item cards are left out because their picture is the icon on the back, which was enabled
  // before the first wait.
  if (skill != nullptr || ball != nullptr || currency || customizationBallItemData.id > 0 || emoteId ||
      genericPrizeId != -1)
    Show(uiContainer, true);
  while (anim != nullptr && anim->IsPlaying("EquipTokenCollect@")) {
    const engine::AnimationState* state = anim->GetState("EquipTokenCollect@");
    // The rest of the reveal starts at 65 % of the clip and overlaps its tail. The loop also ends
    // if the clip stops or its state disappears, so the routine cannot hang here.
    if (state == nullptr || state->normalizedTime() >= 0.65f) break;
    co_await engine::NextFrame{};
  }

  Show(Specular, true);
  if (Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance())
    if (CameraShake* shake = cameras->shake.get()) {
      if (r == CustomizationItemRarity::vip) {
        shake->RandomShake(0.016f, 5, 0.33f);
      } else if (r == CustomizationItemRarity::premium || skill != nullptr) {
        shake->RandomShake(0.012f, 5, 0.3f);
      } else {
        shake->RandomShake(0.003f, 5, 0.3f);
      }
    }
  if (TokenRevealEffects* effects = revealEffects.get()) {
    if (skill != nullptr) {
      // Uses effectType and not r, because r may come from the bag's category for a stat card; the
      // burst shows the card's own rarity.
      effects->ShowSkillEffect(effectType == Types::Vip       ? CustomizationItemRarity::vip
                               : effectType == Types::Premium ? CustomizationItemRarity::premium
                                                              : CustomizationItemRarity::common);
    } else if (item != nullptr) {
      effects->ShowItemEffect(r);
    } else {
      effects->ShowBallEffect(r);
    }
  }
  // Cleared first so that the check below starts the card's real effect.
  isRandomCard = false;
  if (CheckRevealEffectBefore(true, false, true)) Play("menu_card_fx");

  if (glow != nullptr) {
    // The glow keeps its rarity colour for 0.15 s, then turns white and fades. With the default
    // linear curve, t = 0.275 gives 0.275 / 0.55 = 0.5 and so an alpha of 0.5.
    co_await engine::WaitForSeconds{0.15f};
    float t = 0.0f;
    while (t < 0.55f) {
      engine::Color c = engine::Color::white();
      c.a = 1.0f - revealEffectsAfterAnim.Evaluate(engine::Mathf::Clamp01(t / 0.55f));
      glow->SetColor(c);
      co_await engine::NextFrame{};
      t += TimeManager::deltaTime();
    }
  }

  if (ball != nullptr && ball->PrevQuantity == 0) Show(newTextUi, true);
  if (contentType == ContentType::GenericPrize && PlayerData::ProductIsPiggyBank(genericPrizeId)) Show(newTextUi, true);
  // The number of cards won, from the counts before and after: 4 then 7 gives 3 and shows the
  // indicator, while a gain of 1 leaves it hidden.
  const int32_t gained = skill != nullptr ? skill->Quantity - skill->PrevQuantity
                         : ball != nullptr ? ball->Quantity - ball->PrevQuantity
                                           : 0;
  if (((skill != nullptr || ball != nullptr) && gained > 1) ||
      (contentType == ContentType::GenericPrize && genericPrizeQuantity > 1))
    Show(cardCountGO, true);
  co_await engine::WaitForSeconds{0.1f};

  if (isDuplicate()) {
    // The duplicate is first shown as the item it is for 1.2 s, then the swap effect covers the
    // moment the contents change.
    Show(cardDuplicate, true);
    Show(newTextUi, false);
    Play("baloon_rematch_yes");
    Show(cardCountGO, false);
    Show(uiContainer, true);
    co_await engine::WaitForSeconds{1.2f};
    Show(FxDuplicatedItemSwap, true);
    Play("menu_skills_sticker_short", 0.8f);
    co_await engine::WaitForSeconds{0.1f};
    // Dropped before the currency is filled in, so the later steps skip the item's equip marks and
    // no longer treat the card as an item.
    item = nullptr;
    PlayerData::CurrencyPrize prize;
    prize.quantity = replaceWithProduct.quantity;
    // Any product type other than hardCurr is paid as coins.
    prize.isHardCurrency = replaceWithProduct.type == BagsProduct::BagsProductType::hardCurr;
    InitCurrency(prize);
    if (anim != nullptr) anim->Play("EquipTokenShakeDuplicate@");
    Show(uiContainer, true);
    co_await engine::WaitForSeconds{0.3f};
    co_await engine::WaitForSeconds{0.3f};
  } else {
    co_await engine::WaitForSeconds{0.3f};
  }

  // Both flags change before the page is told, so whatever the page does in response already sees
  // a finished card.
  m_bShown = true;
  m_bShowing = false;
  // A card without currency counts as settled, which also keeps OnDestroy from building a
  // replacement prize for it.
  HasAddedCurrencies = !currency.has_value();
  if (UIReceiveCardPage* page = receiveCardPage.get()) page->OnEquipTokenShown(this);
  if (item != nullptr) {
    m_bEquipped = UIReceiveCardPage::ItemWorn(item);
    Show(EquippedIcon, m_bEquipped);
    Show(EquipIconButton, !isDuplicate() && !m_bEquipped && UIReceiveCardPage::ItemEquippable(item));
  }
  co_await engine::WaitForSeconds{0.3f};

  if (skill != nullptr) {
    // Passes the won ID to the page after the card is marked shown, so progress of cards with that
    // ID follows the reveal.
    if (UIReceiveCardPage* page = receiveCardPage.get()) page->UpdateTokens(skill->ID);
  } else if (ball != nullptr) {
    if (UIReceiveCardPage* page = receiveCardPage.get()) page->UpdateTokens(ball->ID);
  } else if (customizationBallItemData.id > 0) {
    // Shown: the worn mark, or the hint to wear it.
    const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    m_bEquipped = cosmetics != nullptr && cosmetics->IsEquipped(customizationBallItemData.id);
    Show(EquippedIcon, m_bEquipped);
    Show(EquipIconButton, !isDuplicate() && !m_bEquipped);
  }
  // Everything below concerns coins and cash, including those that replaced a duplicate.
  if (!currency) co_return;

  UICurrencyItem* view = CurrencyView();
  // Read before the waits, because the view may be gone when the bar is updated.
  const bool cash = view != nullptr ? view->currency.isHardCurrency : currency->isHardCurrency;
  CreditCurrency(true);
  if (view != nullptr) view->TogglePrizeRecivingAnim(true);
  // The bar is refreshed after the pieces have had time to fly: 0.5 s for cash, 0.8 s for coins.
  // The page is checked again since it may have closed meanwhile.
  co_await engine::WaitForSeconds{cash ? 0.5f : 0.8f};
  if (receiveCardPage)
    if (CurrencyBarManager* bars = CurrencyBarManager::Instance())
      if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateInterfaceCurrency(!cash);
  // The view may have gone with the page during the wait.
  if (UICurrencyItem* still = CurrencyView()) still->TogglePrizeRecivingAnim(false);
}

void EquipToken::CreditCurrency(bool withFeedback) {
  // The answer that brought the card paid its currency already, however late
  // it came; the card only shows it fly to the bar.
  if (HasAddedCurrencies || !currency) return;
  // Set before the feedback, so a later call, such as the one from OnDestroy after a finished
  // reveal, returns at once.
  HasAddedCurrencies = true;
  if (!withFeedback) return;
  // From the card on the game camera's picture to the interface's world at the same depth.
  Vector3 spawn = transform()->position();
  Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance();
  engine::Camera* game = cameras != nullptr ? cameras->cam.get() : nullptr;
  const UIRoot* root = UIRoot::Instance();
  engine::Camera* ui = root != nullptr ? root->UICamera.get() : nullptr;
  // Without both cameras the card's own world position is used unchanged.
  if (game != nullptr && ui != nullptr) spawn = ui->ScreenToWorldPoint(game->WorldToScreenPoint(spawn));
  // The spawn arguments are fixed, so the feedback does not grow with the amount won.
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
    if (currency->isHardCurrency) {
      feedback->SpawnCash(3, spawn, 0.1f);
    } else {
      feedback->SpawnCoins(5, spawn, 0.1f);
    }
  }
}

engine::Routine EquipToken::ActivateAdContentDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  Show(cardAdContent, true);
}

void EquipToken::OnDestroy() {
  // A card left unturned still pays what it holds; an unturned duplicate
  // pays the product that replaces it.
  if (isDuplicate() && !currency && !HasAddedCurrencies) {
    // Reached by a duplicate that was not swapped yet; after the swap the card already holds its
    // currency. The field is set directly, without InitCurrency, as a card being destroyed needs
    // no view.
    PlayerData::CurrencyPrize prize;
    prize.quantity = replaceWithProduct.quantity;
    prize.isHardCurrency = replaceWithProduct.type == BagsProduct::BagsProductType::hardCurr;
    currency = prize;
  }
  // Passing false settles the currency without touching cameras or feedback objects, which may be
  // going away along with the card.
  CreditCurrency(false);
}
