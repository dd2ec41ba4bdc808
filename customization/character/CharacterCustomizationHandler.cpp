// Equip rules and sessions, pending items, try-on state and character changes.

#include "customization/character/CharacterCustomizationHandler.h"

#include <algorithm>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomVariant.h"
#include "core/scene/JointParentSetter.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"
#include "presentation/effects/TextToTexture.h"
#include "presentation/stage/WeatherManager.h"

// Decides what one body wears and carries each change through a session. Public equip and unequip
// calls end in EquipInternal and UnequipInternal, which apply the catalogue's type and kit rules
// recursively; the outermost call opens the session, and FinalizeSession closes it once the rules
// have run. Items whose model is missing wait in shouldHaveEquippedItems, mapped to their
// substitute, until ConfigureNewItems swaps them in. equippedItems is the ordered worn list, and
// lastEquippedItems is the snapshot from which temporary fallbacks are chosen. Most entry points
// do nothing until the handler is initialised and has a catalogue.
ENGINE_REGISTER_TYPE(CharacterCustomizationHandler, engine::Behaviour);
ENGINE_REGISTER_ENUM(CharacterCustomizationHandler::EquippableStateReason, Error, NotInTheory,
                     NotCompatibleWithClientVersion, NotInCache, NotInRam, AlreadyEquipped,
                     IncompatibleWithOfficialKit, Equippable);

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Removes one occurrence at most and keeps the order of the rest; an absent id is ignored.
void EraseFirst(std::vector<int32_t>& list, int32_t id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- life

void CharacterCustomizationHandler::Awake() { Register(); }

void CharacterCustomizationHandler::Register() {
  if (registered_) return;
  myManager = CharacterCustomizationManager::Get();
  // registered_ stays false here, so a later call can try again once the catalogue exists.
  if (myManager == nullptr) return;
  // Set before Subscribe, so a call back into Register during subscription returns at once.
  registered_ = true;
  myManager->Subscribe(this);
}

void CharacterCustomizationHandler::OnDestroy() {
  tmpSavedState.reset();
  StopStressTest();
  ReleaseRenderTextures();
  // The catalogue is asked for again instead of using myManager; when Get returns null there is
  // nothing to leave.
  if (CharacterCustomizationManager* manager = CharacterCustomizationManager::Get()) manager->Unsubscribe(this);
  myManager = nullptr;
  registered_ = false;
}

// Visits the scene settings only. Runtime state such as equippedItems and the pending map is not
// part of the fields.
void CharacterCustomizationHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ThisCharacter", ThisCharacter);
  v.Field("EnableTempFallbacks", EnableTempFallbacks);
  v.Field("allowDelayedBlitting", allowDelayedBlitting);
  v.Field("randomEquipAtStart", randomEquipAtStart);
  v.Field("disabledRuleGroups", disabledRuleGroups);
  v.Field("jointParentSetter", jointParentSetter);
  v.Field("endHeadPoint", endHeadPoint);
  v.Field("textToTextureUtility", textToTextureUtility);
  v.Field("renderTextureGeneratorGroups", renderTextureGeneratorGroups);
  v.Field("maxWriteInstanceLength", maxWriteInstanceLength);
}

CustomizationItemData* CharacterCustomizationHandler::Item(int32_t id) const {
  return myManager != nullptr ? myManager->GetCustomizationItem(id) : nullptr;
}

// Picks what to wear in place of an item: the item's default for this character first, then its
// group's default. The result may be null and is not checked for fit here; EquipInternal does that
// before wearing it.
CustomizationItemData* CharacterCustomizationHandler::Substitute(CustomizationItemData* item) const {
  if (item == nullptr) return nullptr;
  if (CustomizationItemData* byCharacter = item->GetDefaultItem(static_cast<int32_t>(ThisCharacter))) return byCharacter;
  return item->group != nullptr ? item->group->defaultItem : nullptr;
}

bool CharacterCustomizationHandler::IsSubstituteOfPending(int32_t id) const {
  for (const auto& [wanted, substitute] : shouldHaveEquippedItems)
    if (substitute == id) return true;
  return false;
}

// An item still loading that the player's newer choice takes off must not come
// back over that choice when its bundle arrives.
void CharacterCustomizationHandler::DropPendingTakenOffBy(const CustomizationItemData* item, int32_t askedId) {
  // Only the new item's own rules count here: same type when one of a type is allowed, its
  // excluded types and its excluded items. If 12 is pending and 15 of the same Single type is
  // equipped, 12 is forgotten.
  const CustomizationItemType* type = item->type;
  if (type == nullptr) return;
  const bool oneOfType = type->comboCriteria == CustomizationItemTypeComboCriteria::Exclusive ||
                         type->comboCriteria == CustomizationItemTypeComboCriteria::Single;
  // Ids are gathered first because erasing from the map while walking it would disturb the loop.
  std::vector<int32_t> dropped;
  for (const auto& [wanted, substitute] : shouldHaveEquippedItems) {
    // EquipInternal may have just recorded the asked item as pending, and its own choice must not
    // cancel it.
    if (wanted == askedId) continue;
    const CustomizationItemData* other = Item(wanted);
    if (other == nullptr) continue;
    const auto& types = type->excludedTypes;
    const auto& items = type->excludedItems;
    if ((oneOfType && other->type == type) ||
        (other->type != nullptr && std::find(types.begin(), types.end(), other->type) != types.end()) ||
        std::find(items.begin(), items.end(), other) != items.end())
      dropped.push_back(wanted);
  }
  for (int32_t id : dropped) shouldHaveEquippedItems.Erase(id);
}

// ---------------------------------------------------------------- equippability

CharacterCustomizationHandler::EquippableStateReason CharacterCustomizationHandler::IsEquippable(int32_t id) {
  if (!Ready()) return EquippableStateReason::Error;
  CustomizationItemData* item = Item(id);
  return item != nullptr ? IsEquippable(item) : EquippableStateReason::Error;
}

// The first failing test wins, and EquipInternal acts on that order. An item that is neither
// cached nor allowed beside a worn kit reports NotInCache, so it becomes pending instead of being
// refused.
CharacterCustomizationHandler::EquippableStateReason CharacterCustomizationHandler::IsEquippable(
    CustomizationItemData* item) {
  if (!Ready()) return EquippableStateReason::Error;
  if (item == nullptr || !SharesCharacter(item->availableForCharacters, ThisCharacter))
    return EquippableStateReason::NotInTheory;
  // Both ends of the version range are included, and a maximum below 1 means no upper limit. With
  // minimum 10 and maximum 20, version 20 passes and 21 fails; with maximum 0, 21 passes.
  if (clientVersion < item->minClientVersion || (item->maxClientVersion >= 1 && item->maxClientVersion < clientVersion))
    return EquippableStateReason::NotCompatibleWithClientVersion;
  if (!item->modelInCache) return EquippableStateReason::NotInCache;
  if (!item->model) return EquippableStateReason::NotInRam;
  if (GetInGameModel(item->model.get()) == nullptr) return EquippableStateReason::Error;
  if (IsEquipped(item)) return EquippableStateReason::AlreadyEquipped;
  if (item->unavailableIfOfficialKitEquipped && IsAnyOfficialKitEquipped())
    return EquippableStateReason::IncompatibleWithOfficialKit;
  return EquippableStateReason::Equippable;
}

bool CharacterCustomizationHandler::IsEquippable(int32_t id, bool inTheory) {
  return Ready() && IsEquippable(Item(id), inTheory);
}

// Unlike the overload that returns a reason, this ignores whether the item is already worn and
// whether a kit forbids it. With inTheory it stops after the cache and character tests, which is
// what UnequipInternal asks for, so a version mismatch does not keep a worn item on.
bool CharacterCustomizationHandler::IsEquippable(CustomizationItemData* item, bool inTheory) {
  if (!Ready() || item == nullptr || !item->modelInCache || !SharesCharacter(item->availableForCharacters, ThisCharacter))
    return false;
  if (inTheory) return true;
  if (clientVersion < item->minClientVersion || (item->maxClientVersion >= 1 && item->maxClientVersion < clientVersion))
    return false;
  return item->model && GetInGameModel(item->model.get()) != nullptr;
}

// ---------------------------------------------------------------- queries

bool CharacterCustomizationHandler::IsEquipped(int32_t id, bool countLoadingItemsToo) const {
  if (!Ready()) return false;
  if (Contains(equippedItems, id)) return true;
  // Pending ids are the keys of the map, so this finds the item that was asked for, not the
  // substitute worn meanwhile.
  return countLoadingItemsToo && shouldHaveEquippedItems.Contains(id);
}

bool CharacterCustomizationHandler::IsEquipped(const CustomizationItemData* item) const {
  return Ready() && item != nullptr && Contains(equippedItems, item->id);
}

bool CharacterCustomizationHandler::IsEquipped(const std::string& itemTag) const {
  if (!Ready()) return false;
  const CustomizationItemData* item = myManager->GetCustomizationItem(itemTag);
  return item != nullptr && Contains(equippedItems, item->id);
}

bool CharacterCustomizationHandler::IsTypeEquipped(int32_t typeId) const {
  if (!Ready()) return false;
  const CustomizationItemType* type = myManager->GetCustomizationItemType(typeId);
  if (type == nullptr) return false;
  for (const CustomizationItemData* item : type->itemsWithThisType)
    if (Contains(equippedItems, item->id)) return true;
  return false;
}

bool CharacterCustomizationHandler::IsTypeEquipped(const std::string& typeTag) const {
  if (!Ready()) return false;
  const CustomizationItemType* type = myManager->GetCustomizationItemType(typeTag);
  return type != nullptr && IsTypeEquipped(type->id);
}

bool CharacterCustomizationHandler::IsAnyOfficialKitEquipped() const {
  if (myManager == nullptr) return false;
  for (int32_t id : equippedItems)
    if (const CustomizationItemData* item = Item(id); item != nullptr && item->HasOfficialKit()) return true;
  return false;
}

bool CharacterCustomizationHandler::CantEquipBecauseOfOfficialKit(int32_t id) const {
  return Ready() && CantEquipBecauseOfOfficialKit(Item(id));
}

bool CharacterCustomizationHandler::CantEquipBecauseOfOfficialKit(CustomizationItemData* item) const {
  // An item whose model is not loaded gives false here, even if the kit rule would later refuse
  // it.
  if (!Ready() || item == nullptr || !item->model) return false;
  return item->unavailableIfOfficialKitEquipped && IsAnyOfficialKitEquipped();
}

std::vector<int32_t> CharacterCustomizationHandler::GetOfficialKitEquippedItems() const {
  std::vector<int32_t> kit;
  if (!Ready()) return kit;
  for (int32_t id : equippedItems)
    if (const CustomizationItemData* item = Item(id); item != nullptr && item->HasOfficialKit()) kit.push_back(id);
  return kit;
}

const std::vector<int32_t>* CharacterCustomizationHandler::GetEquippedItems() const {
  // Points at the live list, which changes with later equips; copy it to keep a snapshot.
  return Ready() ? &equippedItems : nullptr;
}

// ---------------------------------------------------------------- putting on and taking off

bool CharacterCustomizationHandler::Equip(int32_t id) {
  if (!Ready()) return false;
  CustomizationItemData* item = Item(id);
  return item != nullptr && EquipInternal(item, nullptr, false, -1);
}

bool CharacterCustomizationHandler::Equip(CustomizationItemData* item) {
  return Ready() && item != nullptr && EquipInternal(item, nullptr, false, -1);
}

// Adds to what is worn, one Equip at a time, so each item that goes on closes its own session.
// Afterwards lastEquippedItems holds the state before the last session, not before the whole list.
// SetEquippedItems replaces the outfit in a single session instead.
int32_t CharacterCustomizationHandler::EquipList(const std::vector<int32_t>* ids) {
  if (!Ready() || ids == nullptr) return -1;
  int32_t count = 0;
  for (int32_t id : *ids)
    if (Equip(id)) ++count;
  return count;
}

// A null recursion marks the outermost call; otherwise it lists the ids now being put on.
// isInternalLoop means the caller settles the session, and a kitHash other than -1 means the kit
// is already being expanded. True is also returned for an item that has only become pending.
bool CharacterCustomizationHandler::EquipInternal(CustomizationItemData* item, std::vector<int32_t>* recursion,
                                                  bool isInternalLoop, int32_t kitHash) {
  // Kept because item may be replaced by its substitute below, while the pending entry stays under
  // the asked id.
  const int32_t askedId = item != nullptr ? item->id : -1;
  const EquippableStateReason reason = IsEquippable(item);
  switch (reason) {
    case EquippableStateReason::Error:
    case EquippableStateReason::NotInTheory:
    case EquippableStateReason::AlreadyEquipped:
    case EquippableStateReason::IncompatibleWithOfficialKit:
      return false;
    case EquippableStateReason::NotCompatibleWithClientVersion: {
      CustomizationItemData* substitute = Substitute(item);
      if (substitute == nullptr) return false;
      item = substitute;
      break;
    }
    case EquippableStateReason::NotInCache:
    case EquippableStateReason::NotInRam: {
      CustomizationItemData* substitute = Substitute(item);
      // The wish is recorded even without a substitute, with -1 in its place. FinalizeSession then
      // requests the package for this id.
      shouldHaveEquippedItems[item->id] = substitute != nullptr ? substitute->id : -1;
      if (substitute == nullptr) {
        // Inside a recursion the outermost call closes the session, so closing it here would
        // settle a half-changed body.
        if (recursion != nullptr && !recursion->empty()) return true;
        if (!isInternalLoop) FinalizeSession(true, true, true, false, true);
        return true;
      }
      item = substitute;
      break;
    }
    case EquippableStateReason::Equippable:
      break;
  }
  // A substitute must still fit this body; one that does not is not worn.
  if (reason != EquippableStateReason::Equippable) {
    // The first switch judged the asked item, not its substitute, so the substitute's model, body
    // record and worn state are tested here. If it is already worn nothing needs putting on, but a
    // pending wish still counts as success and the session still closes so that its package is
    // requested.
    if (!item->model || GetInGameModel(item->model.get()) == nullptr || Contains(equippedItems, item->id)) {
      if (recursion == nullptr && !isInternalLoop) FinalizeSession(true, true, true, false, true);
      return reason == EquippableStateReason::NotInCache || reason == EquippableStateReason::NotInRam;
    }
  }

  std::vector<int32_t> ownRecursion;
  const bool topLevel = recursion == nullptr;
  if (topLevel) {
    recursion = &ownRecursion;
    if (!isInternalLoop) {
      // Must come before the first unequip below, since it saves the worn list that temporary
      // fallbacks are taken from.
      InitializeSession(true);
      DropPendingTakenOffBy(item, askedId);
    }
  } else if (Contains(*recursion, item->id)) {
    // Stops circular needs: if A needs B and B needs A, the second request for A ends here while
    // the first is still in progress.
    return false;
  }
  recursion->push_back(item->id);

  if (CustomizationItemType* type = item->type) {
    // Exclusive and Single are treated alike here: other worn items of the type come off. The new
    // item is not worn yet, so its own entry in the list does nothing.
    if (type->comboCriteria == CustomizationItemTypeComboCriteria::Exclusive ||
        type->comboCriteria == CustomizationItemTypeComboCriteria::Single) {
      for (CustomizationItemData* other : std::vector(type->itemsWithThisType)) UnequipInternal(other, true, -1);
    }
    for (CustomizationItemType* excluded : type->excludedTypes) {
      if (excluded == nullptr) continue;
      for (CustomizationItemData* other : std::vector(excluded->itemsWithThisType)) UnequipInternal(other, true, -1);
    }
    for (CustomizationItemData* other : type->excludedItems)
      if (other != nullptr) UnequipInternal(other, true, -1);
    // Applies to a direct Equip; ids listed in a set reach this with isInternalLoop true and skip
    // it, so one listed item does not remove another by this rule.
    if (!isInternalLoop && item->model) {
      for (const std::string& tag : item->model->unequipWhenManuallyEquipped)
        if (CustomizationItemData* other = myManager->GetCustomizationItem(tag)) UnequipInternal(other, true, -1);
    }
    // Needed items go on first and so stand earlier in equippedItems: if 5 needs 3, the list ends
    // 3, 5. Passing recursion keeps them from opening or closing a session, although
    // isInternalLoop is false.
    for (CustomizationItemData* needed : type->neededItems)
      if (needed != nullptr && !IsEquipped(needed)) EquipInternal(needed, recursion, false, kitHash);
  }

  // Runs for the first kit item only; members are equipped with the kit's hash, so they do not
  // expand the kit again.
  if (kitHash == -1 && item->HasOfficialKit()) {
    const int32_t kit = item->GetOfficialKitHash();
    // Collected before anything comes off, because UnequipInternal erases from equippedItems. If
    // the new kit is 77, a worn item of kit 50 and one flagged unavailableIfOfficialKitEquipped
    // are both collected, while a plain item stays.
    std::vector<CustomizationItemData*> off;
    for (int32_t id : equippedItems) {
      CustomizationItemData* worn = Item(id);
      if (worn == nullptr) continue;
      if ((worn->HasOfficialKit() && !worn->IsOfOfficialKit(kit)) || worn->unavailableIfOfficialKitEquipped)
        off.push_back(worn);
    }
    for (CustomizationItemData* worn : off) UnequipInternal(worn, true, -1);
    if (const auto* members = myManager->GetCustomizationItemsOfOfficialKit(kit)) {
      for (CustomizationItemData* member : std::vector(*members))
        if (member != item) EquipInternal(member, recursion, true, kit);
    }
  }

  // The id leaves the recursion before the final test, so an empty list there means that this is
  // the outermost item.
  EraseFirst(*recursion, item->id);

  if (!EquipModel(item->model.get())) {
    // The rules' unequips are done; the session still closes so the body is settled.
    if (topLevel && !isInternalLoop) FinalizeSession(true, true, true, false, true);
    return false;
  }
  // Recorded only after EquipModel succeeds, so a failed item does not appear as worn.
  equippedItems.push_back(item->id);
  if (!recursion->empty()) return true;
  if (!isInternalLoop) FinalizeSession(true, true, true, false, true);
  return true;
}

bool CharacterCustomizationHandler::Unequip(int32_t id) {
  if (!Ready()) return false;
  CustomizationItemData* item = Item(id);
  return item != nullptr && UnequipInternal(item, false, -1);
}

bool CharacterCustomizationHandler::Unequip(CustomizationItemData* item) {
  return Ready() && item != nullptr && UnequipInternal(item, false, -1);
}

bool CharacterCustomizationHandler::UnequipInternal(CustomizationItemData* item, bool isInternalLoop, int32_t kitHash) {
  // Needs the cache flag and a character match even to take an item off. Callers therefore have to
  // unequip before either of them changes.
  if (!IsEquippable(item, true)) return false;
  // An item that is already off counts as success, so the rules can ask for whole types without
  // checking first.
  if (!Contains(equippedItems, item->id)) return true;
  if (!isInternalLoop) InitializeSession(true);
  // Taking off one kit item takes off the whole kit. Members get the kit's hash, so each of them
  // removes just itself.
  if (kitHash == -1 && item->HasOfficialKit()) {
    const int32_t kit = item->GetOfficialKitHash();
    if (const auto* members = myManager->GetCustomizationItemsOfOfficialKit(kit)) {
      for (CustomizationItemData* member : std::vector(*members))
        if (member != item) UnequipInternal(member, true, kit);
    }
  }
  if (!UnequipModel(item->model.get())) {
    if (!isInternalLoop) FinalizeSession(true, true, true, false, true);
    return false;
  }
  EraseFirst(equippedItems, item->id);
  if (!isInternalLoop) FinalizeSession(true, true, true, false, true);
  return true;
}

void CharacterCustomizationHandler::DropStuckItem(int32_t id) {
  engine::Debug::LogWarning("[CharacterCustomizationHandler] item " + std::to_string(id) + " on " +
                            gameObject()->name() + " cannot come off; it leaves the worn list");
  if (CustomizationItemData* item = Item(id); item != nullptr && item->model) {
    if (CharacterCustomizationModelInGame* inGame = GetInGameModel(item->model.get())) ForceCleanupItem(*inGame);
    // Enabled rules are pointers into the model's own list, so comparing addresses finds exactly
    // this item's rules and leaves equal-looking rules of other items enabled.
    std::erase_if(currentlyEnabledBlitRules, [&](const BlitRule* rule) {
      for (const BlitRule& own : item->model->BlitRulesList)
        if (&own == rule) return true;
      return false;
    });
  }
  EraseFirst(equippedItems, id);
}

void CharacterCustomizationHandler::UnequipAll(bool createSession, bool forceEmpty) {
  if (!Ready() || equippedItems.empty()) return;
  if (createSession) InitializeSession(true);
  while (!equippedItems.empty()) {
    // The front is read afresh on every pass because one unequip can remove several kit members.
    // Either the front goes or DropStuckItem erases it, so the list shrinks each time and the loop
    // ends.
    const int32_t front = equippedItems.front();
    CustomizationItemData* item = Item(front);
    const bool off = item != nullptr && UnequipInternal(item, true, -1);
    // An item that cannot come off would stay at the front for ever.
    if (!off || (!equippedItems.empty() && equippedItems.front() == front)) DropStuckItem(front);
  }
  // No layers are refreshed and no listeners are told here; forceEmpty also keeps fallbacks from
  // dressing the body again.
  if (createSession) FinalizeSession(!forceEmpty, false, false, false, false);
}

int32_t CharacterCustomizationHandler::SetEquippedItems(const std::vector<int32_t>* ids, bool saveOldItems) {
  return SetEquippedItemsAndWriteInstances(ids, nullptr, saveOldItems, false);
}

int32_t CharacterCustomizationHandler::SetEquippedItemsAndWriteInstances(const std::vector<int32_t>* ids,
                                                                          const std::vector<std::string>* texts,
                                                                          bool saveOldItems) {
  return SetEquippedItemsAndWriteInstances(ids, texts, saveOldItems, true);
}

// Replaces the outfit in one session. Returns -1 when not ready, 0 for a null list, and otherwise
// a count that includes pending items; a repeated id counts once, as its second equip is refused.
// Earlier pending entries are kept, which ConfigureNewItems relies on while other bundles are
// still loading.
int32_t CharacterCustomizationHandler::SetEquippedItemsAndWriteInstances(const std::vector<int32_t>* ids,
                                                                          const std::vector<std::string>* texts,
                                                                          bool saveOldItems, bool replaceTexts) {
  if (!Ready()) return -1;
  if (ids == nullptr) return 0;
  const std::vector<int32_t> wanted = *ids;  // the caller may pass the live list
  // The snapshot has to be taken before UnequipAll empties the worn list.
  InitializeItemSession(saveOldItems);
  UnequipAll(false, true);
  ForceCleanupAllItems();
  InitializeBlitSession();
  int32_t count = 0;
  for (int32_t id : wanted) {
    CustomizationItemData* item = Item(id);
    if (item == nullptr) continue;
    if (EquipInternal(item, nullptr, true, -1)) ++count;
  }
  // With replaceTexts, null texts leave an empty list; without it, the current texts stay
  // untouched.
  if (replaceTexts) {
    if (!writeInstances) writeInstances.emplace();
    writeInstances->clear();
    if (texts != nullptr) writeInstances->assign(texts->begin(), texts->end());
  }
  FinalizeSession(true, true, !allowDelayedBlitting, replaceTexts, true);
  return count;
}

// ---------------------------------------------------------------- sessions

void CharacterCustomizationHandler::InitializeSession(bool saveOldItems) {
  OnEqupEdit.Invoke(this);
  InitializeItemSession(saveOldItems);
  InitializeBlitSession();
}

void CharacterCustomizationHandler::InitializeItemSession(bool saveOldItems) {
  if (WeatherManager* weather = WeatherManager::Instance()) weather->ResetWeather(true);
  if (saveOldItems) SaveEquippedItems();
}

// Closes a session in a fixed order: request missing packages, settle objects, record temporary
// fallbacks, put fallbacks on, then refresh layers. Fallbacks are equipped with isInternalLoop
// true, so they do not start another closing pass.
void CharacterCustomizationHandler::FinalizeSession(bool equipFallbacksIfNeeded, bool updateBlits,
                                                    bool updateBlitsImmediately, bool changedWriteInstancesBefore,
                                                    bool invokeOnSessionFinalize) {
  // From here on PreloadDefaultItems does nothing.
  neverEquippedAnything = false;
  std::vector<int32_t> pending;
  for (const auto& [id, substitute] : shouldHaveEquippedItems) pending.push_back(id);
  if (myManager != nullptr) myManager->RequestLoadPackages(pending);
  CheckNeededAndExcludedGOs();
  CheckAlternativeGOToUse();
  if (EnableTempFallbacks) EvaluateTempFallbacksForOfficialKits();
  // A fallback can bring objects with needs and exclusions of its own, so these are checked a
  // second time.
  if (equipFallbacksIfNeeded && CheckTypesFallbacks()) CheckNeededAndExcludedGOs();
  if (updateBlits) {
    std::vector<int32_t> changed;
    if (changedWriteInstancesBefore && writeInstances)
      for (size_t i = 0; i < writeInstances->size(); ++i) changed.push_back(static_cast<int32_t>(i));
    UpdateBlitsPreparation(changedWriteInstancesBefore ? &changed : nullptr, updateBlitsImmediately);
  }
  if (WeatherManager* weather = WeatherManager::Instance()) weather->SetupAutoConfigurableCharacters(true);
  // Listeners are told only once nothing is pending; until then the body may still show
  // substitutes.
  if (invokeOnSessionFinalize && shouldHaveEquippedItems.empty()) OnSessionFinalized.Invoke(this);
}

// Remembers what a kit item, or one with saveFallback, displaced. If kit shirt 20 of type 3
// replaced plain shirt 7, the entry is 3 to 7, and once type 3 is bare CheckTypesFallbacks puts 7
// back on.
void CharacterCustomizationHandler::EvaluateTempFallbacksForOfficialKits() {
  if (!tempFallbacks) tempFallbacks.emplace();
  for (int32_t id : std::vector(equippedItems)) {
    // A substitute is worn only until its item arrives, so it must neither write nor erase an
    // entry.
    if (IsSubstituteOfPending(id)) continue;
    CustomizationItemData* worn = Item(id);
    if (worn == nullptr || !worn->model || worn->type == nullptr) continue;
    if (worn->HasOfficialKit() || worn->saveFallback) {
      for (int32_t oldId : lastEquippedItems) {
        CustomizationItemData* old = Item(oldId);
        if (old == nullptr || old->HasOfficialKit() || old->type == nullptr) continue;
        const auto& excluded = worn->type->excludedTypes;
        // The old item may be of an excluded type, yet it is stored under the worn item's type,
        // since that is the type whose removal should bring it back.
        if (old->type == worn->type || std::find(excluded.begin(), excluded.end(), old->type) != excluded.end()) {
          (*tempFallbacks)[worn->type->id] = old->id;
          break;
        }
      }
    } else {
      // An ordinary item of the type is a new choice and ends the remembered one.
      tempFallbacks->Erase(worn->type->id);
    }
  }
}

// Fills each bare type that has a fallback, unless a worn item excludes the type. The result says
// that an equip was attempted, not that it succeeded.
bool CharacterCustomizationHandler::CheckTypesFallbacks() {
  bool tried = false;
  for (int32_t typeId : myManager->GetCustomizationItemTypeIds()) {
    CustomizationItemType* type = myManager->GetCustomizationItemType(typeId);
    if (type == nullptr || type->itemsWithThisType.empty()) continue;
    const int32_t* temp = tempFallbacks ? tempFallbacks->Find(type->id) : nullptr;
    // A temporary entry takes precedence over the type's usual fallback. If its item is no longer
    // found, the type is skipped.
    CustomizationItemData* fallback = temp != nullptr ? Item(*temp) : type->unequipFallback;
    if (fallback == nullptr) continue;
    if (IsTypeEquipped(type->id)) continue;
    bool excludedByWorn = false;
    // Worn items are read again for each type, so a fallback put on earlier in this loop can rule
    // out a later type.
    for (int32_t id : equippedItems) {
      const CustomizationItemData* worn = Item(id);
      if (worn == nullptr || worn->type == nullptr) continue;
      const auto& excluded = worn->type->excludedTypes;
      if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) excludedByWorn = true;
    }
    if (excludedByWorn) continue;
    EquipInternal(fallback, nullptr, true, -1);
    tried = true;
  }
  return tried;
}

// ---------------------------------------------------------------- pending items and try-on

bool CharacterCustomizationHandler::AreEquippedItemsLoaded(bool considerDelayedBlitsAlso) const {
  if (!Ready() || !shouldHaveEquippedItems.empty()) return false;
  // The index is the next queued layer rule; below the queue's size, drawing is still unfinished.
  return !(considerDelayedBlitsAlso && blitsToBeAddedIdx < blitsToBeAdded.size());
}

// Called with items whose bundles have arrived. It gives them records on this body, then rebuilds
// the outfit once, with arrived items in place of their substitutes.
void CharacterCustomizationHandler::ConfigureNewItems(const std::vector<int32_t>& newItemsIds) {
  if (!initialized) {
    Initialize();
    return;
  }
  AttachNewMeshes();
  for (int32_t id : newItemsIds) {
    CustomizationItemData* item = Item(id);
    if (item == nullptr || !item->model || !SharesCharacter(item->availableForCharacters, ThisCharacter)) continue;
    if (GetInGameModel(item->model.get()) == nullptr) {
      modelDataToInGameReferences.Add(item->model.get(), GenerateCharacterCustomizationModelInGame(item));
    } else if (item->extra1) {
      CheckAndSaveFontData(item);
    }
  }
  // Works on a copy, so the worn list changes only through the set call below. With 4 and 9 worn
  // and 12 pending with substitute 9, the arrival of 12 turns the copy into 4, 12.
  std::vector<int32_t> copy = equippedItems;
  bool completed = false;
  for (int32_t id : newItemsIds) {
    const int32_t* substitute = shouldHaveEquippedItems.Find(id);
    if (substitute == nullptr) continue;
    if (CustomizationItemData* wanted = Item(id)) {
      if (CustomizationItemData* sub = Substitute(wanted)) EraseFirst(copy, sub->id);
    }
    copy.push_back(id);
    shouldHaveEquippedItems.Erase(id);
    completed = true;
  }
  // A substitute that could not be worn while its own bundle was missing goes on now.
  for (const auto& [wanted, substitute] : shouldHaveEquippedItems) {
    // Here the substitute has arrived but the wanted item has not, so the pending entry stays and
    // the substitute is worn meanwhile. A negative value means that there is none.
    if (substitute < 0 || std::find(newItemsIds.begin(), newItemsIds.end(), substitute) == newItemsIds.end()) continue;
    if (Contains(copy, substitute)) continue;
    copy.push_back(substitute);
    completed = true;
  }
  if (completed) {
    // Copied because the call below clears writeInstances before filling it from the list it is
    // given.
    const std::vector<std::string> texts = writeInstances.value_or(std::vector<std::string>{});
    // Passing false keeps lastEquippedItems as it was, so a finished download does not replace the
    // snapshot used for temporary fallbacks.
    SetEquippedItemsAndWriteInstances(&copy, &texts, false);
  }
}

void CharacterCustomizationHandler::UnloadItems(const std::string& packageName) {
  if (!initialized || myManager == nullptr) return;
  const auto* items = myManager->GetCustomizationItemsByPackage(packageName);
  if (items == nullptr) return;
  // Call this while the items are still marked as cached, because UnequipInternal refuses them
  // otherwise. Each worn item comes off in its own session, unless an earlier one took it off with
  // its kit.
  for (CustomizationItemData* item : std::vector(*items))
    if (IsEquipped(item)) Unequip(item);
  // The entries are raw pointers to conversion data, so they are dropped along with the package.
  bundleNameToFontConversion.Erase(packageName);
}

void CharacterCustomizationHandler::SaveTempState() {
  if (!Ready()) return;
  // Overwrites any earlier snapshot, so there is a single level of saved state.
  tmpSavedState = SavedState{equippedItems, writeInstances.value_or(std::vector<std::string>{})};
}

void CharacterCustomizationHandler::RestoreSavedTempState() {
  if (!Ready() || !tmpSavedState) return;
  // The snapshot itself is kept and can be restored again.
  const SavedState saved = *tmpSavedState;
  SetEquippedItemsAndWriteInstances(&saved.equippedItems, &saved.writeInstances, true);
}

void CharacterCustomizationHandler::SetTempFallbackDictionary(const std::vector<Fallback>* pairs) {
  // A null or empty list leaves the current entries alone; it does not clear them.
  if (pairs == nullptr || pairs->empty() || myManager == nullptr) return;
  if (!tempFallbacks) tempFallbacks.emplace();
  tempFallbacks->clear();
  for (const auto& [typeId, itemId] : *pairs) {
    CustomizationItemType* type = myManager->GetCustomizationItemType(typeId);
    CustomizationItemData* item = Item(itemId);
    // Pairs whose type or item the catalogue does not know are left out.
    if (type != nullptr && item != nullptr) (*tempFallbacks)[type->id] = item->id;
  }
}

std::vector<CharacterCustomizationHandler::Fallback> CharacterCustomizationHandler::GetTempFallbackDictionary() const {
  std::vector<Fallback> pairs;
  if (tempFallbacks)
    for (const auto& [type, item] : *tempFallbacks) pairs.emplace_back(type, item);
  return pairs;
}

void CharacterCustomizationHandler::PreloadDefaultItems() {
  // Applies only before the first session has been finalised, so it cannot overwrite an outfit
  // that is already set.
  if (!Ready() || !neverEquippedAnything) return;
  std::vector<int32_t> defaults;
  for (int32_t typeId : myManager->GetCustomizationItemTypeIds()) {
    const CustomizationItemType* type = myManager->GetCustomizationItemType(typeId);
    if (type != nullptr && type->unequipFallback != nullptr &&
        SharesCharacter(type->unequipFallback->availableForCharacters, ThisCharacter))
      defaults.push_back(type->unequipFallback->id);
  }
  if (!defaults.empty()) SetEquippedItems(&defaults, true);
}

void CharacterCustomizationHandler::RandomEquip(std::optional<int32_t> botLevel, bool canLoadPackagesFromDisk) {
  if (!Ready()) return;
  const std::vector<int32_t> set =
      botLevel ? myManager->GenerateRandomEquipmentSet(ThisCharacter, *botLevel, canLoadPackagesFromDisk)
               : myManager->GenerateRandomEquipmentSet(ThisCharacter, canLoadPackagesFromDisk);
  SetEquippedItems(&set, true);
}

// The old outfit comes off while ThisCharacter still names the old body; after the change,
// UnequipInternal would refuse items that do not fit the new one. Variants are told last, once
// Initialize has run.
void CharacterCustomizationHandler::SetCharacter(CharacterFilterFlag character, bool forceInitialization) {
  if (character == ThisCharacter && !forceInitialization) return;
  UnequipAll(true, true);
  ForceCleanupAllItems();
  ThisCharacter = character;
  Initialize();
  // The copy keeps the loop valid if a callback adds or removes a variant.
  for (CharacterCustomVariant* variant : std::vector(characterCustomVariants)) variant->OnCharacterFilterChanged();
}

void CharacterCustomizationHandler::ToggleStressTest() {
  if (stressTest_.valid()) {
    StopStressTest();
    return;
  }
  stressLevel_ = 25;
  stressTest_ = StartRoutine(StressTestRoutine());
}

void CharacterCustomizationHandler::StopStressTest() {
  if (stressTest_.valid()) StopRoutine(stressTest_);
  // ToggleStressTest reads the handle to tell whether the test is running, so it has to be reset.
  stressTest_ = {};
}

engine::Routine CharacterCustomizationHandler::StressTestRoutine() {
  for (int32_t calls = 0;; ++calls) {
    co_await engine::WaitForSeconds{0.25f};
    RandomEquip(stressLevel_, true);
    // The level rises after every tenth look: ten looks at 25, about 2.5 seconds, then ten at 26,
    // and so on until the routine is stopped.
    if ((calls + 1) % 10 == 0) ++stressLevel_;
  }
}
