// The bag opening page's visual half: the bag's dressing, the timed
// cut-scene, dealing the cards to their places, filling them and turning
// them in order.

#include <algorithm>
#include <cmath>
#include <string>

#include "config/ConfigurationManager.h"
#include "core/ActionContainer.h"
#include "core/TimeManager.h"
#include "controller/TutorialManager.h"
#include "core/extensions/ArrayExtensions.h"
#include "economy/UIShopPopup.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/PrizeEventServices.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/AnimatedTextUpdater.h"

using Category = BagData::BagCategory;
using engine::Vector3;

namespace {

// Does nothing when there is no ticket or when the showTicket hook is unbound, so callers need not
// check either.
void ShowTicket(SpecialEventTicketItem* ticket) {
  const auto& show = UIOpenBagPage::hooks().showTicket;
  if (ticket != nullptr && show) show(*ticket);
}

// Compares with activeSelf, the object's own flag, so calls that change nothing never reach
// SetActive.
void SetShown(engine::GameObject* object, bool value) {
  if (object != nullptr && object->activeSelf() != value) object->SetActive(value);
}

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, 1.0f);
}

void StopSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(sound);
}

void ParticlesUnder(engine::GameObject* root, bool play) {
  if (root == nullptr) return;
  for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (play) {
      particles->Play(false);
    } else {
      particles->Stop(false);
    }
  }
}

// The places made for more cards than the largest layout holds: a grid in
// the card scene's units.
constexpr int32_t kExtraColumns = 3;
constexpr float kExtraColumnStep = 0.85f;
constexpr float kExtraRowStep = 1.15f;
// RetrieveTokensSpawnPositions creates the grid's parent under this name and ClearEquipTokens
// finds it by the same name to remove it, so both must use this constant.
constexpr const char* kExtraPlaces = "ExtraPlaces";

}  // namespace

// ---------------------------------------------------------------- preparing a bag

void UIOpenBagPage::SetupOpenBagPageInternal() {
  // The order matters. Clearing drops the previous bag's cards and flags, ConfigureBagToOpen then
  // chooses the category and with it BagAnim, ZipEffect and StartTokenPos, and ResetBagAnim works
  // on just those three. Resetting first would act on the previous bag's model.
  bagZipOpened_ = false;
  allTokenShown = false;
  equippedItemsUpdated = false;
  ClearEquipTokens();
  SetShown(CollectEquipItemObj.get(), false);
  SetShown(BagObject.get(), true);
  inputsEnabled = false;
  if (engine::Animation* footer = footerAnim.get()) footer->Play("footer_exit");
  ConfigureBagToOpen();
  ResetBagAnim();
  // ResetBagAnim has just shown the hand, so it is hidden again here, after that call.
  if (engine::Animation* hand = handAnim.get()) SetShown(hand->gameObject(), false);
  // The time, on the Now() clock, from which the hint hand is due. With Now() at 10, that is 10.4
  // for the tutorial bag and 11.5 for the others.
  handActivationTimer = Now() + (bagCategory == Category::tutorial ? 0.4f : 1.5f);
}

// Returns the page to "no contents known" between two bags. The flags cleared here are what the
// routines wait on: BagReward holds until itemsReceived, WillSetupAfterSpawn until
// tokensInstantiated.
void UIOpenBagPage::ClearEquipTokens() {
  DestroyTokens();
  // The object is reached through the ticket view, so it has to be destroyed before the reference
  // is reset on the next line.
  if (engine::GameObject* won = TicketFactsNow().object) engine::Object::DestroyImmediate(won);
  ticket.Reset();
  toLateForTicket = false;
  // The next bag of a series holds a ticket of its own, or none: the last
  // one's would otherwise be made again for it, and its counter stay up.
  receivedEventTicket = false;
  // The counter is the logo's parent object. The logo alone is hidden only when it has no parent.
  if (engine::ui::Image* logo = ticketLogo.get()) {
    engine::Transform* holder = logo->transform()->parent();
    SetShown(holder != nullptr ? holder->gameObject() : logo->gameObject(), false);
  }
  receivedProductItem.clear();
  itemsReceived = false;
  tokensInstantiated = false;
  bagSwiped = false;
  // Zero also means "not known yet" to SpawnTokens, which then falls back on the configured number
  // of cards.
  equipTokensCount = 0;
  contentsRequested = false;
  journeyRecorded_ = false;
  // The list may point at places under the extra grid, so it is emptied before that grid is
  // destroyed. RetrieveTokensSpawnPositions makes a new grid without looking for an old one, so
  // one left here would pile up with the next.
  m_kEquipTokenPositions.clear();
  if (engine::Transform* layouts = EquipTokensPositionsObj.get())
    if (engine::Transform* extra = layouts->Find(kExtraPlaces)) engine::Object::DestroyImmediate(extra->gameObject());
}

// Chooses the bag and dresses its model. In a series the setup's next bag overrides bagCategory;
// without a setup, or with no bag left in it, bagCategory stays as it was set before.
void UIOpenBagPage::ConfigureBagToOpen() {
  if (openBagSetupData)
    if (std::optional<Category> next = openBagSetupData->GetNextBagToOpen()) {
      // The class-wide selection is written together with the page's own category so that the two
      // agree.
      UIShopPopup::SelectedBagCategory = static_cast<int32_t>(*next);
      bagCategory = *next;
    }
  // Values up to 6 use the normal model and index bagTextures directly. Higher ones use the timed
  // model, whose textures start at 7: category 8 takes timedBagTextures[1]. The tutorial bag
  // shares entry 0. An index outside the list gives a null look, which Dress ignores.
  const int32_t category = static_cast<int32_t>(bagCategory);
  if (category <= 6) {
    SetNormalBagAnimations();
    const std::shared_ptr<engine::Texture> look =
        category >= 0 && category < static_cast<int32_t>(bagTextures.size()) ? bagTextures[static_cast<size_t>(category)] : nullptr;
    DressBag(BagAnimNormal.get(), look);
    // On the normal model the mesh that needs the bag's look sits on the zip effect's parent.
    if (engine::GameObject* zip = ZipEffectNormal.get())
      if (engine::Transform* parent = zip->transform()->parent()) DressMesh(parent->gameObject(), look);
  } else {
    SetCheapBagAnimations();
    const size_t i = bagCategory == Category::tutorial ? 0 : static_cast<size_t>(category - 7);
    const std::shared_ptr<engine::Texture> look = i < timedBagTextures.size() ? timedBagTextures[i] : nullptr;
    DressBag(BagAnimCheap.get(), look);
    // On the timed model the look goes to the first two children of the zip effect's grandparent.
    // Reordering those children in the scene would dress the wrong objects.
    if (engine::GameObject* zip = ZipEffectTimed.get()) {
      engine::Transform* parent = zip->transform()->parent();
      engine::Transform* grand = parent != nullptr ? parent->parent() : nullptr;
      for (int32_t child : {1, 0})
        if (grand != nullptr && child < grand->childCount()) DressMesh(grand->GetChild(child)->gameObject(), look);
    }
  }
}

namespace {

// Without a look the renderer keeps the texture it had, which may be the previous bag's. A
// renderer without a material gets a new one first, so that there is something to carry the
// texture.
void Dress(engine::Renderer* renderer, const std::shared_ptr<engine::Texture>& look) {
  if (renderer == nullptr || !look) return;
  std::shared_ptr<engine::Material> material = renderer->material();
  if (!material) {
    material = engine::Material::Create();
    renderer->SetMaterial(material);
  }
  material->SetMainTexture(look);
}

}  // namespace

void UIOpenBagPage::DressBag(engine::Animator* model, const std::shared_ptr<engine::Texture>& look) {
  if (model != nullptr) Dress(model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true), look);
}

void UIOpenBagPage::DressMesh(engine::GameObject* holder, const std::shared_ptr<engine::Texture>& look) {
  if (holder != nullptr) Dress(holder->GetComponent<engine::MeshRenderer>(), look);
}

// Points the three variant references at the normal model together, so that the cut-scene code
// need not know which model is in use. It is the models' parent objects that are switched on and
// off, not the animators' own.
void UIOpenBagPage::SetNormalBagAnimations() {
  BagAnim = BagAnimNormal;
  ZipEffect = ZipEffectNormal;
  StartTokenPos = StartTokenPosNormal;
  if (BagAnimNormal) SetShown(BagAnimNormal->transform()->parent()->gameObject(), true);
  if (BagAnimCheap) SetShown(BagAnimCheap->transform()->parent()->gameObject(), false);
}

// The counterpart of SetNormalBagAnimations. A reference added to one must be added to the other,
// or it would keep pointing at the hidden model.
void UIOpenBagPage::SetCheapBagAnimations() {
  BagAnim = BagAnimCheap;
  ZipEffect = ZipEffectTimed;
  StartTokenPos = StartTokenPosCheap;
  if (BagAnimCheap) SetShown(BagAnimCheap->transform()->parent()->gameObject(), true);
  if (BagAnimNormal) SetShown(BagAnimNormal->transform()->parent()->gameObject(), false);
}

// Puts the current variant back to a closed, idle bag with its prompt visible. The card start
// point stays hidden until BagReward shows it.
void UIOpenBagPage::ResetBagAnim() {
  bagOpened = false;
  if (engine::Animator* anim = BagAnim.get()) anim->Play("Idle", 0, 0.0f);
  SetShown(BagGlow.get(), false);
  if (engine::Animation* hand = handAnim.get()) SetShown(hand->gameObject(), true);
  if (engine::ui::Text* text = tfOpenBag.get()) {
    engine::Transform* label = text->transform()->parent();
    SetShown(label != nullptr ? label->gameObject() : text->gameObject(), true);
  }
  SetShown(ZipEffect.get(), false);
  if (engine::Transform* start = StartTokenPos.get()) SetShown(start->gameObject(), false);
}

// ---------------------------------------------------------------- the cut-scene

engine::Routine UIOpenBagPage::BagReward() {
  // From here the bag counts as opened by the player. CreateTicket reads this flag together with
  // toLateForTicket.
  bagSwiped = true;
  SetShown(BagGlow.get(), false);
  if (engine::Animation* hand = handAnim.get()) SetShown(hand->gameObject(), false);
  if (engine::ui::Text* text = tfOpenBag.get()) {
    engine::Transform* label = text->transform()->parent();
    SetShown(label != nullptr ? label->gameObject() : text->gameObject(), false);
  }
  if (engine::Transform* start = StartTokenPos.get()) {
    SetShown(start->gameObject(), true);
    // The start point's children are named after categories, and only the one matching this bag is
    // left active. The tutorial bag has no child of its own here and uses the one for timedCommon.
    const std::string child = BagData::CategoryName(bagCategory == Category::tutorial ? Category::timedCommon : bagCategory);
    for (int32_t i = 0; i < start->childCount(); ++i) {
      engine::GameObject* c = start->GetChild(i)->gameObject();
      c->SetActive(c->name() == child);
    }
  }
  // Must run before SpawnTokens starts, because that routine uses currentSpawnSetup for its number
  // of cards while the contents are still unknown.
  EvaluateTokenSpawnSetup();
  spawn_ = StartRoutine(SpawnTokens());
  const ServerConnection* connection = ServerConnection::Instance();
  // Set before PlayBagAnim, which reads it to choose the animator's speed. A connection for which
  // HasLowRTT() is true gets the slower cut-scene.
  slowCutScene_ = connection != nullptr && connection->HasLowRTT();
  PlayBagAnim();
  Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance();
  if (cameras != nullptr && cameras->initialised()) cameras->SetState(Rerora::Cameras::CamStates::BagCutsceneZoomIn);
  // The waits are divided by the same factor the animator's speed is set to, so sounds and effects
  // stay in step with the bag. At 0.8 the three waits grow from 1.48 to 1.85 seconds in all. The
  // factor must stay above zero.
  const float slow = slowCutScene_ ? bagCutSceneSpeedWithLowRTT : 1.0f;
  co_await engine::WaitForSeconds{0.3f / slow};
  Play("menu_bag_light");
  co_await engine::WaitForSeconds{0.7f / slow};
  ParticlesUnder(ZipEffect.get(), false);
  co_await engine::WaitForSeconds{0.48f / slow};
  // The last point that can go on without the contents. If they have not come, the camera move is
  // paused and the routine checks once a frame; only itemsReceived or StopCutScene ends that wait.
  // The camera manager is looked up again afterwards, since many frames may have passed.
  if (!itemsReceived) {
    if (cameras != nullptr) cameras->PauseBagAnimation();
    while (!itemsReceived) co_await engine::NextFrame{};
    if (Rerora::Cameras::CameraManager* again = Rerora::Cameras::CameraManager::Instance()) again->ResumeBagAnimation();
  }
  // The configured count may exceed what the contents make: the surplus goes.
  while (static_cast<int32_t>(tokens.size()) > equipTokensCount && !tokens.empty()) {
    // Cards go from the end of the list. With 4 configured and 3 received, the fourth is destroyed
    // and its entry dropped.
    if (EquipToken* extra = tokens.back().get()) engine::Object::DestroyImmediate(extra->gameObject());
    tokens.pop_back();
  }
  const Vector3 start = StartTokenPos ? StartTokenPos->position() : transform()->position();
  // The opposite case: with 4 cards made and 5 received, one more is made here, at once rather
  // than over frames.
  for (int32_t missing = equipTokensCount - static_cast<int32_t>(tokens.size()); missing > 0; --missing)
    SpawnEquipToken(start);
  // Changes from the configured number to the real one, which RetrieveTokensSpawnPositions uses to
  // choose the layout.
  currentSpawnSetup = static_cast<int32_t>(tokens.size());
  RetrieveTokensSpawnPositions();
  // Shuffles which card flies to which place. The ticket's place is kept apart in ticketPosition
  // and is not part of the shuffle.
  ArrayExtensions::Shuffle(&m_kEquipTokenPositions);
  // Releases WillSetupAfterSpawn. It is set only once the number of cards and the places are
  // final, because the filling pass goes through the cards and CreateTicket needs ticketPosition.
  tokensInstantiated = true;
  // Undoes the slower speed PlayBagAnim may have set.
  if (engine::Animator* anim = BagAnim.get()) anim->SetSpeed(1.0f);
  Play("menu_stickers_animation");
  tokenShownCount = 0;
  allTokenShown = false;
  tokenToShow = equipTokensCount;
  // A ticket that already exists is shown here. One created later finds toLateForTicket set and is
  // shown by CreateTicket, so it appears in either order of events.
  ShowTicket(ticket.get());
  toLateForTicket = true;
  const std::vector<EquipToken*> cards = EquipTokens();
  for (size_t i = 0; i < cards.size(); ++i) {
    EquipToken* card = cards[i];
    // Without a place, for example when the scene has no matching layout, the card is not dealt
    // and stays at the start point.
    if (card == nullptr || i >= m_kEquipTokenPositions.size()) continue;
    engine::Transform* place = m_kEquipTokenPositions[i].get();
    card->transform()->SetLocalScale(Vector3::one());
    // The sibling index is the place's own rank in its layout, so it goes with the place and not
    // with the shuffled dealing order.
    card->InitPos(place, place != nullptr ? place->GetSiblingIndex() : 0, Vector3::up() * 0.8f);
    card->showed = true;
    // Cards leave one after another. Four cards take 0.8 seconds, counting the pause after the
    // last.
    co_await engine::WaitForSeconds{0.2f};
  }
  if (engine::Transform* startPos = StartTokenPos.get()) ParticlesUnder(startPos->gameObject(), false);
  SetShown(CollectEquipItemObj.get(), true);
  // A video card is never turned by TapCards, so it must not be waited for: with 4 cards of which
  // one is a video card, OnAllCardsShown needs 3. It is subtracted only here because the trimming
  // and dealing above need the full number.
  if (tokenWithVideoAds) --equipTokensCount;
  // Cleared before the final call so that CutSceneRunning() is already false for whatever runs
  // from there.
  cutScene_ = {};
  // A bag that made no card to turn (empty, a ticket or unknown items only, a
  // lone video card) has no card whose showing would let the player leave.
  OnAllCardsShown();
}

// Starts the zip animation from its first frame and prepares the signal that it has finished.
// bagZipOpened_ is cleared before the action is set, because that action is what raises it and
// AreBagCardsReady reads it.
void UIOpenBagPage::PlayBagAnim() {
  ReportStep("AnimationOnGoing");
  bagZipOpened_ = false;
  engine::Animator* anim = BagAnim.get();
  // A bag whose animation carries its keyframes plays the zip sound itself and
  // tells the page through its action holder when it has opened.
  if (ActionContainer* holder = anim != nullptr ? anim->GetComponent<ActionContainer>() : nullptr) {
    // The action holds a Ref and checks it, since the animation may call back when the page no
    // longer exists.
    holder->SetAction([page = engine::Ref<UIOpenBagPage>(this)] {
      if (UIOpenBagPage* self = page.get()) self->bagZipOpened_ = true;
    });
  } else {
    Play("menu_open_bag_zip");
  }
  if (anim != nullptr) {
    SetShown(anim->gameObject(), true);
    // Only the slow case sets a speed; BagReward puts it back to 1 when it deals.
    if (slowCutScene_) anim->SetSpeed(bagCutSceneSpeedWithLowRTT);
    anim->Play("ZipOpenAnim", 0, 0.0f);
  }
  SetShown(ZipEffect.get(), true);
  ParticlesUnder(ZipEffect.get(), true);
}

// Stops both routines, because SpawnTokens runs under its own handle and would go on making cards
// after BagReward had ended. The camera animation is rewound as well, since it may be paused
// halfway while waiting for the contents. Cards already made stay until ClearEquipTokens.
void UIOpenBagPage::StopCutScene() {
  if (engine::IsRoutineRunning(cutScene_)) StopRoutine(cutScene_);
  cutScene_ = {};
  if (engine::IsRoutineRunning(spawn_)) StopRoutine(spawn_);
  spawn_ = {};
  if (Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance())
    if (engine::Animation* anim = cameras->GetAnim()) {
      anim->Stop();
      anim->Rewind();
    }
  StopSound("menu_bag_light");
  StopSound("menu_stickers_animation");
}

// Estimates the number of cards from the configuration so that SpawnTokens can start before the
// contents are known. BagReward later adds or removes cards to match what was received, so a wrong
// or Invalid value here does not change what the player gets.
void UIOpenBagPage::EvaluateTokenSpawnSetup() {
  currentSpawnSetup = static_cast<int32_t>(TokenSpawnSetups::Invalid);
  if (fromPOM) {
    // Only 2, 3 and 4 are accepted. A customCardCount of 5 leaves the setup Invalid, and the cards
    // are then made once the contents are known.
    if (customCardCount >= 2 && customCardCount <= 4) currentSpawnSetup = customCardCount;
    return;
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  switch (bagCategory) {
    case Category::common:
    case Category::premium:
    case Category::vip:
    case Category::legendary:
      if (std::shared_ptr<BagData> bag = config->GetBagInfo(bagCategory)) currentSpawnSetup = bag->ItemNumber;
      break;
    case Category::timedCommon:
    case Category::tutorial:
      // The tutorial bag is counted as a timedCommon one. Without a configured number, value_or
      // keeps Invalid.
      currentSpawnSetup = config->GetTimedBagItemsNumber(Category::timedCommon).value_or(currentSpawnSetup);
      break;
    case Category::timedPremium:
    case Category::timedVip:
      currentSpawnSetup = config->GetTimedBagItemsNumber(bagCategory).value_or(currentSpawnSetup);
      break;
    default:
      break;
  }
}

// Makes one card per frame at the start point, so that creating them does not fall on a single
// frame. A known number of contents takes precedence over the configured one. The count is fixed
// when the routine starts; BagReward makes up any difference.
engine::Routine UIOpenBagPage::SpawnTokens() {
  const int32_t n = equipTokensCount >= 1 ? equipTokensCount : currentSpawnSetup;
  const Vector3 start = StartTokenPos ? StartTokenPos->position() : transform()->position();
  for (int32_t i = 0; i < n; ++i) {
    // The contents may have come meanwhile with fewer cards than configured.
    if (itemsReceived && static_cast<int32_t>(tokens.size()) >= equipTokensCount) co_return;
    SpawnEquipToken(start);
    co_await engine::NextFrame{};
  }
}

void UIOpenBagPage::RetrieveTokensSpawnPositions() {
  m_kEquipTokenPositions.clear();
  const int32_t cards = std::max(currentSpawnSetup, 0);
  // The layouts hold 2, 3 and 4 places. One card takes the first place of
  // the two-card layout; more than four are set in rows of three around the
  // four-card layout's centre, so that every prize shows.
  const int32_t layoutCount = std::clamp(cards, 2, 4);
  // One or two cards give "_2Tokens", three give "_3Tokens", and seven give "_4Tokens". The names
  // must match the scene's objects.
  const std::string layoutName = "_" + std::to_string(layoutCount) + "Tokens";
  // The ticket's place is found before the early returns below, so it does not depend on the card
  // layouts being present. It stays null if there is no ticket layout.
  ticketPosition.Reset();
  if (engine::Transform* tickets = TicketTokensPositionsObj.get())
    if (engine::Transform* ticketLayout = tickets->Find(layoutName); ticketLayout != nullptr && ticketLayout->childCount() > 0)
      ticketPosition = ticketLayout->GetChild(0);
  engine::Transform* layouts = EquipTokensPositionsObj.get();
  if (layouts == nullptr) return;
  engine::Transform* layout = layouts->Find(layoutName);
  if (layout == nullptr || layout->childCount() == 0) return;
  if (cards <= layout->childCount()) {
    for (int32_t i = 0; i < cards; ++i) m_kEquipTokenPositions.emplace_back(layout->GetChild(i));
    return;
  }
  // The grid is centred on the average position of the layout's places and takes the rotation of
  // the first one.
  Vector3 centre = Vector3::zero();
  for (int32_t i = 0; i < layout->childCount(); ++i) centre = centre + layout->GetChild(i)->position();
  centre = centre / static_cast<float>(layout->childCount());
  const engine::Quaternion facing = layout->GetChild(0)->rotation();
  engine::GameObject* extra = engine::GameObject::Create(kExtraPlaces);
  extra->transform()->SetParent(layouts, false);
  // Rounds up: 5 cards give (5 + 2) / 3 = 2 rows, 7 give 3.
  const int32_t rows = (cards + kExtraColumns - 1) / kExtraColumns;
  for (int32_t i = 0; i < cards; ++i) {
    const int32_t row = i / kExtraColumns;
    // The last row may be shorter and is centred on its own width. With 5 cards the first row
    // stands at x -0.85, 0 and 0.85 with y 0.575, and the second, holding 2, at x -0.425 and 0.425
    // with y -0.575.
    const int32_t inRow = std::min(kExtraColumns, cards - row * kExtraColumns);
    const float x = (static_cast<float>(i % kExtraColumns) - static_cast<float>(inRow - 1) * 0.5f) * kExtraColumnStep;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * kExtraRowStep;
    engine::GameObject* place = engine::GameObject::Create("Place" + std::to_string(i));
    place->transform()->SetParent(extra->transform(), false);
    place->transform()->SetPositionAndRotation(centre + Vector3{x, y, 0}, facing);
    m_kEquipTokenPositions.emplace_back(place->transform());
  }
}

// Places that no longer exist are left out, so the result can be shorter than the number of cards.
std::vector<Vector3> UIOpenBagPage::DealtPlaces() const {
  std::vector<Vector3> places;
  for (const engine::Ref<engine::Transform>& place : m_kEquipTokenPositions)
    if (place) places.push_back(place->position());
  return places;
}

// ---------------------------------------------------------------- filling the cards

engine::Routine UIOpenBagPage::WillSetupAfterSpawn() {
  while (!tokensInstantiated) co_await engine::EndOfFrame{};
  // The first pass fills what it can and returns what has to be done again. An empty result means
  // every card is complete and the waits below are skipped.
  const std::vector<int32_t> missing = SetupTokens(nullptr);
  if (missing.empty()) co_return;
  // An emote card is filled again only once its own package is in memory too.
  co_await WaitForCardBundles();
  // The second pass also waits until avoidCustomizeTokensBefore seconds have gone by since the bag
  // was opened: for a bag opened at 20 with the default of 4, not before 24.
  co_await engine::EndOfFrame{};
  while (Now() - bagOpenTime < avoidCustomizeTokensBefore) co_await engine::NextFrame{};
  SetupTokens(&missing);
  LetCardsTurnWithoutTheirModels();
}

// Matches the received products to the cards and returns those that must be filled again. With
// onlyFor null it is the first pass; otherwise it is limited to that list.
std::vector<int32_t> UIOpenBagPage::SetupTokens(const std::vector<int32_t>* onlyFor) {
  std::vector<int32_t> wait;
  const std::vector<EquipToken*> cards = EquipTokens();
  int32_t k = 0;
  for (size_t p = 0; p < receivedProductItem.size(); ++p) {
    // k advances only when a product fills a card, so products that make none leave no gap: if the
    // second of three products fills nothing, the third goes to the second card. The index is held
    // at the last card, and with no cards at all SetupToken is given null.
    EquipToken* card = cards.empty() ? nullptr : cards[std::min(static_cast<size_t>(k), cards.size() - 1)];
    if (EquipToken* filled = SetupToken(card, receivedProductItem[p], static_cast<int32_t>(p), wait, onlyFor)) {
      filled->SetupBagCategory(bagCategory);
      ++k;
    }
  }
  // Only the first pass makes the ticket, and only if there is none yet, so the second pass cannot
  // create another.
  if (onlyFor == nullptr && receivedEventTicket && !ticket) CreateTicket();
  return wait;
}

// ---------------------------------------------------------------- the event ticket

void UIOpenBagPage::CreateTicket() {
  const std::shared_ptr<engine::Template> source = engine::Template::Load(ticketTemplate);
  engine::GameObject* object = source ? engine::Instantiate(source, CardParent()) : nullptr;
  const auto& ticketOf = hooks().ticketOf;
  engine::Ref<SpecialEventTicketItem> item;
  if (object != nullptr && ticketOf) item = ticketOf(*object);
  // Covers a missing template, an unbound hook and an object without the ticket view. An object
  // already made is destroyed so that it does not stay in the scene.
  if (!item) {
    engine::Debug::LogError("[UIOpenBagPage] no event ticket template '" + ticketTemplate + "'; the ticket is not shown");
    if (object != nullptr) engine::Object::DestroyImmediate(object);
    return;
  }
  // Hidden until the cut-scene deals.
  object->SetActive(false);
  object->transform()->SetPosition(StartTokenPos ? StartTokenPos->position() : transform()->position());
  ticket = item;
  // Its last flight can only end frames after it is shown, so the landing is handed over here.
  if (const auto& place = hooks().placeTicket)
    place(*item, ticketPosition.get(), Vector3::up() * 0.8f, [this] { OnTicketLanded(); });
  // The cut-scene has already passed the point where it shows the ticket, so it has to be shown
  // here.
  if (bagSwiped && toLateForTicket) ShowTicket(item.get());
  // The owned quantity is taken to include this ticket already. With 5 owned the counter starts at
  // 4, and OnTicketLanded runs it up to 5. The lower bound keeps a quantity of 0 from showing as
  // -1.
  const int32_t owned = PrizeEventServices::TicketsQuantity();
  if (engine::ui::Image* logo = ticketLogo.get()) {
    engine::Transform* holder = logo->transform()->parent();
    SetShown(holder != nullptr ? holder->gameObject() : logo->gameObject(), true);
    if (const UIData* data = UIData::Get()) logo->SetSprite(data->GetSpecialEventTicketIcon());
  }
  // The counter shows the ticket as not yet arrived.
  if (AnimatedTextUpdater* count = ticketCount.get()) count->SetIntegerCounter(std::max(owned - 1, 0));
}

void UIOpenBagPage::OnTicketLanded() {
  if (AnimatedTextUpdater* count = ticketCount.get()) count->AnimateIntegerCounter(PrizeEventServices::TicketsQuantity(), 0.4f);
  if (engine::Animation* footer = footerAnim.get()) footer->Play("footer_enter");
  // If the ticket lands before every card is turned, the footer comes in without its buttons.
  // OnAllCardsShown later finds them inactive and moves them up instead of playing the footer's
  // entry again. If the cards are all turned, the landing goes on to leave the page, provided
  // backClose is set.
  if (!allTokenShown) {
    if (engine::Animation* buttons = footerButtons.get()) SetShown(buttons->gameObject(), false);
  } else if (backClose) {
    Signal_OnBackRelease();
  }
}

// Without a ticket or a bound hook the result is the default: a null object and both flags false.
UIOpenBagPage::Hooks::TicketFacts UIOpenBagPage::TicketFactsNow() const {
  const SpecialEventTicketItem* won = ticket.get();
  const auto& facts = hooks().ticketFacts;
  return won != nullptr && facts ? facts(*won) : Hooks::TicketFacts{};
}

void UIOpenBagPage::Signal_OnTicketItemRelease() {
  SpecialEventTicketItem* won = ticket.get();
  const Hooks::TicketFacts facts = TicketFactsNow();
  // canHide is true while the ticket is still on its way, so a release is accepted only after it
  // has arrived.
  if (won == nullptr || facts.object == nullptr || facts.canHide) return;
  Vector3 from = facts.object->transform()->position();
  if (const engine::Camera* camera = CardCamera()) from = camera->WorldToScreenPoint(from);
  Vector3 to = from;
  if (const engine::ui::Image* logo = ticketLogo.get()) {
    to = logo->transform()->position();
    // An overlay canvas already stands in screen points; a camera canvas is seen through its camera.
    engine::ui::Canvas* canvas = logo->GetComponentInParent<engine::ui::Canvas>(true);
    if (const engine::Camera* ui = canvas != nullptr ? canvas->rootCanvas()->eventCamera() : nullptr)
      to = ui->WorldToScreenPoint(to);
  }
  // Both points are in screen space, where z is depth and has no part in the direction. From (100,
  // 200) to (400, 600) the difference is (300, 400), its length 500 and the direction (0.6, 0.8).
  Vector3 towards = to - from;
  towards.z = 0;
  const float length = towards.magnitude();
  // With no logo the target equals the start and the length is 0, which cannot be divided by; the
  // ticket then goes straight up. A length that is not finite is handled the same way.
  if (const auto& release = hooks().releaseTicket)
    release(*won, std::isfinite(length) && length > 0 ? towards / length : Vector3::up());
}

// ---------------------------------------------------------------- turning the cards

void UIOpenBagPage::TapCards() {
  // Video cards are left out, in line with BagReward, which takes the video card off the number to
  // be shown. index therefore counts positions in this filtered list, not in tokens.
  std::vector<EquipToken*> turnable;
  for (EquipToken* card : EquipTokens())
    if (card->CurrentContentType() != EquipToken::ContentType::VideoAds) turnable.push_back(card);
  if (index >= static_cast<int32_t>(turnable.size())) return;
  EquipToken* card = turnable[static_cast<size_t>(index)];
  card->OnTokenClick();
  // The same card receives taps until its tapCount reaches 2; the next tap then goes to the
  // following card.
  if (card->tapCount == 2) ++index;
}

void UIOpenBagPage::CheckTapOutsideCards() {
  // Taps are ignored until the bag is open and its cards have settled. After that, the base class
  // handles a tap while no bag card is open; otherwise it goes to the ticket, if there is one.
  if (!bagOpened || !AreBagCardsReady()) return;
  if (!IsBagCardOpen()) {
    UIReceiveCardPage::CheckTapOutsideCards();
  } else if (SpecialEventTicketItem* won = ticket.get(); won != nullptr && hooks().tapTicket) {
    hooks().tapTicket(*won);
  }
}

// Requires every card to be in position and ready, and the bag to have finished unzipping. With no
// cards only the bag's animation decides.
bool UIOpenBagPage::AreBagCardsReady() const {
  for (const engine::Ref<EquipToken>& token : tokens)
    if (!token || !token->IsInPosition() || !token->IsReady()) return false;
  const engine::Animator* anim = BagAnim.get();
  // A bag whose animation reports through its action holder is done once bagZipOpened_ is set.
  // Otherwise the animator's state is read: a normalizedTime above 1 means ZipOpenAnim has played
  // through once. Any other state, such as Idle, counts as not ready.
  if (anim == nullptr || bagZipOpened_) return true;
  const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  return info.IsName("ZipOpenAnim") && info.normalizedTime > 1.0f;
}

void UIOpenBagPage::OnEquipTokenShown(EquipToken* /*equipToken*/) {
  tokenToShow = -1;
  ++tokenShownCount;
  OnAllCardsShown();
}

void UIOpenBagPage::OnAllCardsShown() {
  // Runs its effects once per bag, though it is called for each card shown and again at the end of
  // BagReward. With 3 cards expected, the calls at 1 and 2 return on the next line; with none
  // expected, the first call goes through.
  if (allTokenShown) return;
  if (tokenShownCount < equipTokensCount) return;
  allTokenShown = true;
  SetShown(CollectEquipItemObj.get(), false);
  if (engine::Animation* buttons = footerButtons.get()) {
    // Inactive buttons are what OnTicketLanded leaves when the ticket lands first. The footer is
    // then already in, so only the buttons need to move up.
    if (buttons->gameObject()->activeSelf()) {
      if (engine::Animation* footer = footerAnim.get()) footer->Play("footer_enter");
      ReportStep("CanBack");
    } else {
      buttons->gameObject()->SetActive(true);
      buttons->Play("openbag_page_button_move_up");
    }
  } else {
    ReportStep("CanBack");
  }
  EvaluateNextBagToOpen();
  inputsEnabled = true;
  SetShown(backButton.get(), true);
  // Customise is not offered in career or for the tutorial bag, nor before the timed bags tutorial
  // is done.
  const bool hideCustomize = isInCareer || bagCategory == Category::tutorial;
  SetShown(customizeButton.get(), !hideCustomize && TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
  SendOpenBagAchievementEvent(static_cast<int32_t>(bagCategory));
  // Posted: leaving must not post it again for cards that needed no turning.
  tokenToShow = -1;
}

void UIOpenBagPage::EvaluateNextBagToOpen() {
  ConfigurationManager* settings = ConfigurationManager::Instance();
  const bool enabled = settings != nullptr && settings->AnotherBagButtonIsEnabled();
  std::optional<Category> next = openBagSetupData ? openBagSetupData->GetNextBagToOpen() : std::nullopt;
  const int32_t count = openBagSetupData ? openBagSetupData->GetNumberOfBagsToOpen() : 0;
  // The button for another bag needs the setting to be on, a series to be under way and a next bag
  // with a positive count. Failing any of these it is hidden, which also removes it after the last
  // bag of a series.
  if (!enabled || !openBagSetupData || !next || count <= 0) {
    SetShown(openOtherBags.get(), false);
    return;
  }
  if (engine::ui::Text* quantity = bagsQuantity.get()) quantity->SetText(std::to_string(count));
  using C = OpenBagSetupData::OpeningFlowCriteria;
  const C criteria = openBagSetupData->GetVisibleOpeningFlowCriteria();
  // Apart from AllBags, a criteria value is cast straight to a bag category, so the two
  // enumerations must keep matching values.
  if (criteria != C::AllBags)
    if (engine::ui::Image* icon = bagImage.get())
      if (const UIData* data = UIData::Get()) icon->SetSprite(data->GetBagSprite(static_cast<Category>(criteria)));
  // One category shows its own bag's picture; AllBags shows the picture for several bags instead.
  const bool single = criteria != C::AllBags;
  if (bagImage) SetShown(bagImage->gameObject(), single);
  if (multipleBagsImage) SetShown(multipleBagsImage->gameObject(), !single);
  SetShown(openOtherBags.get(), true);
}
