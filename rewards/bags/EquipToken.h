#pragma once
// One reward card of a received-card page: a 3D card whose front shows one
// prize (an item, a ball's or a stat's cards, coins or cash, a ball cosmetic,
// an emote, a generic prize) or the watch-ad offer of a bag. The page fills
// it, gives it a place and sets `showed`; it then flies out of the bag to its
// place and waits to be turned. Turning is a routine of the card: it swaps a
// duplicate item for its replacement, credits coins and cash once (or on
// destruction when never turned) and tells the page the card is shown.
//
// EquipToken.cpp: filling, flight and queries; EquipTokenReveal.cpp: taps,
// the reveal routine and collection.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "customization/BallById.h"
#include "customization/SkillById.h"
#include "customization/catalogue/CustomizationItemById.h"
#include "config/records/BagData.h"
#include "config/records/BagsProduct.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/RandomStream.h"
#include "engine/math/Vector3.h"
#include "persistence/PlayerData.h"
#include "presentation/effects/RevealEffectsElement.h"

namespace engine {
class Animation;
class MeshRenderer;
class RenderTexture;
class SpriteRenderer;
class Rigidbody;
class Transform;
class TextMesh;
namespace ui {
class Text;
}
}  // namespace engine
namespace Rerora {
class Skill;
}
class BallObj;
class CustomizationItemData;
class CharacterCustomizationModelSO;
class UIReceiveCardPage;
class TokenRevealEffects;
class GenderTokenSprite;
class UIGenericItemToken;
class UIBallItem;
class UISkillItem;
class UICurrencyItem;
class UIEmoteItem;

class EquipToken : public engine::MonoBehaviour {
 public:
  enum class ContentType : int32_t {
    Item = 0,
    Ball = 1,
    Skill = 2,
    Currency = 3,
    VideoAds = 4,
    BallCustomizationItem = 5,
    Emote = 6,
    GenericPrize = 7,
    None = 8,
  };
  using RevealEffectsTypes = RevealEffectsElement::RevealEffectsTypes;

  static constexpr int32_t skillVipLine = 5;
  static constexpr int32_t skillVipLineForSpecialEvents = 3;
  // Distances of the flight (world units).
  static constexpr float kInPosition = 0.05f;
  static constexpr float kFirstWaypoint = 0.06f;
  static constexpr float kArrived = 0.1f;

  // ---- tuning ----
  float MoveSpeed = 4.0f;
  float RotSpeed = 4.0f;

  // ---- contents ----
  // By id: a session state that arrives during the reveal rebuilds the tables
  // these come from.
  CustomizationItemById item;
  SkillById skill;
  BallById ball;
  bool ballIsReady = false;
  BallById prevBall;
  BallsCustomizationDataManager::BallCustomizationData customizationBallItemData;
  std::optional<int32_t> emoteId;
  int32_t genericPrizeId = -1;
  int32_t genericPrizeQuantity = -1;
  std::optional<PlayerData::CurrencyPrize> currency;
  int32_t currentSkillVipLine = skillVipLine;
  BagData::BagCategory thisBagCategory = BagData::BagCategory::common;
  ContentType contentType = ContentType::None;
  bool HasAddedCurrencies = false;
  BagsProduct replaceWithProduct;
  bool canBeTurned = false;
  int32_t tapCount = 0;
  bool check = false;
  bool showed = false;
  bool isRandomCard = false;
  engine::Vector3 startPosition, destinationPosition;
  bool reachedFirstPos = false;
  engine::Vector3 m_kFirstPosOutOfBag;
  bool goingOut = false;
  float interpTime = 0.0f;
  RevealEffectsTypes effectType = RevealEffectsTypes::None;
  engine::Ref<engine::Transform> m_pDestination;
  bool m_bShown = false;
  bool m_bShowing = false;
  bool m_bEquipped = false;
  // The page this card belongs to, as the page set it when spawning.
  engine::Ref<UIReceiveCardPage> receiveCardPage;

  // ---- template parts (all may be absent) ----
  engine::Ref<engine::GameObject> cardInsideGO, cardInsideRandomGO;
  engine::Ref<RevealEffectsElement> revealEffectsBefore;
  engine::Ref<engine::Transform> revealEffectsAfter;
  // How the after-glow fades over its 0.55 s (0 at the start, 1 when gone).
  engine::AnimationCurve revealEffectsAfterAnim = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Color categoryVipColorFade = engine::Color(0.99215686f, 0.8627451f, 0.0f, 1.0f);
  engine::Color categoryPremiumColorFade = engine::Color(0.5568628f, 0.8784314f, 0.99607843f, 1.0f);
  engine::Ref<engine::GameObject> EquipIconBack;
  // The item's icon on the back: drawn into a texture (blitIcon models) or a sprite, and its tint.
  engine::Ref<engine::MeshRenderer> EquipIconBackTexture;
  engine::Ref<engine::SpriteRenderer> EquipIconBackSprite, EquipIconBackSpriteTint;
  // The drawn icon; the card's own.
  std::shared_ptr<engine::RenderTexture> iconBlitTex;
  engine::Ref<engine::GameObject> EquipIconButton, EquippedIcon;
  engine::Ref<engine::Animation> Anim;
  engine::Ref<engine::GameObject> AnimEffect;
  engine::Ref<TokenRevealEffects> revealEffects;
  engine::Ref<engine::GameObject> Specular;
  // Item views: hidden objects of the card, copied under uiContainer.
  engine::Ref<engine::GameObject> uiSkillItem, uiBallItem, uiCurrencyItem, uiBallCustomizationItem, uiEmoteItem,
      UiGenericItemToken;
  engine::Ref<engine::GameObject> uiCountIndicator;
  engine::Ref<engine::GameObject> uiContainer;
  engine::Ref<engine::GameObject> newTextUi, tfNew;
  engine::Ref<engine::GameObject> tfDuplicate, cardDuplicate, FxDuplicatedItemSwap;
  engine::Ref<engine::GameObject> goalkeeperOnly, strikerOnly;
  engine::Ref<engine::GameObject> stars;
  engine::Ref<engine::GameObject> cardCountGO;
  engine::Ref<GenderTokenSprite> genderSprite;
  // The closed card's labels: the rarity tags and the equip hint's and equipped mark's texts.
  engine::Ref<engine::GameObject> premium, vip, equipIcon, equippedIcon;
  engine::Ref<engine::GameObject> cardAdContent, textUncover, textUncoverShadow, textWatchAd;
  engine::Ref<engine::Animation> adButtonAnimation;

  // ---- filling ----
  void InitSkill(Rerora::Skill* skill);
  void InitBall(BallObj* ball);
  void InitCurrency(const PlayerData::CurrencyPrize& prize);
  void InitEquip(CustomizationItemData* itemData, const BagsProduct& replaceWith);
  void InitCustomizationBallItem(const BallsCustomizationDataManager::BallCustomizationData& data);
  bool InitEmote(int32_t emoteId);
  void InitGenericPrize(int32_t prizeId, int32_t quantity);
  void InitVideoAdsCard();
  void HideVideoAdsCard();
  void SetupBagCategory(BagData::BagCategory category) { thisBagCategory = category; }
  void SetIsRandom(bool val);

  // ---- flight ----
  void InitPos(engine::Transform* destination, int32_t pos, engine::Vector3 startDir);
  void ChangeDestination();
  bool IsInPosition() const;
  bool IsReady() const;

  // ---- queries ----
  ContentType CurrentContentType() const { return contentType; }
  bool isDuplicate() const { return replaceWithProduct.duplicateId > 0; }
  bool IsEquipped() const { return m_bEquipped; }
  bool IsShow() const { return m_bShown; }
  RevealEffectsTypes EffectType() const { return effectType; }
  int32_t GetCoinsAmount() const;
  int32_t GetCashAmount() const;
  bool IsCommonItem() const;
  bool IsPremiumItem() const;
  bool IsVipItem() const;
  // The item view placed under uiContainer, or null.
  // The text of the count indicator ("x3"), for reading back.
  const std::string& CountText() const { return countText_; }

  // ---- progress of stat and ball cards ----
  // The card's ball or stat view counts its cards up, or plays its upgrade,
  // when the card carries forItem.
  void UpdateContent(int32_t forItem);
  void UpdateContentForUpgrade(int32_t forItem);
  void OnUpgrade(int32_t itemId);
  // The placed ball or stat view, or null.
  UISkillItem* SkillView() const;
  UIBallItem* BallView() const;
  UICurrencyItem* CurrencyView() const;
  UIEmoteItem* EmoteView() const;

  // ---- turning and collecting (EquipTokenReveal.cpp) ----
  void OnTokenClick();
  // A tap on a shown ball, ball-cosmetic or emote card's view: wear it, or take it off.
  void OnCanvasTokenClick();
  // Keep the equip marks of several ball or ball-cosmetic cards of the page consistent.
  void ManageMultipleEquippedBalls();
  void ManageMultipleEquippedBallCustomization();
  void AutoClickOnToken();
  engine::Routine CollectTask();
  bool CheckRevealEffectBefore(bool shake, bool noExplosion, bool noBack);
  void SetRevealEffectsBefore(RevealEffectsTypes type, bool shake, bool noExplosion, bool noBack);
  bool TappedOnUI() const;
  engine::Routine ActivateAdContentDelayed(float delay);

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PlaceView(const engine::Ref<engine::GameObject>& view);
  void SetRarityChild(CustomizationItemRarity rarity);
  void SetItemIcon(const CharacterCustomizationModelSO& model);
  void DuplicateMarker();
  void ClearContents();
  static RevealEffectsTypes EffectOf(CustomizationItemRarity rarity);
  void StepTowards(engine::Vector3 point);
  void FlyIn();
  void FlyBack();
  void RefreshItemEquipMarks();
  // A shown ball cosmetic's marks follow what is worn.
  void RefreshCosmeticEquipMarks();
  void StartReveal();
  void EquipTap();
  // Wears the won emote or takes it off, and redraws its cell.
  void ToggleWonEmote();
  void CreditCurrency(bool withFeedback);
  CustomizationItemRarity RevealRarity() const;

  engine::Ref<engine::GameObject> itemView_;
  engine::Ref<engine::Rigidbody> m_pRigidbody;
  engine::RoutineHandle reveal_{};
  std::string countText_;
  bool arrivedOnce_ = false;
  bool reachedBackOnce_ = false;
  // The approach check's bound is cosmetic: it must not move the shared generator.
  engine::RandomStream approachDraws_{71};
};
