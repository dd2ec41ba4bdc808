/*
 * Installs the callbacks through which the server session, the match and the pages reach the
 * equipment, ball, skill and deal managers. BindEquipment is the entry point: it runs the smaller
 * binders, then sets the remaining hooks itself. The hooks look up scene managers when they are
 * called, not when they are bound, so a manager may appear later or be absent, in which case the
 * hook gives a fixed answer or does nothing. Session data goes into the slot store (Holder), which
 * also fills the queue request, while questions about worn items go to the player and opponent
 * appliers. The service methods at the end forward to the same managers.
 */
#include "app/EquipmentBindings.h"

#include <optional>
#include <string>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubManager.h"
#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/character/CorvellPlayerEyeSetter.h"
#include "customization/character/EyeHandler.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/page/UICustomizePage.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "lobby/UIMainPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "economy/DailyDealsManager.h"
#include "economy/DealsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "match/ball/BallEffects.h"
#include "match/ball/BallPhysics.h"
#include "match/control/MatchOutcome.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/effects/GoalEffectSO.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "protocol/lifecycle.pb.h"
#include "protocol/purchases.pb.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/UIRewardPage.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIData.h"
#include "protocol/notices.pb.h"

namespace freekick::app {

namespace {

using Holder = PlayerCustomizationDataHolder;
using S = net::ServerConnectionServices;

// The character of a slot comes from the player applier's scene table; a slot
// without one gets the empty mask.
CharacterFilterFlag CharacterOfSlot(int32_t slotId) {
  // Both the applier and its character table are checked, because the random look hook in
  // BindEquipment can ask for a slot while either is still absent.
  rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr || applier->MyCharacters.get() == nullptr) return CharacterFilterFlag::None;
  return applier->MyCharacters->GetCharacterForSlotId(slotId);
}

// Reacts to two steps of the Equipment session area and ignores the rest. Step 26 syncs the bundle
// ids; step 37 carries the equipment data in s.data, which replaces nothing if there is no store
// to read it into.
void EquipmentSteps(const net::SessionStep& s) {
  if (s.step == 26) {
    if (BundleIdsServerSyncher* syncher = BundleIdsServerSyncher::Get()) syncher->SyncBundleIdsWithServer(true);
    return;
  }
  if (s.step != 37) return;
  Holder* holder = Holder::Get();
  if (holder == nullptr) {
    engine::Debug::LogWarning("[PlayerCustomizationDataHolder] no slot store in the scene; the session's equipment is lost");
    return;
  }
  // The store is filled before the page hears of the change, so whatever the page looks up in
  // response comes from the new session's data.
  holder->ReadPlayerDataFromServer(s.data);
  // A new session (maybe another player) chooses the kits page's character afresh.
  if (UICustomizePage* page = UICustomizePage::Registered()) page->OnUserChanged();
}

// Shared by the skill and ball upgrade hooks. Without a localization manager the raw key is shown,
// so the player still gets a message.
void ShowUpgradeError() {
  const LocalizationManager* texts = LocalizationManager::Instance();
  UIRoot::ShowFeedbackNegativeMessage(texts != nullptr ? texts->GetLocaleString("feedback_error") : "feedback_error");
}

void BindBalls(UnwiredList& /*waiting*/) {
  using F = net::FeatureServices;
  using Skills = Rerora::SkillsManager;
  Skills::Hooks::showUpgradeError = ShowUpgradeError;
  // Level 0 is reported while there is no player data.
  Skills::Hooks::playerLevel = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.level() : 0;
  };
  BallsManager::Hooks::showUpgradeError = ShowUpgradeError;
  // An unknown product gives nullopt, which differs from a known skill without data: that one
  // still reports its level, with the title looked up from an empty key.
  CareerManager::skillFacts = [](int32_t productId) -> std::optional<CareerManager::SkillFacts> {
    const Rerora::Skill* skill = Skills::Instance().GetSkill(productId);
    if (skill == nullptr) return std::nullopt;
    const LocalizationManager* texts = LocalizationManager::Instance();
    const std::string key = skill->data ? skill->data->SkillTitle() : std::string();
    return CareerManager::SkillFacts{skill->Level, texts != nullptr ? texts->GetLocaleString(key) : key};
  };
  F::upgradeSkillResult = [](const protocol::purchase_other_result& answer) { Skills::Instance().OnUpgradeSkillResults(answer); };
  // Skills are reached through Instance(), while the ball manager comes from Get() and may be
  // null, so a ball answer that arrives without a manager is dropped.
  F::upgradeBallResult = [](const protocol::purchase_other_result& answer) {
    if (BallsManager* balls = BallsManager::Get()) balls->OnUpgradeBallResults(answer);
  };
  F::ballTweak = [] {
    if (BallsManager* balls = BallsManager::Get()) balls->OnBallTweakReceived();
  };
  F::statReport = [](const protocol::stat_report_response& report) { Skills::Instance().StatReportReceived(report); };
  // The flag tells which kind of id is passed: a quantity id or the ball's own id. The two go
  // through different lookups, so a caller with the wrong flag gets another ball or none. A null
  // sprite covers both a missing manager and an unknown ball.
  UIData::hooks().ballIcon = [](int32_t id, bool isQuantityId) -> std::shared_ptr<engine::Sprite> {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return nullptr;
    const BallObj* ball = isQuantityId ? balls->GetBallByQuantityId(id) : balls->GetBall(id);
    return ball != nullptr ? ball->GetBallIconForUi() : nullptr;
  };
  // Returns the icon's name, not a sprite, so the caller has to resolve it. A skill whose data is
  // not set counts as having no icon.
  UIData::hooks().skillIconName = [](int32_t id, bool isQuantityId) -> std::optional<std::string> {
    Skills& skills = Skills::Instance();
    const Rerora::Skill* skill = isQuantityId ? skills.GetSkillByQuantityId(id) : skills.GetSkill(id);
    if (skill == nullptr || !skill->data) return std::nullopt;
    return skill->data->Icon;
  };
  // A later session state of the same run: the products bring the cards back.
  S::OnSession(net::SessionArea::Balls) = [](const net::SessionStep& s) {
    if (s.step == 25) Skills::Instance().ResetSkills();
  };
  // A lost connection ends the upgrade waits; the connection's own handling follows.
  S::onConnectionLost = [lost = S::onConnectionLost](bool forced, bool doLogin) {
    if (BallsManager* balls = BallsManager::Get()) balls->OnConnectionLost();
    Skills::Instance().OnConnectionLost();
    if (lost) lost(forced, doLogin);
  };
  RetroactiveEventDispatcher::Get().Subscribe(
      ConfigurationManager::CONFIG_READY_EVENT,
      RetroactiveCallback(&Skills::Instance(), "OnConfigDataParsed", [] { Skills::Instance().OnConfigDataParsed(); }),
      true);
  // The player's items changed: an open shop's deal views re-read their offers.
  const auto refreshAllDeals = [] {
    if (engine::Object::FindObjectOfType<UIShopScrollerPage>() == nullptr) return;
    if (DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Get()) deals->RequestAllDealUpdate();
  };
  BallsManager::Hooks::refreshAllDeals = refreshAllDeals;
  Skills::Hooks::refreshAllDeals = refreshAllDeals;
  // Takes a ball id because the ball manager holds the object; the request is made once both
  // managers exist and the id resolves to a ball.
  BallsManager::Hooks::refreshDealCards = [](int32_t ballId) {
    DealsManager* deals = DealsManager::Get();
    BallsManager* balls = BallsManager::Get();
    const BallObj* ball = balls != nullptr ? balls->GetBall(ballId) : nullptr;
    if (deals != nullptr && ball != nullptr) deals->RequestCardUpdate(*ball);
  };
  F::shopCards = [](const protocol::shop_cards& cards) {
    if (DealsManager* deals = DealsManager::Get()) deals->SetupDeals(cards);
  };
  // The test is static and needs no DealsManager, so a purchase answer can be classified at any
  // time. Handling the purchase, in the next hook, does need the instance.
  F::isShopCardDeal = [](const protocol::purchase_product_result& answer) { return DealsManager::IsDealBought(answer); };
  F::shopCardDealBought = [](const protocol::purchase_product_result& answer) {
    if (DealsManager* deals = DealsManager::Get()) deals->BoughtResult(answer);
  };
}

// The player's ball of the match scene, or none outside a match.
Rerora::Ball::BallEffects* PlayerBallEffects() {
  // Effects without physics are passed over, since the player's ball is recognised by a flag on
  // the physics object. The first match wins.
  for (Rerora::Ball::BallEffects* effects : engine::Object::FindObjectsOfType<Rerora::Ball::BallEffects>(true))
    if (effects->physics && effects->physics->isPlayerBall) return effects;
  return nullptr;
}

// The profile message's ball and career figures.
void BindProfileExtras(UnwiredList& /*waiting*/) {
  // The two halves are independent: without an equipped ball or without a career manager, the
  // matching fields keep the defaults of ProfileExtras and the other half is still filled.
  PlayerData::profileExtras = [] {
    PlayerData::ProfileExtras extras;
    const BallsManager* balls = BallsManager::Get();
    if (const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr) {
      extras.equippedBallId = ball->ID;
      extras.equippedBallLevel = ball->level;
    }
    if (const CareerManager* career = CareerManager::Instance()) {
      extras.careerStage = career->GetCurrentStageId();
      extras.careerStars = career->GetPlayerStars();
    }
    return extras;
  };
}

// Three hooks that read the cosmetics manager or the player's ball afresh on each call, so a
// change of equipment shows at the next question without binding again.
void BindBallCosmetics() {
  using Rerora::Ball::BallEffects;
  using Cosmetics = BallsCustomizationDataManager;
  // Read at every match start: the equipped goal effect when its asset is one.
  BallEffects::Hooks::equippedGoalEffect = []() -> std::optional<BallEffects::GoalEffectItem> {
    Cosmetics* cosmetics = Cosmetics::Get();
    if (cosmetics == nullptr) return std::nullopt;
    const auto asset = cosmetics->GetSOOfEquippedCustomizationItem(Cosmetics::BallCustomizationItemType::GoalEffect);
    // A dynamic_cast of a null pointer gives null, so the single check below covers both an empty
    // slot and an asset of another type. The local asset holds the object while its fields are
    // read.
    const auto* effect = dynamic_cast<const GoalEffectSO*>(asset.get());
    if (effect == nullptr) return std::nullopt;
    return BallEffects::GoalEffectItem{effect->name, effect->goalParticleEffects, effect->finalShotTotalDuration};
  };
  MatchOutcome::trailRarity = [](int32_t trailId) -> std::optional<int32_t> {
    const Cosmetics* cosmetics = Cosmetics::Get();
    // The id is checked against the list first, because the lookup below is used directly and
    // leaves no room for a missing item. A trail that is not listed has no rarity, rather than a
    // rarity of 0.
    if (cosmetics == nullptr || !cosmetics->IsIdInItemList(trailId)) return std::nullopt;
    return static_cast<int32_t>(cosmetics->GetBallCustomizationItemById(trailId).rarity);
  };
  // Nullopt means that no effect is running on a player ball or none is equipped, which keeps that
  // case apart from an equipped effect with 0 seconds left.
  S::goalEffectRemaining = []() -> std::optional<float> {
    const BallEffects* effects = PlayerBallEffects();
    if (effects == nullptr || !effects->GoalEffectIsEquiped()) return std::nullopt;
    return effects->GetCurrentGoalEffectTimeRemaining();
  };
}

// The stage's event items go on the best-fit selected slot of the character asked for.
void BindEventItems() {
  using Character = EventCustomVisualHandler::Character;
  using Player = rerora::PlayerCustomizationDataManager;
  using Opponent = rerora::OpponentCustomizationDataManager;
  // The conversion goes through the integer value, so both enums must give the same character the
  // same number; a character added to one needs the matching value in the other. The hooks outlive
  // this function, so they capture the lambda by copy.
  auto flag = [](Character character) { return static_cast<CharacterFilterFlag>(static_cast<int32_t>(character)); };
  EventCustomVisualHandler::Hooks& events = EventCustomVisualHandler::hooks();
  // -1 means there is no applier to choose a slot.
  events.playerBestFitSlot = [flag](Character character) -> int32_t {
    Player* applier = Player::Get();
    return applier != nullptr ? applier->GetBestFitActiveSlotForCharacter(flag(character)) : -1;
  };
  events.playerSlotHasOfficialKit = [](int32_t slot) {
    Player* applier = Player::Get();
    return applier != nullptr && applier->HasOfficialKit(slot);
  };
  events.playerEquip = [](int32_t slot, int32_t itemId) {
    if (Player* applier = Player::Get()) applier->Equip(slot, itemId);
  };
  // The applier picks the slot itself here, unlike playerEquip, where the caller names it. The
  // braces pass a list holding the one character.
  events.playerBestFitUnequip = [flag](int32_t itemId, Character character) {
    if (Player* applier = Player::Get()) applier->BestFitEquipUnequip(itemId, Player::EquipAction::Unequip, {flag(character)});
  };
  // Without an opponent applier there is nothing to wait for, so the answer is true; a false here
  // would keep a caller that waits for loading waiting.
  events.opponentAllEquippedItemsLoaded = [] {
    Opponent* applier = Opponent::Get();
    return applier == nullptr || applier->AreAllEquippedItemsLoaded(true);
  };
  events.opponentBestFitSlot = [flag](Character character) -> int32_t {
    Opponent* applier = Opponent::Get();
    return applier != nullptr ? applier->GetBestFitActiveSlotForCharacter(flag(character)) : -1;
  };
  // Asked by character, while the player's version above is asked by slot.
  events.opponentWearsOfficialKit = [flag](Character character) {
    Opponent* applier = Opponent::Get();
    return applier != nullptr && applier->HasOfficialKit(flag(character));
  };
  // The worn item is looked up on the body of the character's best-fit active slot. Without an
  // applier or a body, the item counts as not worn.
  events.opponentWears = [flag](Character character, int32_t itemId) {
    Opponent* applier = Opponent::Get();
    CharacterCustomizationHandler* body =
        applier != nullptr ? applier->GetBestFitActiveCustomizationHandlerForCharacter(flag(character)) : nullptr;
    return body != nullptr && body->IsEquipped(itemId, true);
  };
  events.opponentEquip = [](int32_t slot, int32_t itemId) {
    if (Opponent* applier = Opponent::Get()) applier->Equip(slot, itemId);
  };
}

// The badge beside either player on the matchmaking and reward pages, by
// entry: "ok" the official kit's (the striker's, else the keeper's), "trail"
// the equipped trail's badge, "item" the striker's first worn item with one.
std::shared_ptr<engine::Sprite> BadgeSprite(bool opponent, const std::string& entry) {
  using Player = rerora::PlayerCustomizationDataManager;
  using Opponent = rerora::OpponentCustomizationDataManager;
  if (entry == "trail") {
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    if (cosmetics == nullptr) return nullptr;
    using Type = BallsCustomizationDataManager::BallCustomizationItemType;
    // The ball cosmetics manager holds the trails of both sides, so one manager serves the player
    // and the opponent through two getters.
    const auto asset = opponent ? cosmetics->GetSOOfEquippedOpponentCustomizationItem(Type::Trail)
                                : cosmetics->GetSOOfEquippedCustomizationItem(Type::Trail);
    return asset != nullptr ? asset->CustomBadgeIcon : nullptr;
  }
  if (entry == "item") {
    if (opponent) {
      Opponent* applier = Opponent::Get();
      return applier != nullptr ? applier->GetCustomBadgeIfAny(CharacterFilterFlag::Striker) : nullptr;
    }
    Player* applier = Player::Get();
    return applier != nullptr ? applier->GetCustomBadgeIfAny(CharacterFilterFlag::Striker) : nullptr;
  }
  // Any entry other than the three known ones gives no badge.
  if (entry != "ok") return nullptr;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue == nullptr) return nullptr;
  // The order decides the result: the striker's kit is tried first. If the striker has no official
  // kit, or none of its items carries a sprite, the loop goes on to the goalkeeper.
  for (CharacterFilterFlag character : {CharacterFilterFlag::Striker, CharacterFilterFlag::Goalkeeper}) {
    // The optional records that this character wears an official kit at all. An empty list is also
    // possible; it yields no sprite and the next character is tried.
    std::optional<std::vector<int32_t>> kit;
    if (opponent) {
      if (Opponent* applier = Opponent::Get(); applier != nullptr && applier->HasOfficialKit(character))
        kit = applier->GetOfficialKitEquippedItems(character);
    } else if (Player* applier = Player::Get(); applier != nullptr && applier->HasOfficialKit(character)) {
      kit = applier->GetOfficialKitEquippedItems(character);
    }
    if (!kit) continue;
    for (int32_t id : *kit) {
      // An equipped id may be unknown to the catalogue, and an item may lack a model or a sprite,
      // so each link is tested and the search moves on to the next id.
      const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
      if (item != nullptr && item->model && item->model->officialKitSprite) return item->model->officialKitSprite;
    }
  }
  return nullptr;
}

// The opponent's bodies: warmed up on the main page, watched by the
// matchmaking page's reveal, emptied when the reward page closes.
void BindOpponentLooks() {
  using Opponent = rerora::OpponentCustomizationDataManager;
  using Player = rerora::PlayerCustomizationDataManager;
  UIMainPage::hooks().preloadOpponentLooks = [] {
    if (Opponent* opponent = Opponent::Get()) opponent->PreloadCustomizationDefaults();
  };
  // Bodies and ball cosmetics must both be loaded, but a missing manager counts as ready on its
  // side, so the reveal is not held up by something that will never load.
  UIMatchMakingPage::hooks().opponentLooksReady = [] {
    Opponent* opponent = Opponent::Get();
    const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    return (opponent == nullptr || opponent->AreAllEquippedItemsLoaded(true)) &&
           (cosmetics == nullptr || cosmetics->AreAllOpponentItemsLoaded());
  };
  // No session will finish for the items still loading: the eyes are set for what is worn.
  UIMatchMakingPage::hooks().completeOpponentLooks = [] {
    Opponent* opponent = Opponent::Get();
    if (opponent == nullptr) return;
    for (const CharacterFilterFlag character : {CharacterFilterFlag::Striker, CharacterFilterFlag::Goalkeeper}) {
      // Each character is handled on its own: one without an active body, or a body without eyes,
      // is skipped and the other still gets its eyes set.
      CharacterCustomizationHandler* handler = opponent->GetBestFitActiveCustomizationHandlerForCharacter(character);
      if (handler == nullptr) continue;
      if (EyeHandler* eyes = handler->GetComponentInChildren<EyeHandler>(true)) eyes->OnSessionCompleted(handler);
    }
  };
  // Both pages let the fallbacks' bundles go too.
  const auto release = [](bool unequipOpponent) {
    if (unequipOpponent) {
      if (Opponent* opponent = Opponent::Get()) opponent->UnequipAll();
    }
    if (Player* player = Player::Get()) player->UnloadNonEquippedItemsAssetBundles(false);
    if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) cosmetics->UnequipAllOpponentItem();
  };
  UIMainPage::hooks().releaseUnusedLooks = [release] {
    release(false);
    EmoteSystem::Instance().UnloadUnequippedEmoteAssetBundle();
    if (CorvellClubManager* clubs = CorvellClubManager::Get()) clubs->CheckUnusedBundles();
  };
  // The opponent's items come off before the unload is requested, so they are no longer worn when
  // unused assets are looked for.
  UIRewardPage::hooks().unloadOpponentLooks = [release] {
    release(true);
    if (ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get()) unloader->RequestUnloadUnusedAssets(false, 0.0f);
    EmoteSystem::Instance().UnloadUnequippedEmoteAssetBundle();
  };
}

// The opened bag's item cards put on and take off through the player applier.
void BindCardEquipment() {
  using Player = rerora::PlayerCustomizationDataManager;
  UIReceiveCardPage::Hooks& cards = UIReceiveCardPage::hooks();
  // The page passes the item's character mask as a plain integer. -1 means no slot could be
  // chosen; the other card hooks hand their slot on unchecked, so the page has to test for it
  // first.
  cards.bestFitSlot = [](int32_t availableForCharacters) -> int32_t {
    Player* player = Player::Get();
    return player != nullptr ? player->GetBestFitActiveSlotForCharacter(static_cast<CharacterFilterFlag>(availableForCharacters))
                             : -1;
  };
  cards.isEquipped = [](int32_t slot, int32_t itemId) {
    Player* player = Player::Get();
    return player != nullptr && player->IsEquipped(slot, itemId, true);
  };
  cards.isEquippable = [](int32_t slot, int32_t itemId) {
    Player* player = Player::Get();
    return player != nullptr && player->IsEquippable(slot, itemId);
  };
  // Returns the applier's own verdict, and false without an applier, so the page can tell whether
  // the item really went on. Taking off reports nothing.
  cards.equip = [](int32_t slot, int32_t itemId) {
    Player* player = Player::Get();
    return player != nullptr && player->Equip(slot, itemId);
  };
  cards.unequip = [](int32_t slot, int32_t itemId) {
    if (Player* player = Player::Get()) player->Unequip(slot, itemId);
  };
  // Saving and restoring work per slot, so restoreTmpState must be given the same slot that was
  // saved here.
  cards.saveTmpState = [](int32_t slot) {
    if (Player* player = Player::Get()) player->SaveTmpState(slot);
  };
  cards.restoreTmpState = [](int32_t slot) {
    if (Player* player = Player::Get()) player->RestoreSavedTempState(slot);
  };
  // Returns a copy, so the page can keep the list while the body's own list changes. No body and
  // no list both come back as an empty vector.
  cards.equippedItems = [](int32_t slot) -> std::vector<int32_t> {
    Player* player = Player::Get();
    const CharacterCustomizationHandler* body = player != nullptr ? player->GetCustomizationHandlerForSlot(slot) : nullptr;
    const std::vector<int32_t>* worn = body != nullptr ? body->GetEquippedItems() : nullptr;
    return worn != nullptr ? *worn : std::vector<int32_t>{};
  };
  // Asks the slot store, not the applier, because the choice of active slots is kept there.
  cards.slotActiveForPlayer = [](int32_t slot) {
    Holder* holder = Holder::Get();
    return holder != nullptr && holder->IsSlotActiveForPlayer(slot);
  };
  cards.blockedByOfficialKit = [](int32_t slot, int32_t itemId) {
    Player* player = Player::Get();
    return player != nullptr && player->CantEquipBecauseOfOfficialKit(slot, itemId);
  };
  // The equipment travels in every queue request; the store was sent at each change.
  cards.sendEquippedItems = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SendEquippedItems();
  };
  // A new item that either body or the emote wheel already wears carries no new mark.
  net::FeatureServices::itemEquipped = [](int32_t productId) {
    // One body wearing the item is enough. When neither does, or there is no applier, the emote
    // system decides, since a product id may also be an emote.
    if (Player* player = Player::Get()) {
      if (player->IsEquipped(CharacterFilterFlag::Striker, productId, false) ||
          player->IsEquipped(CharacterFilterFlag::Goalkeeper, productId, false))
        return true;
    }
    return EmoteSystem::Instance().IsEquipped(productId);
  };
}

}  // namespace

// Call this once, after the match and connection code has set S::onGameStarting and
// S::onConnectionLost, because both are wrapped around their current value. A second call would
// wrap the wrappers and run the added steps twice per event; a plain assignment afterwards would
// remove them.
void BindEquipment(UnwiredList& waiting) {
  BindOpponentLooks();
  BindCardEquipment();
  BindBalls(waiting);
  BindBallCosmetics();
  BindProfileExtras(waiting);
  // Without a catalogue the look is the literal text "empty". Otherwise the slot's character
  // limits the set, and a slot with no known character passes the empty mask.
  Holder::Hooks::randomLookForSlot = [](int32_t slotId) -> std::string {
    CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    if (catalogue == nullptr) return "empty";
    return catalogue->GenerateRandomEquipmentSetCSV(CharacterOfSlot(slotId), 0, false);
  };
  // Nullopt covers a missing catalogue, an unknown item and an item without a type alike.
  Holder::Hooks::itemTypeId = [](int32_t itemId) -> std::optional<int32_t> {
    CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
    if (item == nullptr || item->type == nullptr) return std::nullopt;
    return item->type->id;
  };
  // A missing handler and a handler that has no list both become an empty vector, so the store
  // needs no separate case.
  Holder::Hooks::requiredSpecialItems = []() -> std::vector<int32_t> {
    EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
    if (visuals == nullptr) return {};
    return visuals->GetRequiredSpecialItems().value_or(std::vector<int32_t>{});
  };

  BindEventItems();
  S::OnSession(net::SessionArea::Equipment) = EquipmentSteps;
  // Every match start, rematches included, tells what the opponent wears; the
  // match's own handling follows.
  S::onGameStarting = [matchStart = S::onGameStarting](const protocol::game_starting& data, bool fakeServer) {
    // The opponent's look is stored before the match's own handler runs, so that handler already
    // finds it. The protobuf getter returns a reference even when the field is unset, so the
    // pointer passed here is never null.
    if (Holder* holder = Holder::Get()) {
      holder->ReadOpponentDataFromServer(data.opponent_selected_slots(), data.opponent_customization(),
                                         &data.opponent_back_writing());
    }
    if (matchStart) matchStart(data, fakeServer);
    // The match scene's shot starts from its own defaults.
    Rerora::SkillsManager::Instance().UpdatePlayerSkill();
  };
  // The check comes before the mutable accessors, because calling them creates the fields; without
  // a store the request is left untouched.
  S::fillPlayerCustomization = [](protocol::enter_game_queue_request& request) {
    const Holder* holder = Holder::Get();
    if (holder == nullptr) return;
    holder->FillInPlayerCustomization(*request.mutable_player_customization());
    holder->FillInPlayerBackwriting(*request.mutable_player_back_writing());
  };
  // Builds a comma-separated list: slots 2 and 5 give "2" first, then ",5", so "2,5". The fallback
  // "1,2,3" applies when there is no store or no list; a list that exists but is empty gives an
  // empty text.
  CharacterCustomizationManager::hooks().playerSelectedSlots = []() -> std::string {
    Holder* holder = Holder::Get();
    if (holder == nullptr || !holder->GetActiveSlotsForPlayer()) return "1,2,3";
    std::string text;
    for (int32_t slot : *holder->GetActiveSlotsForPlayer()) text += (text.empty() ? "" : ",") + std::to_string(slot);
    return text;
  };
  // A missing store counts as loaded, so the panel does not wait for data that nothing will
  // deliver.
  UIWaitConnectionPanel::equippedItemsLoaded = [] {
    const Holder* holder = Holder::Get();
    return holder == nullptr || holder->PlayerDataReady();
  };
  // Both pages share one function, so a badge looks the same before and after the match.
  UIMatchMakingPage::hooks().badgeSprite = BadgeSprite;
  UIRewardPage::hooks().badgeSprite = BadgeSprite;
}

// A match started before any session (offline play) dresses from the device.
void GameMatchServices::EnsurePlayerEquipmentLoaded() {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  // Data already in the store, for instance from a session, is kept; the device copy is read only
  // while nothing is ready, so calling this again does no harm to it.
  if (holder != nullptr && !holder->PlayerDataReady()) holder->ReadPlayerDataFromPrefs(true);
}

void GameControllerServices::SendPlayerCustomizationToServer() {
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->SendPlayerDataToServer();
}

// False means either that there is no applier or that the applier did not replace the text.
bool GameControllerServices::OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& text) {
  rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  return applier != nullptr && applier->OverrideWritingsIfDefault(slotId, instance, text);
}

void GameControllerServices::EyeSetterSetupOffgame(bool value) {
  if (CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get()) eyes->SetupOffgame(value);
}

void GameControllerServices::EyeSetterFollow(engine::Transform* target) {
  if (CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get()) eyes->FollowTransform(target);
}

void GameControllerServices::SendStatReportRequest(bool active) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendStatReportRequest(active);
}

// The integer must be a value of BallBonusType, as it is cast without a range check. 0 means no
// bonus when the bonuses object is absent.
float GameControllerServices::EquippedBallBonusValue(int32_t bonusType) {
  const BallsBonuses* perks = BallsBonuses::Get();
  return perks != nullptr ? perks->GetBallBonusValueByType(static_cast<BallsBonuses::BallBonusType>(bonusType)) : 0.0f;
}

// Falls back to the common ball's id when there is no manager or no equipped ball, so the match
// always has an id to work with.
int32_t GameMatchServices::CurrentBallId() {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  return ball != nullptr ? ball->ID : BallsManager::kFallbackCommonBallID;
}

int32_t GameMatchServices::CurrentBallCategory() {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  // The ball's data may be unset even when a ball is equipped, so it is tested too; 0 is the
  // category used in its place.
  return ball != nullptr && ball->BallData ? static_cast<int32_t>(ball->BallData->category) : 0;
}

}  // namespace freekick::app
