/*
 * Runs one prize card from filling to flight. An Init method stores the content, picks the reveal
 * effect and, for most kinds, copies the matching view into the card. InitPos then records the
 * start and the destination and spins the body. While showed is set, Update moves the card each
 * frame: first to a waypoint outside the bag, then to its place, and after ChangeDestination back
 * to where it started. Arrivals are reported to UIReceiveCardPage, and upgrades go through the
 * page as well.
 */
#include "rewards/bags/EquipToken.h"

#include <algorithm>

#include "config/records/SkillData.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/UIEmoteItem.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UISkillItem.h"
#include "economy/UICurrencyItem.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "persistence/LocalizationManager.h"
#include "rewards/bags/GenderTokenSprite.h"
#include "rewards/bags/TokenRevealEffects.h"
#include "rewards/bags/UIGenericItemToken.h"
#include "rewards/bags/UIReceiveCardPage.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(EquipToken, engine::Component);
ENGINE_REGISTER_ENUM(EquipToken::ContentType, Item, Ball, Skill, Currency, VideoAds, BallCustomizationItem, Emote,
                     GenericPrize, None);

namespace {

// An empty reference is ignored, so callers need not check which parts a card has. Comparing with
// activeSelf first means SetActive runs only on a real change, which matters for calls made every
// frame.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.get(); go != nullptr && go->activeSelf() != value) go->SetActive(value);
}

void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
  if (engine::GameObject* go = object.get())
    if (engine::TextMesh* mesh = go->GetComponent<engine::TextMesh>()) mesh->text = text;
}

}  // namespace

// ---------------------------------------------------------------- filling

EquipToken::RevealEffectsTypes EquipToken::EffectOf(CustomizationItemRarity rarity) {
  // Rarities other than premium and vip get no effect.
  switch (rarity) {
    case CustomizationItemRarity::premium: return RevealEffectsTypes::Premium;
    case CustomizationItemRarity::vip: return RevealEffectsTypes::Vip;
    default: return RevealEffectsTypes::None;
  }
}

// Replaces the card's content view with a fresh copy of the given one. The old view goes first,
// even when the source or the container is missing, so a refilled card does not keep showing its
// former content. In that case itemView_ stays empty and the typed view getters return null.
void EquipToken::PlaceView(const engine::Ref<engine::GameObject>& view) {
  // Destroyed at once, not at the end of the frame, so the old and the new view are never in the
  // container together.
  if (engine::GameObject* old = itemView_.get()) engine::Object::DestroyImmediate(old);
  itemView_ = {};
  engine::GameObject* source = view.get();
  engine::GameObject* container = uiContainer.get();
  if (source == nullptr || container == nullptr) return;
  engine::GameObject* copy = engine::Instantiate(*source, container);
  copy->SetActive(true);
  copy->transform()->SetSiblingIndex(0);
  copy->transform()->SetLocalPosition(Vector3::zero());
  itemView_ = copy;
}

// Picks the rarity badge by object name: under equipIconBack/Rarity the child with the matching
// name is active and the others are not. Renaming those children or the path makes the badge
// disappear or stay unchanged without an error.
void EquipToken::SetRarityChild(CustomizationItemRarity rarity) {
  engine::Animation* anim = Anim.get();
  if (anim == nullptr) return;
  engine::Transform* rarities = anim->transform()->Find("equipIconBack/Rarity");
  if (rarities == nullptr) return;
  // Rarities other than vip and premium show the common badge, in line with EffectOf giving them
  // no effect.
  const char* name = rarity == CustomizationItemRarity::vip ? "vip" : rarity == CustomizationItemRarity::premium ? "premium" : "common";
  for (int32_t i = 0; i < rarities->childCount(); ++i) {
    engine::GameObject* child = rarities->GetChild(i)->gameObject();
    child->SetActive(child->name() == name);
  }
}

// Shows the item's picture in one of two ways: drawn into a render texture on the mesh, or as a
// plain sprite. Each way hides the other's object, so the two pictures do not overlap.
void EquipToken::SetItemIcon(const CharacterCustomizationModelSO& model) {
  engine::SpriteRenderer* sprite = EquipIconBackSprite.get();
  engine::MeshRenderer* drawn = EquipIconBackTexture.get();
  // A blit model needs its texture, mask and material. If one is missing, neither branch runs,
  // because the second takes only models without blitIcon, and the picture objects stay as they
  // were.
  if (model.blitIcon && model.EquipIconTexture && model.EquipIconMask && model.EquipIconBlitMaterial && drawn != nullptr) {
    if (sprite != nullptr) sprite->gameObject()->SetActive(false);
    drawn->gameObject()->SetActive(true);
    iconBlitTex = model.GenerateRenderTextureForIcon();
    model.BlitIconOnRenderTexture(iconBlitTex);
    std::shared_ptr<engine::Material> material = drawn->material();
    // A renderer without a material gets a new one, since the texture would otherwise have nothing
    // to go on.
    if (!material) {
      material = engine::Material::Create();
      drawn->SetMaterial(material);
    }
    material->SetMainTexture(iconBlitTex);
    // The quad takes the picture's proportions.
    engine::Transform* t = drawn->transform();
    const Vector3 scale = t->localScale();
    // The casts keep the fraction: a 128 by 256 picture gives 0.5, where whole-number division
    // would give 0.
    const float ratio = static_cast<float>(model.EquipIconTexture->width()) / static_cast<float>(model.EquipIconTexture->height());
    t->SetLocalScale(Vector3{ratio * scale.y, scale.z, 0.0f});
  } else if (!model.blitIcon && model.EquipIcon && sprite != nullptr) {
    sprite->gameObject()->SetActive(true);
    sprite->SetSprite(model.EquipIcon);
    if (drawn != nullptr) drawn->gameObject()->SetActive(false);
  }
  if (engine::SpriteRenderer* tint = EquipIconBackSpriteTint.get()) {
    // Switched off for a model without a tint, so a refilled card does not keep the tint of its
    // previous item.
    tint->gameObject()->SetActive(model.EquipIconTint != nullptr);
    if (model.EquipIconTint) tint->SetSprite(model.EquipIconTint);
  }
  if (sprite != nullptr) sprite->transform()->SetLocalScale(Vector3{0.82f, 0.82f, 1.0f});
}

// A duplicateId below 1 hides the marker. From 1 up only its text is prepared; this method does
// not make the marker visible.
void EquipToken::DuplicateMarker() {
  if (replaceWithProduct.duplicateId < 1) {
    Show(cardDuplicate, false);
  } else {
    SetText(tfDuplicate, LocalizationManager::Localized("duplicate"));
  }
}

// Drops the item, stat, ball and currency, so that IsReady and the view getters do not answer for
// earlier content. Emote, ball customization and generic prize are kept in other fields, which
// this does not touch; InitEmote and InitGenericPrize reset those of the other kinds themselves.
void EquipToken::ClearContents() {
  item = nullptr;
  skill = nullptr;
  ball = nullptr;
  currency.reset();
}

void EquipToken::InitSkill(Rerora::Skill* s) {
  // The threshold depends on which page is active, so it is chosen again at each filling, before
  // the gain is compared with it.
  currentSkillVipLine = UIReceiveCardPage::ActivePageIsCupReward() ? skillVipLineForSpecialEvents : skillVipLine;
  SetText(tfNew, LocalizationManager::Localized("label_new"));
  Show(uiContainer, false);
  Show(EquipIconBack, false);
  PlaceView(uiSkillItem);
  ClearContents();
  // Must be stored before SkillView is called, which returns null while skill is null; the view
  // would then stay without its setup.
  skill = s;
  m_bEquipped = false;
  Show(cardCountGO, false);
  Show(newTextUi, false);
  // A null stat leaves the card empty: the old content is gone, and the count, effect and
  // canBeTurned are not updated.
  if (s == nullptr) return;
  if (UISkillItem* view = SkillView()) {
    view->Setup(UISkillItem::UISkillItemData{false, s->Skilltype}, true);
    // The callback keeps a Ref and looks the card up on each call, so an upgrade reported after
    // the card is gone does nothing.
    engine::Ref<EquipToken> self(this);
    view->OnUpgrade.Subscribe([self](int32_t id) {
      if (EquipToken* card = self.get()) card->OnUpgrade(id);
    });
  }
  // The gain since the previous quantity, not the total: going from 3 to 7 shows x4.
  const int32_t gained = s->Quantity - s->PrevQuantity;
  countText_ = "x" + std::to_string(gained);
  SetText(uiCountIndicator, countText_);
  contentType = ContentType::Skill;
  // A gain above the threshold is Vip, one from 2 up to and including it is Premium, and 1 or less
  // has no effect. With a threshold of 5, a gain of 6 is Vip and 5 is still Premium.
  if (gained > currentSkillVipLine) {
    effectType = RevealEffectsTypes::Vip;
  } else if (gained >= 2) {
    effectType = RevealEffectsTypes::Premium;
  } else {
    effectType = RevealEffectsTypes::None;
  }
  DuplicateMarker();
  canBeTurned = true;
}

// Can be called repeatedly until the ball's icon is available. ballIsReady turns true only on the
// call that finds the icon, and the view, texts and effect are set up in that same call. Later
// calls with the same ball skip the setup, so the view is not rebuilt and OnUpgrade is not
// subscribed twice.
void EquipToken::InitBall(BallObj* b) {
  if (b == nullptr) {
    ballIsReady = false;
    return;
  }
  if (b != ball || !ballIsReady) {
    ballIsReady = false;
    item = nullptr;
    skill = nullptr;
    currency.reset();
    ball = b;
    // The ball is already stored here but ballIsReady is still false, so the next call with the
    // same ball tries again. canBeTurned is not set on this path.
    if (!b->GetBallIconForUi()) return;
    contentType = ContentType::Ball;
    using Category = BallJsonData::BallCategory;
    // A ball without its data counts as common and so gets no effect.
    const Category category = b->BallData ? b->BallData->category : Category::common;
    // Categories other than common and vip give Premium, the opposite of EffectOf, where values
    // not listed give no effect.
    effectType = category == Category::common ? RevealEffectsTypes::None
                 : category == Category::vip  ? RevealEffectsTypes::Vip
                                              : RevealEffectsTypes::Premium;
    ballIsReady = true;
    SetText(tfNew, LocalizationManager::Localized("label_new"));
    Show(uiContainer, false);
    Show(EquipIconBack, false);
    PlaceView(uiBallItem);
    countText_ = "x" + std::to_string(b->Quantity - b->PrevQuantity);
    SetText(uiCountIndicator, countText_);
    Show(cardCountGO, false);
    Show(newTextUi, false);
    if (UIBallItem* view = BallView()) {
        view->Setup(b, true, false);
      engine::Ref<EquipToken> self(this);
      view->OnUpgrade.Subscribe([self](int32_t id) {
        if (EquipToken* card = self.get()) card->OnUpgrade(id);
      });
    }
    m_bEquipped = false;
    DuplicateMarker();
  }
  canBeTurned = true;
}

// The view getters check both the placed view and the matching content field, so a view left from
// other content is not returned. Inactive children are searched too, because the container is
// already hidden when the fillers ask for the view.
UISkillItem* EquipToken::SkillView() const {
  engine::GameObject* view = itemView_.get();
  return view != nullptr && skill != nullptr ? view->GetComponentInChildren<UISkillItem>(true) : nullptr;
}

UICurrencyItem* EquipToken::CurrencyView() const {
  engine::GameObject* view = itemView_.get();
  return view != nullptr && currency ? view->GetComponentInChildren<UICurrencyItem>(true) : nullptr;
}

// InitEmote has to set emoteId before it calls this, or the cell gets no setup and no tap
// callback.
UIEmoteItem* EquipToken::EmoteView() const {
  engine::GameObject* view = itemView_.get();
  return view != nullptr && emoteId ? view->GetComponentInChildren<UIEmoteItem>(true) : nullptr;
}

UIBallItem* EquipToken::BallView() const {
  engine::GameObject* view = itemView_.get();
  return view != nullptr && ball != nullptr ? view->GetComponentInChildren<UIBallItem>(true) : nullptr;
}

// ---------------------------------------------------------------- progress of stat and ball cards

void EquipToken::UpdateContent(int32_t forItem) {
  // Cards of another ball or stat ignore the call, and a running upgrade is not interrupted. A
  // ball view must also be active in the hierarchy; for a stat, IsAnimatingWithLocalChecks decides
  // alone.
  if (UIBallItem* view = BallView()) {
    if (!view->IsUpgrading() && view->gameObject()->activeInHierarchy() && ball->ID == forItem)
      view->AnimateExpFromPrevToCurrent();
  } else if (UISkillItem* stat = SkillView()) {
    if (!stat->IsAnimatingWithLocalChecks() && skill->ID == forItem) stat->AnimateExpFromPrevToCurrent();
  }
}

void EquipToken::UpdateContentForUpgrade(int32_t forItem) {
  // The guards are those of UpdateContent, so a card already playing its upgrade does not start it
  // over.
  if (UIBallItem* view = BallView()) {
    if (!view->IsUpgrading() && view->gameObject()->activeInHierarchy() && ball->ID == forItem) view->AnimateUpgrade();
  } else if (UISkillItem* stat = SkillView()) {
    if (!stat->IsAnimatingWithLocalChecks() && skill->ID == forItem) stat->AnimateUpgrade();
  }
}

// The card that was tapped does not animate itself here; it relies on the page, and without a page
// nothing plays.
void EquipToken::OnUpgrade(int32_t itemId) {
  // Every card of the same ball or stat plays the upgrade.
  if (UIReceiveCardPage* page = receiveCardPage.get()) page->UpdateTokensForUpgrade(itemId);
}

// An id of -1 marks empty data and leaves the card's content as it was. Data without a model still
// sets the content, effect and badge, but places no view and does not set canBeTurned.
void EquipToken::InitCustomizationBallItem(const BallsCustomizationDataManager::BallCustomizationData& data) {
  if (data.id == -1) {
    ballIsReady = false;
    return;
  }
  ClearContents();
  customizationBallItemData = data;
  contentType = ContentType::BallCustomizationItem;
  effectType = EffectOf(data.rarity);
  SetRarityChild(data.rarity);
  if (!data.ballCustomizationItemModelSO) return;
  Show(uiContainer, false);
  Show(EquipIconBack, false);
  Show(cardCountGO, false);
  Show(newTextUi, false);
  PlaceView(uiBallCustomizationItem);
  DuplicateMarker();
  canBeTurned = true;
}

void EquipToken::InitCurrency(const PlayerData::CurrencyPrize& prize) {
  Show(uiContainer, false);
  Show(EquipIconBack, false);
  PlaceView(uiCurrencyItem);
  Show(cardCountGO, false);
  Show(newTextUi, false);
  item = nullptr;
  skill = nullptr;
  ball = nullptr;
  // Stored before CurrencyView is called, which returns null without a currency, so the view would
  // miss its Setup.
  currency = prize;
  if (UICurrencyItem* view = CurrencyView()) view->Setup(prize);
  // The whole amount without an x, unlike stats and balls, whose text shows a gain.
  countText_ = std::to_string(prize.quantity);
  SetText(uiCountIndicator, countText_);
  m_bEquipped = false;
  effectType = RevealEffectsTypes::None;
  contentType = ContentType::Currency;
  DuplicateMarker();
  canBeTurned = true;
}

// Fills the card with a customization item. A null item still clears the earlier stat, ball and
// currency and stores the replacement. An item without a model gets its effect and badge, but no
// icon or character marks, and canBeTurned is not set.
void EquipToken::InitEquip(CustomizationItemData* itemData, const BagsProduct& replaceWith) {
  Show(uiContainer, false);
  skill = nullptr;
  ball = nullptr;
  currency.reset();
  item = itemData;
  m_bEquipped = false;
  // Stored before DuplicateMarker runs below, because the marker reads duplicateId from it.
  replaceWithProduct = replaceWith;
  if (itemData == nullptr) return;
  contentType = ContentType::Item;
  effectType = EffectOf(itemData->rarity);
  SetRarityChild(itemData->rarity);
  if (!itemData->model) return;
  SetItemIcon(*itemData->model);
  const int32_t chars = itemData->availableForCharacters;
  // Bits 2 and 8 belong to the goalkeeper, bits 1 and 4 to the striker, and a mark is shown only
  // when the other side is absent. So 10 shows goalkeeperOnly, 5 shows strikerOnly, and 3 covers
  // both and shows neither.
  const bool keeper = (chars & 2) != 0 || (chars & 8) != 0;
  const bool striker = (chars & 1) != 0 || (chars & 4) != 0;
  Show(goalkeeperOnly, keeper && !striker);
  Show(strikerOnly, striker && !keeper);
  if (GenderTokenSprite* gender = genderSprite.get()) gender->SetCharacter(chars);
  DuplicateMarker();
  canBeTurned = true;
}

bool EquipToken::InitEmote(int32_t id) {
  // The rarity comes with the emote's record: an id without one leaves the card as it was.
  const std::optional<EmoteConfigData> config = EmoteSystem::Instance().GetEmoteConfigData(id);
  if (!config) return false;
  ClearContents();
  customizationBallItemData = {};
  // The empty value for a generic prize; IsReady takes any other number as content.
  genericPrizeId = -1;
  emoteId = id;
  contentType = ContentType::Emote;
  effectType = EffectOf(config->rarity);
  SetRarityChild(config->rarity);
  Show(uiContainer, false);
  Show(EquipIconBack, false);
  Show(cardCountGO, false);
  Show(newTextUi, false);
  PlaceView(uiEmoteItem);
  // The cell reports a tap only; the card decides that it wears the emote.
  if (UIEmoteItem* view = EmoteView()) view->Setup(id, [this](int32_t) { ToggleWonEmote(); });
  DuplicateMarker();
  canBeTurned = true;
  return true;
}

// No rarity is looked up for a generic prize, so it gets the common badge and no effect. Emote and
// ball customization are reset here because ClearContents does not cover them.
void EquipToken::InitGenericPrize(int32_t prizeId, int32_t quantity) {
  genericPrizeId = prizeId;
  genericPrizeQuantity = quantity;
  ClearContents();
  customizationBallItemData = {};
  emoteId.reset();
  contentType = ContentType::GenericPrize;
  effectType = RevealEffectsTypes::None;
  SetRarityChild(CustomizationItemRarity::common);
  Show(uiContainer, false);
  Show(cardCountGO, false);
  countText_ = "x" + std::to_string(quantity);
  SetText(uiCountIndicator, countText_);
  SetText(tfNew, LocalizationManager::Localized("label_new"));
  Show(newTextUi, false);
  PlaceView(UiGenericItemToken);
  if (engine::GameObject* view = itemView_.get())
    if (UIGenericItemToken* token = view->GetComponent<UIGenericItemToken>()) token->Setup(prizeId);
  // Hidden outright and not through DuplicateMarker, so a duplicateId left from an earlier filling
  // has no influence.
  Show(cardDuplicate, false);
  canBeTurned = true;
}

// Places no view and sets no text. InitPos chooses the inside and the labels from contentType, so
// this has to run before it.
void EquipToken::InitVideoAdsCard() {
  ClearContents();
  effectType = RevealEffectsTypes::None;
  contentType = ContentType::VideoAds;
  canBeTurned = true;
}

void EquipToken::HideVideoAdsCard() {
  if (engine::Animation* animation = adButtonAnimation.get()) animation->Play("CardAdContent@Hide");
}

// False only stores the flag and leaves both insides as they are. InitPos sets the insides again
// from contentType, so for a card that is not a video card the random look lasts only if this is
// called after it.
void EquipToken::SetIsRandom(bool val) {
  isRandomCard = val;
  if (val) {
    Show(cardInsideRandomGO, true);
    Show(cardInsideGO, false);
  }
}

// ---------------------------------------------------------------- flight

void EquipToken::InitPos(engine::Transform* destination, int32_t pos, Vector3 startDir) {
  Show(cardAdContent, false);
  if (contentType == ContentType::VideoAds) {
    Show(cardInsideRandomGO, true);
    Show(cardInsideGO, false);
    SetText(textUncover, LocalizationManager::Localized("uncover_label"));
    SetText(textUncoverShadow, LocalizationManager::Localized("uncover_label"));
    SetText(textWatchAd, LocalizationManager::Localized("watch_ad_label"));
  } else {
    Show(cardInsideGO, true);
    Show(cardInsideRandomGO, false);
  }
  Show(uiContainer, false);
  // The current position is used twice: with startDir added it is the waypoint outside the bag,
  // and by itself it is where ChangeDestination sends the card back to. The card must therefore
  // already be at its starting point. From (1, 0, 0) with a startDir of (0, 2, 0), the waypoint is
  // (1, 2, 0).
  const Vector3 here = transform()->position();
  m_kFirstPosOutOfBag = here + startDir;
  startPosition = here;
  m_pDestination = destination;
  MoveSpeed = 4.0f;
  goingOut = false;
  // Copied once, so a destination that moves later does not redirect the flight. Its rotation is
  // read live in FlyIn instead. Without a destination the target is the card's own position.
  destinationPosition = destination != nullptr ? destination->position() : here;
  if (!m_pRigidbody) m_pRigidbody = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = m_pRigidbody.get()) {
    // Three draws, x then y then z, from the shared generator.
    const float x = engine::Random::Range(-5.0f, 5.0f);
    const float y = engine::Random::Range(-5.0f, 5.0f);
    const float z = engine::Random::Range(-5.0f, 5.0f);
    body->AddTorque(Vector3{x, y, z}, engine::ForceMode::Impulse);
  }
  Show(EquipIconBack, false);
  Show(AnimEffect, false);
  Show(stars, true);
  // The four labels depend on the button too: a card without one skips them all.
  if (EquipIconButton) {
    Show(EquipIconButton, false);
    Show(EquippedIcon, false);
    SetText(premium, LocalizationManager::Localized("items_premium_tag"));
    SetText(vip, LocalizationManager::Localized("items_vip_tag"));
    SetText(equipIcon, LocalizationManager::Localized("menu_equip"));
    SetText(equippedIcon, LocalizationManager::Localized("items_equipped"));
  }
  // Cards dealt later draw their shine over the earlier ones.
  if (engine::GameObject* shine = Specular.get()) {
    // The same number goes into the materials' mask index and the sprite's sorting order, and the
    // two must stay equal. The card at position 2 gets 17 in both.
    const int32_t order = pos + 15;
    if (engine::MeshRenderer* mesh = shine->GetComponent<engine::MeshRenderer>())
      if (std::shared_ptr<engine::Material> material = mesh->material()) material->SetFloat("MaskIndex", static_cast<float>(order));
    if (engine::SpriteRenderer* sprite = shine->GetComponent<engine::SpriteRenderer>()) {
      if (std::shared_ptr<engine::Material> material = sprite->material()) material->SetFloat("MaskIndex", static_cast<float>(order));
      sprite->SetSortingOrder(order);
    }
  }
}

// Starts the flight back. Clearing reachedFirstPos sends the card through the waypoint again, and
// the body stops being kinematic, which FlyIn made it on arrival. The speed is lower than the 4
// set by InitPos.
void EquipToken::ChangeDestination() {
  reachedFirstPos = false;
  destinationPosition = startPosition;
  if (engine::Rigidbody* body = m_pRigidbody.get()) body->SetIsKinematic(false);
  goingOut = true;
  MoveSpeed = 2.5f;
}

bool EquipToken::IsInPosition() const {
  // False without a destination, wherever the card is. The distance is to the stored target, so
  // after ChangeDestination it is measured to the starting point.
  return m_pDestination && Vector3::Distance(destinationPosition, transform()->position()) <= kInPosition;
}

// One kind of content is enough. A video card has no content field of its own, so it is recognised
// by its type.
bool EquipToken::IsReady() const {
  const bool adShown = cardAdContent && cardAdContent->activeSelf();
  return item != nullptr || skill != nullptr || ball != nullptr || currency.has_value() || adShown ||
         customizationBallItemData.id > 0 || emoteId.has_value() || genericPrizeId != -1 ||
         contentType == ContentType::VideoAds;
}

// Covers a share of the remaining distance, so the card slows down as it comes near. At speed 4
// and a frame of 0.05 seconds the share is 0.2: from 10 units away it moves 2, then 1.6. The clamp
// at 1 makes a long frame land on the point and not beyond it.
void EquipToken::StepTowards(Vector3 point) {
  const float k = engine::Mathf::Clamp(TimeManager::deltaTime() * MoveSpeed, 0.0f, 1.0f);
  const Vector3 p = transform()->position();
  transform()->SetPosition(p + (point - p) * k);
}

void EquipToken::Update() {
  // The card stays still until showed is set, so InitPos can be called well before the flight
  // should begin.
  if (!showed) return;
  if (goingOut) {
    FlyBack();
  } else {
    FlyIn();
  }
}

void EquipToken::FlyIn() {
  // A card standing exactly on the waypoint, as with a zero startDir, skips this leg and its
  // floating animation.
  if (!reachedFirstPos && transform()->position() != m_kFirstPosOutOfBag) {
    // Measured before this frame's step, so the leg ends one frame after the card has come within
    // reach.
    const float distance = Vector3::Distance(transform()->position(), m_kFirstPosOutOfBag);
    StepTowards(m_kFirstPosOutOfBag);
    if (distance < kFirstWaypoint) {
      reachedFirstPos = true;
      if (engine::Animation* anim = Anim.get()) anim->Play("EquipTokenFloating@");
    }
    return;
  }
  reachedFirstPos = true;
  StepTowards(destinationPosition);
  const float d = Vector3::Distance(transform()->position(), destinationPosition);
  if (!check) {
    // Drawn anew each frame until the check has run, so cards start their effect at slightly
    // different distances. At 0.9 it cannot start, at 0.5 it depends on the draw, and closer than
    // 0.2 it is certain, unless the distance is exactly 0.
    const float bound = approachDraws_.Range(0.2f, 0.8f);
    if (d > 0 && d < bound) {
      if (static_cast<int32_t>(thisBagCategory) <= 6) CheckRevealEffectBefore(false, true, false);
      // Set for categories above 6 as well, which ends the draws for them without an effect.
      check = true;
    }
  }
  if (d < kArrived) {
    // This block runs on each frame the card rests in place; the flag keeps the report and the
    // delayed ad content to a single time.
    if (!arrivedOnce_) {
      arrivedOnce_ = true;
      UIReceiveCardPage::ReportCanTapCards();
      if (contentType == ContentType::VideoAds) StartRoutine(ActivateAdContentDelayed(0.75f));
    }
    // A kinematic body no longer follows the spin given in InitPos, which would work against the
    // turn below.
    if (engine::Rigidbody* body = m_pRigidbody.get()) body->SetIsKinematic(true);
    if (engine::Transform* place = m_pDestination.get()) {
      // Capped at 1, so a long frame ends at the destination's rotation.
      const float k = std::min(TimeManager::deltaTime() * RotSpeed, 1.0f);
      transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), place->rotation(), k));
    }
  }
  RefreshItemEquipMarks();
}

// A tap on this card or on another of the same slot changes what is worn:
// the marks follow it every frame.
void EquipToken::RefreshItemEquipMarks() {
  if (!m_bShown) return;
  if (item == nullptr) {
    RefreshCosmeticEquipMarks();
    return;
  }
  const bool worn = UIReceiveCardPage::ItemWorn(item);
  // The marks are touched only on the frame the state flips. The fillers start with m_bEquipped
  // false, so an item that is not worn from the start changes nothing here.
  if (worn == m_bEquipped) return;
  m_bEquipped = worn;
  Show(EquippedIcon, m_bEquipped);
  Show(EquipIconButton, !isDuplicate() && !m_bEquipped && UIReceiveCardPage::ItemEquippable(item));
}

// Handles ball customizations, whose worn state comes from their own manager; without that manager
// they count as not worn. An id of 0 or less means the card has no such content. Unlike items, no
// separate check for being equippable is made.
void EquipToken::RefreshCosmeticEquipMarks() {
  if (customizationBallItemData.id <= 0) return;
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  const bool worn = cosmetics != nullptr && cosmetics->IsEquipped(customizationBallItemData.id);
  if (worn == m_bEquipped) return;
  m_bEquipped = worn;
  Show(EquippedIcon, m_bEquipped);
  Show(EquipIconButton, !isDuplicate() && !m_bEquipped);
}

void EquipToken::FlyBack() {
  const float D = Vector3::Distance(transform()->position(), m_kFirstPosOutOfBag);
  if (!reachedFirstPos && transform()->position() != m_kFirstPosOutOfBag) {
    StepTowards(m_kFirstPosOutOfBag);
    if (D < 1.5f) {
      // Restarts the blend below, so the card leaves the waypoint with weight 0 and turns towards
      // the start gradually.
      interpTime = 0;
      reachedFirstPos = true;
    }
    return;
  }
  if (D < 6.25f || interpTime > 0.4f) {
    const Vector3 p = transform()->position();
    const float k = engine::Mathf::Clamp(TimeManager::deltaTime() * MoveSpeed, 0.0f, 1.0f);
    const Vector3 a = p + (m_kFirstPosOutOfBag - p) * k;
    const Vector3 b = p + (destinationPosition - p) * k;
    // Mixes a step towards the waypoint with one towards the start, weighted by interpTime, which
    // rounds off the corner. At 0.25 the card takes three quarters of the first step and one
    // quarter of the second; from 1 on, only the second.
    transform()->SetPosition(a + (b - a) * engine::Mathf::Clamp01(interpTime));
    interpTime += engine::Time::deltaTime();
  } else {
    StepTowards(destinationPosition);
    if (Vector3::Distance(transform()->position(), destinationPosition) < 2.5f) {
      // Keeps the report to one, although this branch can run on many frames while the card is
      // near its start.
      if (!reachedBackOnce_) {
        reachedBackOnce_ = true;
        UIReceiveCardPage::ReportCanTapCards();
      }
      if (engine::Rigidbody* body = m_pRigidbody.get()) body->SetIsKinematic(true);
    }
  }
}

// ---------------------------------------------------------------- queries

int32_t EquipToken::GetCoinsAmount() const {
  // Coins and cash are told apart by isHardCurrency, so at most one of the two amounts is not 0
  // for a card. Other contents give 0 in both, which lets a caller add up all cards without
  // checking their type.
  return contentType == ContentType::Currency && currency && !currency->isHardCurrency ? currency->quantity : 0;
}

int32_t EquipToken::GetCashAmount() const {
  return contentType == ContentType::Currency && currency && currency->isHardCurrency ? currency->quantity : 0;
}

// These three look at the item only: a ball or emote card answers false whatever its rarity.
bool EquipToken::IsCommonItem() const { return item != nullptr && item->rarity == CustomizationItemRarity::common; }
bool EquipToken::IsPremiumItem() const { return item != nullptr && item->rarity == CustomizationItemRarity::premium; }
bool EquipToken::IsVipItem() const { return item != nullptr && item->rarity == CustomizationItemRarity::vip; }

// A member is visited only if it is listed here. Flight flags and the current content are left
// out, since the Init methods and Update set them at run time.
void EquipToken::Fields(engine::FieldVisitor& v) {
  v.Field("MoveSpeed", MoveSpeed);
  v.Field("RotSpeed", RotSpeed);
  v.Field("cardInsideGO", cardInsideGO);
  v.Field("cardInsideRandomGO", cardInsideRandomGO);
  v.Field("revealEffectsBefore", revealEffectsBefore);
  v.Field("revealEffectsAfter", revealEffectsAfter);
  v.Field("revealEffectsAfterAnim", revealEffectsAfterAnim);
  v.Field("categoryVipColorFade", categoryVipColorFade);
  v.Field("categoryPremiumColorFade", categoryPremiumColorFade);
  v.Field("EquipIconBack", EquipIconBack);
  v.Field("EquipIconButton", EquipIconButton);
  v.Field("EquippedIcon", EquippedIcon);
  v.Field("Anim", Anim);
  v.Field("AnimEffect", AnimEffect);
  // The key here is not the member's name, unlike the others, so renaming the member must not
  // change it.
  v.Field("TokenRevealEffects", revealEffects);
  v.Field("Specular", Specular);
  v.Field("EquipIconBackTexture", EquipIconBackTexture);
  v.Field("EquipIconBackSprite", EquipIconBackSprite);
  v.Field("EquipIconBackSpriteTint", EquipIconBackSpriteTint);
  v.Field("uiSkillItem", uiSkillItem);
  v.Field("uiBallItem", uiBallItem);
  v.Field("uiCurrencyItem", uiCurrencyItem);
  v.Field("uiBallCustomizationItem", uiBallCustomizationItem);
  v.Field("uiEmoteItem", uiEmoteItem);
  v.Field("UiGenericItemToken", UiGenericItemToken);
  v.Field("uiCountIndicator", uiCountIndicator);
  v.Field("uiContainer", uiContainer);
  v.Field("newTextUi", newTextUi);
  v.Field("tfNew", tfNew);
  v.Field("tfDuplicate", tfDuplicate);
  v.Field("cardDuplicate", cardDuplicate);
  v.Field("FxDuplicatedItemSwap", FxDuplicatedItemSwap);
  v.Field("goalkeeperOnly", goalkeeperOnly);
  v.Field("strikerOnly", strikerOnly);
  v.Field("stars", stars);
  v.Field("cardCountGO", cardCountGO);
  v.Field("genderSprite", genderSprite);
  v.Field("cardAdContent", cardAdContent);
  v.Field("premium", premium);
  v.Field("vip", vip);
  v.Field("equipIcon", equipIcon);
  v.Field("equippedIcon", equippedIcon);
  v.Field("textUncover", textUncover);
  v.Field("textUncoverShadow", textUncoverShadow);
  v.Field("textWatchAd", textWatchAd);
  v.Field("adButtonAnimation", adButtonAnimation);
}

const engine::MessageTable& EquipToken::Messages() const {
  // Built on the first call and shared by all cards. The base class's table is passed in, so its
  // messages remain available beside the two taps.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnTokenClick", &EquipToken::OnTokenClick),
                                           engine::Message("OnCanvasTokenClick", &EquipToken::OnCanvasTokenClick)});
  return table;
}
