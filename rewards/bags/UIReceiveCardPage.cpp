/*
 * Turns received bag entries into reward cards and keeps the page's shared state while they are
 * revealed. HandleAssetBundleRequests collects the packages the entries need, SetupToken fills
 * each spawned card and notes which ones still lack their art, and WaitForCardBundles holds until
 * the packages are in memory or time runs out. Taps on item cards go through OnEquipItem, which
 * edits slotChanges and has ApplyEquipmentsChanges replay them through the hooks. The watch-ad
 * card reuses the same fill and wait steps in a routine of its own. The opened-bag event is summed
 * from the live cards, so it has to be sent after they are filled and before DestroyTokens.
 */
#include "rewards/bags/UIReceiveCardPage.h"

#include <algorithm>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/SkillData.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/state/AppStateManager.h"
#include "customization/BallsManager.h"
#include "customization/EmotesDownloadManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/SkillsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/ball_collected.h"
#include "missions/open_bag.h"
#include "persistence/PlayerData.h"
#include "rewards/bags/EquipToken.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"

using Kind = BagsProduct::BagsProductType;

// One set of hooks serves every page, built on first use and handed out by mutable reference so
// that it can be bound or reset from outside. A hook may be unbound, which is why each call in
// this file tests it first.
UIReceiveCardPage::Hooks& UIReceiveCardPage::hooks() {
  static Hooks h;
  return h;
}

namespace {

// Shared by two refusals: no slot takes the item, and the slot found is not active for the player.
const char* kUnequippable = "unequippable_on_character_toast";

// The key serves twice: as the toast's own identifier and as the key of the localized text shown
// to the player.
void Toast(const char* key) {
  UIRoot::ShowToast(key, engine::Color::white(), engine::Color::black(), UIDynamic::LocalizedText(key));
}

// The kind follows from the id alone: a throwaway product is built with zeros for its other
// arguments, and the type it ends up with is read back.
Kind KindOf(int32_t id) {
  BagsProduct probe(id, 0, 0);
  return probe.type;
}

}  // namespace

// ---------------------------------------------------------------- cards

std::vector<EquipToken*> UIReceiveCardPage::EquipTokens() const {
  // A snapshot of raw pointers that leaves out cards already destroyed. Use it at once and do not
  // keep it across a co_await, since a card may be gone when the routine resumes.
  std::vector<EquipToken*> live;
  for (const engine::Ref<EquipToken>& token : tokens)
    if (EquipToken* t = token.get()) live.push_back(t);
  return live;
}

// Gives null when the template does not load, the object is not made, or it carries no EquipToken.
// A card enters `tokens` only after the last check, so the list never receives a half-made one.
EquipToken* UIReceiveCardPage::SpawnEquipToken(engine::Vector3 position) {
  const std::shared_ptr<engine::Template> card = engine::Template::Load(equipTokenTemplate);
  if (!card) {
    engine::Debug::LogError("[UIReceiveCardPage] no card template '" + equipTokenTemplate + "'");
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(card, CardParent());
  if (object == nullptr) return nullptr;
  object->transform()->SetPosition(position);
  object->transform()->SetRotation(engine::Quaternion::identity());
  object->transform()->SetLocalScale(engine::Vector3{0.01f, 0.01f, 0.01f});
  EquipToken* token = object->GetComponent<EquipToken>();
  if (token == nullptr) {
    engine::Debug::LogError("[UIReceiveCardPage] the card template carries no EquipToken");
    // The object already sits under the card parent, so it is removed here; otherwise an empty
    // card no list knows of would stay on the page.
    engine::Object::DestroyImmediate(object);
    return nullptr;
  }
  // The back pointer is set before the card is listed, so each card reached through `tokens` after
  // spawning here already knows its page.
  token->receiveCardPage = this;
  tokens.emplace_back(token);
  return token;
}

// Walks the snapshot rather than `tokens`, so destroying a card cannot disturb the loop. The clear
// afterwards also drops references whose cards had died earlier.
void UIReceiveCardPage::DestroyTokens() {
  for (EquipToken* token : EquipTokens()) engine::Object::DestroyImmediate(token->gameObject());
  tokens.clear();
}

// Resolves the entry to a kind and a lookup id, then hands the matching record to the card.
// Entries whose art is missing are still filled, but their index goes into `wait` so the caller
// can fill them again later, passing those indices as `onlyFor`.
EquipToken* UIReceiveCardPage::SetupToken(EquipToken* token, const BagsProduct& product, int32_t productIndex,
                                          std::vector<int32_t>& wait, const std::vector<int32_t>* onlyFor) {
  Kind kind = product.type;
  int32_t lookupId = product.id;
  // A duplicate is shown as the thing it duplicates. With id 900 and duplicateId 42, both the kind
  // and the catalogue lookup come from 42, while the product passed on to the card still carries
  // 900.
  if (product.duplicateId > 0) {
    kind = KindOf(product.duplicateId);
    lookupId = product.duplicateId;
  }
  const bool makesCard = kind != Kind::eventTicket && kind != Kind::none && kind != Kind::xp;
  // In a second pass, entries outside `onlyFor` give back their card untouched. With `onlyFor`
  // holding 1 and 3, index 2 returns here; returning null instead would read as an entry that
  // makes no card.
  if (makesCard && onlyFor != nullptr && std::find(onlyFor->begin(), onlyFor->end(), productIndex) == onlyFor->end())
    return token;
  // A ticket makes no card: a bag of tickets alone has none to fill.
  if (kind == Kind::eventTicket) {
    // Handled before the null check on the token, so the ticket is recorded even when the caller
    // has no card to offer.
    receivedEventTicket = true;
    return nullptr;
  }
  if (token == nullptr) return nullptr;
  // An id the catalogues do not know still shows as what was granted, so the
  // page never waits on a card that cannot be filled.
  auto unknown = [&](const char* what) {
    engine::Debug::LogError(std::string("[UIReceiveCardPage] ") + what + " " + std::to_string(lookupId) +
                            " is in no catalogue; shown by its id");
    token->InitGenericPrize(product.id, product.quantity);
    return token;
  };
  switch (kind) {
    case Kind::skill: {
      Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(lookupId);
      if (skill == nullptr) return unknown("stat card");
      token->InitSkill(skill);
      return token;
    }
    case Kind::ball: {
      BallsManager* balls = BallsManager::Get();
      BallObj* ball = balls != nullptr ? balls->GetBallByQuantityIdForDataAccess(lookupId) : nullptr;
      if (ball == nullptr) return unknown("ball card");
      token->InitBall(ball);
      // The card is filled either way; the index only marks that the ball was not ready and the
      // card needs another fill.
      if (!token->ballIsReady) wait.push_back(productIndex);
      return token;
    }
    case Kind::hardCurr:
    case Kind::softCurr: {
      PlayerData::CurrencyPrize prize;
      prize.quantity = product.quantity;
      prize.isHardCurrency = product.type == Kind::hardCurr;
      token->InitCurrency(prize);
      return token;
    }
    case Kind::customization: {
      const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
      CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(lookupId) : nullptr;
      if (item == nullptr) return unknown("item");
      token->InitEquip(item, product);
      if (!item->model) wait.push_back(productIndex);
      return token;
    }
    case Kind::videoAdsCard:
      token->InitVideoAdsCard();
      // Remembered so the advert's answer can find this card again. Clearing the flag lets the
      // next successful answer through in OnVideoAdResponseSuccess.
      tokenWithVideoAds = token;
      tokenWithVideoAdsClicked = false;
      return token;
    case Kind::ballCustomization: {
      // Membership is checked first because the lookup below returns a record rather than a
      // pointer that could be tested for null.
      const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
      if (cosmetics == nullptr || !cosmetics->IsIdInItemList(lookupId)) return unknown("ball cosmetic");
      const auto data = cosmetics->GetBallCustomizationItemById(lookupId);
      token->InitCustomizationBallItem(data);
      if (!data.ballCustomizationItemModelSO) wait.push_back(productIndex);
      return token;
    }
    case Kind::emote:
      if (!EmoteSystem::Instance().GetEmoteConfigData(lookupId)) return unknown("emote");
      // InitEmote reports whether the emote could be shown now; false queues the card for another
      // fill.
      if (!token->InitEmote(lookupId)) wait.push_back(productIndex);
      if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
        analytics->OnEmoteCollected("OpenBagPage", lookupId);
      return token;
    case Kind::genericPrize:
      token->InitGenericPrize(product.id, product.quantity);
      return token;
    default:
      return nullptr;
  }
}

int32_t UIReceiveCardPage::HandleAssetBundleRequests(const std::vector<BagsProduct>& receivedList) {
  // Both lists start empty on each call, so a later wait concerns this set of entries and not the
  // previous bag's.
  requiredPackageNames.clear();
  requiredEmotesPackageNames.clear();
  // Skips empty names and names already listed: three entries from one package lead to a single
  // request.
  auto add = [](std::vector<std::string>& list, const std::string& package) {
    if (!package.empty() && std::find(list.begin(), list.end(), package) == list.end()) list.push_back(package);
  };
  CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  auto itemNeeds = [&](int32_t id) {
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(id) : nullptr;
    // Asked for only while modelInCache is set and the model itself is not there yet; an item with
    // its model needs nothing.
    if (item != nullptr && item->modelInCache && !item->model) add(requiredPackageNames, item->package);
  };
  auto cosmeticNeeds = [&](int32_t id) {
    if (cosmetics == nullptr || !cosmetics->IsIdInItemList(id)) return;
    const auto data = cosmetics->GetBallCustomizationItemById(id);
    if (!data.ballCustomizationItemModelSO && data.package) add(requiredPackageNames, *data.package);
  };
  int32_t noCard = 0;
  for (const BagsProduct& entry : receivedList) {
    switch (entry.type) {
      case Kind::ball:
        // A ball's package is listed only if it has one, a downloads manager exists and the bundle
        // is not yet in memory.
        if (BallsManager* balls = BallsManager::Get())
          if (const BallObj* ball = balls->GetBallByQuantityIdForDataAccess(entry.id))
            if (ball->BallData && ball->BallData->package && downloads != nullptr &&
                !downloads->AreAllBundlesInRam({*ball->BallData->package}))
              add(requiredPackageNames, *ball->BallData->package);
        break;
      case Kind::customization: itemNeeds(entry.id); break;
      case Kind::ballCustomization: cosmeticNeeds(entry.id); break;
      case Kind::emote: {
        const EmoteSystem& emotes = EmoteSystem::Instance();
        const std::optional<EmoteConfigData> emote = emotes.GetEmoteConfigData(entry.id);
        if (emote && !emotes.IsEmoteBundleLoaded(entry.id)) add(requiredEmotesPackageNames, emote->packageName);
        break;
      }
      default:
        // An entry of another kind, such as currency, may stand for a duplicate item. SetupToken
        // will show that item, so its package is needed although the entry's own type has no art
        // to fetch.
        if (entry.duplicateId > 0) {
          const Kind duplicate = KindOf(entry.duplicateId);
          if (duplicate == Kind::customization) itemNeeds(entry.duplicateId);
          if (duplicate == Kind::ballCustomization) cosmeticNeeds(entry.duplicateId);
        }
        break;
    }
    // Counts by the entry's own type: a skill, a ticket and a `none` entry give 2.
    if (entry.type == Kind::eventTicket || entry.type == Kind::none) ++noCard;
  }
  // Requested once, after the whole list is gathered, and not at all when nothing is needed.
  if (downloads != nullptr && !requiredPackageNames.empty()) downloads->SetBundlesAsDownloadableAndLoadable(requiredPackageNames);
  if (EmotesDownloadManager* emoteDownloads = EmotesDownloadManager::Get(); emoteDownloads != nullptr && !requiredEmotesPackageNames.empty()) {
    emoteDownloads->SetBundlesAsDownloadable(requiredEmotesPackageNames, true);
    emoteDownloads->SetLoadBundlesByDefault(requiredEmotesPackageNames, true);
  }
  return noCard;
}

// An empty list is satisfied even without a manager. A non-empty list without one never is, so
// callers need a time limit of their own.
bool UIReceiveCardPage::AllCustomizationBundlesInMemory(const std::vector<std::string>& packages) {
  if (packages.empty()) return true;
  const CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  return downloads != nullptr && downloads->AreAllBundlesInRam(packages);
}

bool UIReceiveCardPage::AllEmoteBundlesInMemory(const std::vector<std::string>& packages) {
  if (packages.empty()) return true;
  const EmotesDownloadManager* downloads = EmotesDownloadManager::Get();
  return downloads != nullptr && downloads->AreAllBundlesInRam(packages);
}

// Memory is checked before the clock, so bundles that arrive just at the limit end the wait
// without a warning. With the default 15 seconds and a start at 100.0, missing bundles give false
// until the clock reads 115.0.
bool UIReceiveCardPage::CardBundlesWaitOver(const std::vector<std::string>& packages, double waitingSince) {
  if (AllCustomizationBundlesInMemory(packages)) return true;
  if (engine::Time::unscaledTimeAsDouble() - waitingSince < bundleWaitSeconds) return false;
  engine::Debug::LogWarning("[UIReceiveCardPage] the cards' bundles did not come in " + std::to_string(bundleWaitSeconds) +
                            " s; the cards show without them");
  return true;
}

// Both loops measure from the same start. If the item bundles take 12 of the 15 seconds, the
// emotes get the remaining 3; if the items use up the limit, the second loop ends at once. The
// lists are members read again on each pass, so a package added during the wait counts too.
engine::Routine UIReceiveCardPage::WaitForCardBundles() {
  const double since = engine::Time::unscaledTimeAsDouble();
  while (!CardBundlesWaitOver(requiredPackageNames, since)) co_await engine::WaitForSeconds{0.1f};
  // The emotes' packages within what is left of the same wait.
  while (!AllEmoteBundlesInMemory(requiredEmotesPackageNames) &&
         engine::Time::unscaledTimeAsDouble() - since < bundleWaitSeconds)
    co_await engine::WaitForSeconds{0.1f};
}

void UIReceiveCardPage::LetCardsTurnWithoutTheirModels() {
  for (EquipToken* card : EquipTokens()) {
    const EquipToken::ContentType content = card->CurrentContentType();
    // Cards that can turn already are left alone. So are an empty card and an unanswered watch-ad
    // card, neither of which holds a prize to reveal.
    if (card->canBeTurned || content == EquipToken::ContentType::None || content == EquipToken::ContentType::VideoAds) continue;
    engine::Debug::LogWarning("[UIReceiveCardPage] a card turns without its model");
    card->canBeTurned = true;
  }
}

engine::Camera* UIReceiveCardPage::CardCamera() const { return engine::Camera::main(); }

// Finds where the tap fell and calls TapCards if no card is there. It does not check that a mouse
// button was pressed, so call it only when a tap or click is known to have happened.
void UIReceiveCardPage::CheckTapOutsideCards() {
  engine::Camera* camera = CardCamera();
  if (camera == nullptr) return;
  engine::Vector2 at;
  bool began = false;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Began) {
      at = touch.position;
      began = true;
      break;
    }
  // With no touch beginning in this frame, the pointer's position stands in, which covers mouse
  // input.
  if (!began) at = engine::Vector2{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
  // The upper bounds are exclusive: on a screen 1080 wide, x = 1079 counts and x = 1080 does not.
  // Points outside the window are ignored rather than taken as a tap beside the cards.
  if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(engine::Screen::width()) ||
      at.y >= static_cast<float>(engine::Screen::height()))
    return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3{at.x, at.y, 0});
  engine::RaycastHit hit;
  const bool any = engine::Physics::Raycast(ray, hit);
  // A miss is passed as null, which CanTurnNextCard treats as a tap outside every card.
  if (CanTurnNextCard(any ? &hit : nullptr)) TapCards();
}

bool UIReceiveCardPage::CanTurnNextCard(const engine::RaycastHit* hit) const {
  if (hit == nullptr || hit->collider == nullptr) return true;
  // The search climbs from the collider to its parents, so hitting a child part of a card counts
  // as hitting the card. Other colliders, such as scenery, do not block the turn.
  return hit->collider->GetComponentInParent<EquipToken>() == nullptr;
}

// A card destroyed while still listed counts as not open, unlike in EquipTokens, which passes over
// it. With no cards listed the answer is true.
bool UIReceiveCardPage::IsBagCardOpen() const {
  for (const engine::Ref<EquipToken>& token : tokens)
    if (!token || !token->IsShow()) return false;
  return true;
}

void UIReceiveCardPage::UpdateTokens(int32_t itemId) {
  for (EquipToken* card : EquipTokens()) card->UpdateContent(itemId);
}

void UIReceiveCardPage::UpdateTokensForUpgrade(int32_t itemId) {
  for (EquipToken* card : EquipTokens()) card->UpdateContentForUpgrade(itemId);
}

// ---------------------------------------------------------------- equipment

void UIReceiveCardPage::OnEquipItem(EquipToken* card) {
  if (card == nullptr || card->item == nullptr) return;
  const Hooks& h = hooks();
  // An unbound hook gives -1, the same as no fitting slot, so the player gets the refusal toast
  // and no change is recorded.
  const int32_t slot = h.bestFitSlot ? h.bestFitSlot(card->item->availableForCharacters) : -1;
  if (slot < 0) {
    Toast(kUnequippable);
    return;
  }
  const int32_t id = card->item->id;
  // Holds the wanted differences from the slot's saved state, not a log of taps. Tapping unworn
  // item 7 records (7, true); tapping it again once worn erases that entry instead of adding (7,
  // false), and the replay brings the slot back to where it began.
  std::vector<std::pair<int32_t, bool>>& changes = slotChanges[slot];
  auto first = std::find_if(changes.begin(), changes.end(), [id](const auto& p) { return p.first == id; });
  const bool worn = h.isEquipped && h.isEquipped(slot, id);
  if (worn) {
    if (first != changes.end()) {
      // Copied out first, because the erase invalidates `first`.
      const bool pendingEquip = first->second;
      changes.erase(first);
      if (pendingEquip) {
        ApplyEquipmentsChanges(slot);
        return;
      }
    }
    // Reached when no pending equip was cancelled. An older entry for this id has been erased
    // above, so the id appears once, at the end of the order.
    changes.emplace_back(id, false);
  } else {
    if (first != changes.end()) {
      // The mirror case: an item worn at the start and taken off here is put back by dropping its
      // pending take-off, with no equip entry needed.
      const bool pendingTakeOff = !first->second;
      changes.erase(first);
      if (pendingTakeOff) {
        ApplyEquipmentsChanges(slot);
        return;
      }
    }
    changes.emplace_back(id, true);
  }
  ApplyEquipmentsChanges(slot);
}

// Rebuilds the slot from its saved state by replaying the list in order, then trims the list to
// what really took hold. Because each run starts from the restore, removing an entry is enough to
// undo it.
void UIReceiveCardPage::ApplyEquipmentsChanges(int32_t slot) {
  const Hooks& h = hooks();
  // Must come before the replay: without it, changes from earlier taps would still be in place and
  // an erased entry would keep its effect.
  if (h.restoreTmpState) h.restoreTmpState(slot);
  std::vector<std::pair<int32_t, bool>>& changes = slotChanges[slot];
  for (const auto& [id, equip] : changes) {
    if (!equip) {
      if (h.unequip) h.unequip(slot, id);
      continue;
    }
    if (h.equip && h.equip(slot, id)) continue;
    // Reached only when equip failed or is unbound. An inactive slot is tested first and hides the
    // kit message; a failure with neither cause shows no toast.
    if (h.slotActiveForPlayer && !h.slotActiveForPlayer(slot)) {
      Toast(kUnequippable);
    } else if (h.blockedByOfficialKit && h.blockedByOfficialKit(slot, id)) {
      Toast("unequippable_with_ok_toast");
    }
  }
  const std::vector<int32_t> worn = h.equippedItems ? h.equippedItems(slot) : std::vector<int32_t>{};
  // Keeps only entries that match what is worn now. If items 1 and 2 take the same place, the list
  // (1, true), (2, true) leaves only 2 worn, so the first entry goes. Walking from the back keeps
  // the remaining indices valid while erasing.
  for (size_t i = changes.size(); i-- > 0;) {
    const bool isWorn = std::find(worn.begin(), worn.end(), changes[i].first) != worn.end();
    if (changes[i].second != isWorn) changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (h.sendPlayerDataToServer) h.sendPlayerDataToServer();
}

// Works once per page until equippedItemsUpdated is cleared: the flag is set even when there is
// nothing to send, so changes made after the first call are not sent from here.
void UIReceiveCardPage::UpdateEquippedItems() {
  if (equippedItemsUpdated) return;
  equippedItemsUpdated = true;
  // Looks inside the lists because a slot whose changes were all cancelled stays in the map with
  // an empty one.
  const bool any = std::any_of(slotChanges.begin(), slotChanges.end(), [](const auto& s) { return !s.second.empty(); });
  if (any && hooks().sendEquippedItems) hooks().sendEquippedItems();
}

// ---------------------------------------------------------------- the watch-ad card

void UIReceiveCardPage::RequestCardVideo() {
  if (hooks().requestVideoAds) hooks().requestVideoAds("bagcommoncard");
}

// Puts the card back to its advert offer and clears the flag, so a later successful answer is
// accepted.
void UIReceiveCardPage::OnVideoAdResponseFail() {
  tokenWithVideoAdsClicked = false;
  if (EquipToken* card = tokenWithVideoAds.get()) card->InitVideoAdsCard();
}

void UIReceiveCardPage::OnVideoAdResponseSuccess(const BagsProduct& product) {
  // One prize per watch-ad card: a late or repeated answer grants nothing more.
  if (tokenWithVideoAdsClicked || !tokenWithVideoAds) return;
  // Set before the routine starts, so a second answer arriving while the first prize is still
  // being prepared is turned away.
  tokenWithVideoAdsClicked = true;
  ++equipTokensCount;
  StartRoutine(VideoCardRoutine(product));
}

// Fills the watch-ad card and tells whether it can be revealed now. False comes only from a
// customization item still without its model; its package then joins requiredPackageNames, the
// list WaitForCardBundles reads.
bool UIReceiveCardPage::SetupVideoAdToken(const BagsProduct& product) {
  std::vector<int32_t> wait;
  // Index 0 is a placeholder: there is no filter, and the local `wait` list is dropped since the
  // return value carries the answer.
  SetupToken(tokenWithVideoAds.get(), product, 0, wait, nullptr);
  const Kind kind = product.duplicateId > 0 ? KindOf(product.duplicateId) : product.type;
  const int32_t id = product.duplicateId > 0 ? product.duplicateId : product.id;
  if (kind == Kind::customization) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(id) : nullptr;
    if (item != nullptr && !item->model) {
      if (!item->package.empty()) {
        if (std::find(requiredPackageNames.begin(), requiredPackageNames.end(), item->package) == requiredPackageNames.end())
          requiredPackageNames.push_back(item->package);
        if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get())
          downloads->SetBundleAsDownloadableAndLoadable(item->package);
      }
      return false;
    }
  }
  return true;
}

// Takes the product by value because the routine outlives the call that started it, and a
// reference could dangle after the first co_await.
engine::Routine UIReceiveCardPage::VideoCardRoutine(BagsProduct product) {
  EquipToken* card = tokenWithVideoAds.get();
  if (card == nullptr) co_return;
  card->HideVideoAdsCard();
  if (!SetupVideoAdToken(product)) {
    co_await WaitForCardBundles();
    co_await engine::EndOfFrame{};
    // Fills the card a second time, now that the model may be in memory. The result is not needed:
    // the wait is over, and the next call lets the card turn either way.
    SetupVideoAdToken(product);
    LetCardsTurnWithoutTheirModels();
  }
  // Read again through the reference, since the card may have been destroyed during the wait.
  card = tokenWithVideoAds.get();
  if (card == nullptr) co_return;
  card->AutoClickOnToken();
  if (card->EffectType() == EquipToken::RevealEffectsTypes::Premium ||
      card->EffectType() == EquipToken::RevealEffectsTypes::Vip) {
    co_await engine::WaitForSeconds{0.8f};
    // The second step of a two-step reveal; a card already revealing ignores it.
    if (EquipToken* again = tokenWithVideoAds.get()) again->AutoClickOnToken();
  }
}

// ---------------------------------------------------------------- game events

void UIReceiveCardPage::SendOpenBagAchievementEvent(int32_t bagCategory) {
  // cardCount comes from the received entries, not from the cards: two prizes and one ticket
  // report 3. The other totals are summed over the live cards.
  RYGameEvents::GameEventTriggerData data;
  int32_t coins = 0, cash = 0, common = 0, premium = 0, vip = 0;
  const BallObj* firstBall = nullptr;
  for (EquipToken* token : EquipTokens()) {
    coins += token->GetCoinsAmount();
    cash += token->GetCashAmount();
    common += token->IsCommonItem() ? 1 : 0;
    premium += token->IsPremiumItem() ? 1 : 0;
    vip += token->IsVipItem() ? 1 : 0;
    if (firstBall == nullptr && token->ball != nullptr) firstBall = token->ball;
  }
  data.AddData("bagOpen", 0);
  data.AddData("bagCategory", bagCategory);
  data.AddData("cardCount", static_cast<int32_t>(receivedProductItem.size()));
  data.AddData("coins", coins);
  data.AddData("cash", cash);
  data.AddData("commonItemCount", common);
  data.AddData("premiumItemCount", premium);
  data.AddData("vipItemCount", vip);
  ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::open_bag>(data);
  // At most one ball_collected event follows, for the first card in order that holds a ball.
  if (firstBall != nullptr) SendBallCollectedAchievementEvent(firstBall);
}

// Sends the same eight keys as SendOpenBagAchievementEvent, with bagOpen 1 instead of 0 and the
// totals at zero, so both forms of the event have the same shape.
void UIReceiveCardPage::SendOpenBagAchievementEventOpenBag(int32_t bagCategory) {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("bagOpen", 1);
  data.AddData("bagCategory", bagCategory);
  for (const char* key : {"cardCount", "coins", "cash", "commonItemCount", "premiumItemCount", "vipItemCount"})
    data.AddData(key, 0);
  ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::open_bag>(data);
}

void UIReceiveCardPage::SendBallCollectedAchievementEvent(const BallObj* ball) {
  if (ball == nullptr) return;
  RYGameEvents::GameEventTriggerData data;
  // Without BallData the ball's own ID is used and the type falls back to 0, so the event still
  // goes out with every key.
  data.AddData("ballId", ball->BallData ? ball->BallData->id : ball->ID);
  data.AddData("ballType", ball->BallData ? static_cast<int32_t>(ball->BallData->category) : 0);
  data.AddData("ballLevel", ball->level);
  data.AddData("upgradeCost", ball->UpgradeCost());
  const BallsManager* balls = BallsManager::Get();
  data.AddData("collectedBallCount", balls != nullptr ? balls->GetCollectedBallsCount() : 0);
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::ball_collected>(data);
}

// ---------------------------------------------------------------- what the cards ask

bool UIReceiveCardPage::ActivePageIsCupReward() { return UIManager::ActivePageName() == "SpecialEventCupRewardPage"; }

void UIReceiveCardPage::ReportCanTapCards() {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::OpenBagPage, std::string("CanTapCards"));
}

// Uses the same slot choice as OnEquipItem, so the answer concerns the slot a tap would change. A
// negative slot or an unbound hook means not worn.
bool UIReceiveCardPage::ItemWorn(const CustomizationItemData* item) {
  const Hooks& h = hooks();
  if (item == nullptr || !h.bestFitSlot || !h.isEquipped) return false;
  const int32_t slot = h.bestFitSlot(item->availableForCharacters);
  return slot >= 0 && h.isEquipped(slot, item->id);
}

// The slot is tested before the hook is called, so isEquippable never receives a negative slot.
bool UIReceiveCardPage::ItemEquippable(const CustomizationItemData* item) {
  const Hooks& h = hooks();
  if (item == nullptr || !h.bestFitSlot || !h.isEquippable) return false;
  const int32_t slot = h.bestFitSlot(item->availableForCharacters);
  return slot >= 0 && h.isEquippable(slot, item->id);
}

// ---------------------------------------------------------------- the currency bar

void UIReceiveCardPage::OnPlayerDataReceived() {
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance())
    if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateInterface();
}

void UIReceiveCardPage::OnShopPopupAppearing() {
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->HideCurrencyBar();
}

void UIReceiveCardPage::OnShopPopupRemoved() {
  // Shows the bar at this page's placeholder, undoing the hide done when the shop popup appeared.
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
}

void UIReceiveCardPage::EnableCurrencyBar(CostData::CurrencyType costType) {
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    // The argument picks the currency: true for hard currency, false for any other cost type.
    bars->EnableLerpingForType(costType == CostData::CurrencyType::HardCurrency);
  }
}

// These strings name the members in the scene data, so renaming one means changing the data as
// well.
void UIReceiveCardPage::Fields(engine::FieldVisitor& v) {
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("equipTokenTemplate", equipTokenTemplate);
}

const engine::MessageTable& UIReceiveCardPage::Messages() const {
  // Built once and shared by all instances. Starting from the base table keeps the inherited
  // messages, and as OnShopPopupRemoved is virtual, its member pointer reaches a derived page's
  // override.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnPlayerDataReceived", &UIReceiveCardPage::OnPlayerDataReceived),
       engine::Message("OnShopPopupAppearing", &UIReceiveCardPage::OnShopPopupAppearing),
       engine::Message("OnShopPopupRemoved", &UIReceiveCardPage::OnShopPopupRemoved)});
  return table;
}
