// The body's side of the character handler: the objects each item model names
// (found once per initialisation), meshes attached from bundles, showing and
// hiding what worn items need, exclude and replace.

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "core/extensions/TransformExtensions.h"
#include "core/scene/AttachableMesh.h"
#include "core/scene/JointParentSetter.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

using Handler = CharacterCustomizationHandler;
using InGame = CharacterCustomizationModelInGame;
using ObjectRef = engine::Ref<engine::GameObject>;

// ---------------------------------------------------------------- renderers of an in-game model

engine::Renderer* InGame::RendererOf(engine::GameObject* object) {
  // Checks the object itself first, so a renderer on a child counts only when the object has none
  // of its own.
  if (object == nullptr) return nullptr;
  if (auto* own = object->GetComponent<engine::Renderer>()) return own;
  return object->GetComponentInChildren<engine::Renderer>(true);
}

// Keeps one lazily filled slot per entry of the object list it mirrors. An empty slot is searched
// again on each call, so an object that was missing at first and is filled in later gets its
// renderer without the cache being reset. An index past the end gives null.
engine::Renderer* InGame::Cached(std::vector<engine::Ref<engine::Renderer>>& cache, size_t size, size_t index,
                                 engine::GameObject* object) {
  if (index >= size) return nullptr;
  if (cache.size() != size) cache.resize(size);
  if (!cache[index]) cache[index] = RendererOf(object);
  return cache[index].get();
}

engine::Renderer* InGame::GetGORenderer() {
  // Searched again as long as the result is empty, so a GO that turns up after a late mesh attach
  // is still picked up.
  if (!GORendererLazy) GORendererLazy = RendererOf(GO.get());
  return GORendererLazy.get();
}

engine::Renderer* InGame::GetAlternativeGORenderer(size_t index) {
  if (!alternativeGO) return nullptr;
  // The index is tested here as well as in Cached because this argument is evaluated before Cached
  // runs its own range check.
  return Cached(alternativeGORenderersLazy, alternativeGO->size(), index,
                index < alternativeGO->size() ? (*alternativeGO)[index].GO.get() : nullptr);
}

engine::Renderer* InGame::GetRelatedGORenderer(size_t index) {
  if (!relatedGOs) return nullptr;
  return Cached(relatedGORenderersLazy, relatedGOs->size(), index,
                index < relatedGOs->size() ? (*relatedGOs)[index].get() : nullptr);
}

engine::Renderer* InGame::GetRuntimeMaterialSharingGORenderer(size_t index) {
  if (!runtimeMaterialSharingGOs) return nullptr;
  return Cached(runtimeMaterialSharingGORenderersLazy, runtimeMaterialSharingGOs->size(), index,
                index < runtimeMaterialSharingGOs->size() ? (*runtimeMaterialSharingGOs)[index].get() : nullptr);
}

// ---------------------------------------------------------------- initialising

CharacterCustomizationModelInGame* Handler::GetInGameModel(const Model* model) const {
  // The map keeps ownership. The raw pointer handed out lasts until Initialize clears the map, so
  // don't hold on to it across a new initialisation. Null means the model is null or was not
  // registered for this character.
  if (model == nullptr) return nullptr;
  const auto* found = modelDataToInGameReferences.Find(model);
  return found != nullptr ? found->get() : nullptr;
}

// Rebuilds the handler's state from the catalogue and can be run again later. Without a manager it
// returns before touching anything, and initialized keeps its value.
void Handler::Initialize() {
  if (myManager == nullptr) myManager = CharacterCustomizationManager::Get();
  if (myManager == nullptr) return;
  if (ConfigurationManager* config = ConfigurationManager::Get())
    clientVersion = config->GetClientVersionId(Rerora::Config::ConfigurationServices::ClientBuildNumber());

  // Runs while instantiatedRenderTextures still has its entries; that list is emptied further
  // down.
  ReleaseRenderTextures();
  modelDataToInGameReferences.clear();
  // The rule maps and the enabled-rule lists hold addresses of rules inside the models, so they
  // are emptied together before new entries are made.
  blitRuleToBlitInstancesGOs.clear();
  positionAnchorRuleToBlitInstanceGOs.clear();
  pendingObjectInGameReferences.clear();
  bundleNameToFontConversion.clear();
  equippedItems.clear();
  lastEquippedItems.clear();
  shouldHaveEquippedItems.clear();
  equippedItemsExcludedObjects.clear();
  currentlyEnabledBlitRules.clear();
  lastEnabledBlitRules.clear();
  possiblyClashingBlitRules.clear();
  currentlyEnabledPositionAnchorRules.clear();
  lastEnabledPositionAnchorRules.clear();
  positionAnchorRuleByRuleTag.clear();
  instantiatedRenderTextures.clear();
  blitsToBeAdded.clear();
  blitsToBeAddedIdx = 0;
  notCompletedBlits.clear();
  if (!tempFallbacks) tempFallbacks.emplace();

  // Has to come before the item loop: queued meshes are then already on the body when the loop
  // searches for object names, and need no second round through the pending list.
  AttachNewMeshes();
  currentlyEquippedWeatherAffectdMaterials.clear();
  activatedTemporaryObjects.clear();

  for (int32_t id : myManager->GetCustomizationItemIds()) {
    CustomizationItemData* item = myManager->GetCustomizationItem(id);
    // Items skipped here get no in-game entry, so GetInGameModel returns null for their model and
    // EquipModel answers false, unless another item that passes shares that model.
    if (item == nullptr || !item->model || !SharesCharacter(item->availableForCharacters, ThisCharacter)) continue;
    // Several items can share one model. The first to reach this point builds the entry, and the
    // later ones reuse it.
    if (modelDataToInGameReferences.Contains(item->model.get())) continue;
    modelDataToInGameReferences.Add(item->model.get(), GenerateCharacterCustomizationModelInGame(item));
  }

  if (randomEquipAtStart) RandomEquip(std::nullopt, true);
  // The old value is read before the flag is set, because both the joint refresh and the argument
  // to the variants depend on it. On a first run the variants receive true and the refresh is
  // skipped; on a repeat they receive false.
  const bool wasInitialized = initialized;
  initialized = true;
  if (wasInitialized) RefreshJointParentSetter();
  // Loops over a copy, so a variant can add or remove itself during the callback without upsetting
  // the iteration.
  for (CharacterCustomVariant* variant : std::vector(characterCustomVariants))
    variant->OnInitializationFinished(!wasInitialized);
  OnInitializationFinished.Invoke(this);
}

// Searches below this handler's transform. A miss is remembered by name together with the id of
// the item that asked, which is how AttachNewMeshes later knows whose references to complete.
engine::GameObject* Handler::FindObject(const std::string& name, CustomizationItemData* item) {
  engine::Transform* found = nullptr;
  try {
    found = TransformExtensions::FindChildRecursive(transform(), name);
  } catch (const std::invalid_argument&) {
    found = nullptr;
  }
  if (found != nullptr) return found->gameObject();
  auto& waiting = pendingObjectInGameReferences[name];
  // An item that names the same missing object twice is queued once.
  if (item != nullptr && std::find(waiting.begin(), waiting.end(), item->id) == waiting.end()) waiting.push_back(item->id);
  return nullptr;
}

// Builds lists that run parallel to those of the model: slot i here belongs to entry i there, and
// an object that was not found still takes a slot as an empty reference. Dropping the empty ones
// would shift the indices that EquipModel, UnequipModel and the later fill-in rely on. An optional
// list stays unset when the model names nothing for it.
std::shared_ptr<InGame> Handler::GenerateCharacterCustomizationModelInGame(CustomizationItemData* item) {
  auto inGame = std::make_shared<InGame>();
  if (item == nullptr || !item->model) return inGame;
  inGame->model = item->model;
  const Model& model = *item->model;
  auto lookUp = [&](const std::string& name) { return ObjectRef(FindObject(name, item)); };
  auto lookUpAll = [&](const std::vector<std::string>& names) {
    std::vector<ObjectRef> found;
    for (const std::string& name : names) found.push_back(lookUp(name));
    return found;
  };

  if (!model.GOName.empty()) inGame->GO = lookUp(model.GOName);
  if (!model.alternativeGOs.empty()) {
    inGame->alternativeGO.emplace();
    for (const auto& relation : model.alternativeGOs) {
      InGame::ObjectsRelation entry;
      // A Single relation is stored as OR too. With just one condition, OR and AND give the same
      // answer, so no third case is needed later.
      entry.conditionsAreInOR = relation.conditionRelation != Model::ConditionRelation::And;
      if (relation.conditionRelation != Model::ConditionRelation::Single)
        entry.conditions = lookUpAll(relation.conditionNames);
      else
        entry.conditions = {lookUp(relation.conditionName)};
      if (!relation.GOName.empty()) entry.GO = lookUp(relation.GOName);
      inGame->alternativeGO->push_back(std::move(entry));
    }
  }
  if (!model.RelatedModelSpecsList.empty()) {
    inGame->relatedGOs.emplace();
    for (const auto& related : model.RelatedModelSpecsList) inGame->relatedGOs->push_back(lookUp(related.RelatedGOName));
  }
  auto groups = [&](const std::vector<Model::GOAlternatives>& source,
                    std::optional<std::vector<std::vector<ObjectRef>>>& target) {
    if (source.empty()) return;
    target.emplace();
    for (const auto& group : source) target->push_back(lookUpAll(group.GONames));
  };
  groups(model.neededObjects, inGame->neededGOs);
  groups(model.excludedObjects, inGame->excludedGOs);
  if (item->extra1) {
    if (!item->extra1->temporaryObjects.empty()) inGame->temporaryGOs = lookUpAll(item->extra1->temporaryObjects);
    CheckAndSaveFontData(item);
  }
  if (!model.runtimeMaterialSharingGOs.empty()) inGame->runtimeMaterialSharingGOs = lookUpAll(model.runtimeMaterialSharingGOs);

  if (model.BlitRulesList.empty()) return inGame;
  for (const BlitRule& rule : model.BlitRulesList) {
    std::optional<std::vector<ObjectRef>> objects;
    if (!rule.blitInstances.empty()) {
      objects.emplace();
      for (const auto& instance : rule.blitInstances) objects->push_back(lookUp(instance.goName));
    }
    // The key is the address of the rule inside the model's own list, so that list must not grow
    // or be reordered while the handler uses it. A rule without instances is still entered, with
    // an unset value.
    blitRuleToBlitInstancesGOs[&rule] = std::move(objects);
  }
  for (const PositionAnchorRule& anchor : model.PositionAnchorRulesList) {
    // Anchors sharing a tag are collected under it in the order the model lists them.
    positionAnchorRuleByRuleTag[anchor.ruleTag].push_back(&anchor);
    if (!anchor.blitInstance.goName.empty())
      if (engine::GameObject* target = FindObject(anchor.blitInstance.goName, item))
        positionAnchorRuleToBlitInstanceGOs[&anchor] = target;
  }
  return inGame;
}

// Fills the gaps left by GenerateCharacterCustomizationModelInGame once an object called name may
// exist. References already set are left alone. Alternatives are retried only where they use this
// name, while the other lists retry each empty slot by its own name.
void Handler::UpdateCharacterCustomizationModelInGame(CustomizationItemData* item, const std::string& name) {
  if (item == nullptr || !item->model) return;
  InGame* inGame = GetInGameModel(item->model.get());
  if (inGame == nullptr) return;
  const Model& model = *item->model;
  // Unlike FindObject, a miss here is not queued, so a failed retry leaves the pending list
  // unchanged.
  auto find = [&](const std::string& objectName) -> engine::GameObject* {
    try {
      engine::Transform* found = TransformExtensions::FindChildRecursive(transform(), objectName);
      return found != nullptr ? found->gameObject() : nullptr;
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  };
  auto fill = [&](ObjectRef& entry, const std::string& objectName) {
    if (!entry && !objectName.empty()) entry = find(objectName);
  };
  if (!model.GOName.empty() && !inGame->GO) inGame->GO = find(model.GOName);
  if (inGame->alternativeGO) {
    // Both sizes are checked because the two lists are paired purely by index.
    for (size_t i = 0; i < inGame->alternativeGO->size() && i < model.alternativeGOs.size(); ++i) {
      auto& entry = (*inGame->alternativeGO)[i];
      const auto& relation = model.alternativeGOs[i];
      if (relation.conditionRelation != Model::ConditionRelation::Single) {
        for (size_t c = 0; c < entry.conditions.size() && c < relation.conditionNames.size(); ++c)
          if (!entry.conditions[c] && relation.conditionNames[c] == name) entry.conditions[c] = find(name);
      } else if (!entry.conditions.empty() && !entry.conditions[0] && relation.conditionName == name) {
        entry.conditions[0] = find(name);
      }
      if (!relation.GOName.empty() && !entry.GO && relation.GOName == name) entry.GO = find(name);
    }
  }
  if (inGame->relatedGOs)
    for (size_t i = 0; i < inGame->relatedGOs->size() && i < model.RelatedModelSpecsList.size(); ++i)
      fill((*inGame->relatedGOs)[i], model.RelatedModelSpecsList[i].RelatedGOName);
  auto fillGroups = [&](std::optional<std::vector<std::vector<ObjectRef>>>& target,
                        const std::vector<Model::GOAlternatives>& source) {
    if (!target) return;
    for (size_t g = 0; g < target->size() && g < source.size(); ++g)
      for (size_t i = 0; i < (*target)[g].size() && i < source[g].GONames.size(); ++i)
        fill((*target)[g][i], source[g].GONames[i]);
  };
  fillGroups(inGame->neededGOs, model.neededObjects);
  fillGroups(inGame->excludedGOs, model.excludedObjects);
  if (inGame->temporaryGOs && item->extra1)
    for (size_t i = 0; i < inGame->temporaryGOs->size() && i < item->extra1->temporaryObjects.size(); ++i)
      fill((*inGame->temporaryGOs)[i], item->extra1->temporaryObjects[i]);
  if (inGame->runtimeMaterialSharingGOs)
    for (size_t i = 0; i < inGame->runtimeMaterialSharingGOs->size() && i < model.runtimeMaterialSharingGOs.size(); ++i)
      fill((*inGame->runtimeMaterialSharingGOs)[i], model.runtimeMaterialSharingGOs[i]);
  for (const BlitRule& rule : model.BlitRulesList) {
    auto found = blitRuleToBlitInstancesGOs.find(&rule);
    // An unset value means the rule has no instances, so there is nothing to fill.
    if (found == blitRuleToBlitInstancesGOs.end() || !found->second) continue;
    for (size_t i = 0; i < found->second->size() && i < rule.blitInstances.size(); ++i)
      fill((*found->second)[i], rule.blitInstances[i].goName);
  }
  for (const PositionAnchorRule& anchor : model.PositionAnchorRulesList) {
    if (anchor.blitInstance.goName.empty() || positionAnchorRuleToBlitInstanceGOs.contains(&anchor)) continue;
    if (engine::GameObject* target = find(anchor.blitInstance.goName)) positionAnchorRuleToBlitInstanceGOs[&anchor] = target;
  }
}

engine::Vector3 Handler::GetHead3DPosition() const {
  // Without a head point the caller gets a default Vector3 rather than an error.
  return endHeadPoint ? endHeadPoint->transform()->position() : engine::Vector3{};
}

void Handler::AddMeshesToAttach(const std::vector<AttachableMeshesListSO::Entry>& meshes) {
  meshesToAttach.insert(meshesToAttach.end(), meshes.begin(), meshes.end());
}

void Handler::AttachNewMeshes() {
  // With no joint parent setter the entries stay queued, and a later call can still attach them.
  if (meshesToAttach.empty() || !jointParentSetter) return;
  // The attacher clones template objects; each entry becomes one for the call.
  std::vector<engine::GameObject*> templates;
  std::vector<const AttachableMesh*> meshes;
  for (const auto& entry : meshesToAttach) {
    engine::GameObject* holder = engine::GameObject::Create(entry.gameObjectName);
    // The holder is switched off before the component is added, so the template is never active
    // with a mesh on it.
    holder->SetActive(false);
    auto* mesh = holder->AddComponent<AttachableMesh>();
    mesh->data = entry.mesh;
    templates.push_back(holder);
    meshes.push_back(mesh);
  }
  jointParentSetter->InstantiateAndAttachChildren(meshes);
  // The templates bear the same names as the queued entries, so they are removed before the
  // lookups by name start.
  for (engine::GameObject* holder : templates) engine::Object::DestroyImmediate(holder);
  // Completes the items that were waiting for these names. If items 7 and 9 had both asked for an
  // object that was missing, attaching an entry of that name updates both and then drops the name
  // from the pending list.
  for (const auto& entry : meshesToAttach) {
    std::vector<int32_t>* waiting = pendingObjectInGameReferences.Find(entry.gameObjectName);
    if (waiting == nullptr) continue;
    const std::vector<int32_t> ids = *waiting;
    for (int32_t id : ids)
      if (CustomizationItemData* item = Item(id)) UpdateCharacterCustomizationModelInGame(item, entry.gameObjectName);
    pendingObjectInGameReferences.Erase(entry.gameObjectName);
  }
  meshesToAttach.clear();
}

void Handler::RefreshJointParentSetter() {
  if (!jointParentSetter) return;
  // Tests a single bit, so a character value with other flags set as well still counts as female
  // when that bit is present. Without it the male setup is used.
  const bool woman = (static_cast<int32_t>(ThisCharacter) & static_cast<int32_t>(CharacterFilterFlag::Female)) != 0;
  jointParentSetter->AutoConfigure(std::string(woman ? "Female" : "Male"));
}

void Handler::AddCharacterCustomVariant(CharacterCustomVariant* variant) {
  // Null and repeated registrations are ignored, so a variant is notified once per initialisation.
  if (variant != nullptr &&
      std::find(characterCustomVariants.begin(), characterCustomVariants.end(), variant) == characterCustomVariants.end())
    characterCustomVariants.push_back(variant);
}

void Handler::RemoveCharacterCustomVariant(CharacterCustomVariant* variant) { std::erase(characterCustomVariants, variant); }

// ---------------------------------------------------------------- putting a model on and off

bool Handler::EquipModel(const Model* model) {
  InGame* inGame = GetInGameModel(model);
  // Also catches a null model, which is why model can be dereferenced from here on.
  if (inGame == nullptr) return false;
  // A missing main object does not stop the rest: rules, related objects and temporary objects are
  // still handled.
  if (inGame->GO) {
    inGame->GO->SetActive(true);
    if (!model->AppearancesList.empty()) {
      const std::vector<int32_t> changed = ApplyAppearances(inGame->GetGORenderer(), &model->AppearancesList, model);
      CheckBlitClashesWithModifiedMaterials(model->GOName, &changed);
    }
  }
  // This loop only records which rules are on. A rule is left out if it is already listed, meant
  // for another character, or in a disabled group.
  for (const BlitRule& rule : model->BlitRulesList) {
    if (std::find(currentlyEnabledBlitRules.begin(), currentlyEnabledBlitRules.end(), &rule) !=
        currentlyEnabledBlitRules.end())
      continue;
    if (!SharesCharacter(rule.applicableForCharacters, ThisCharacter)) continue;
    if (std::find(disabledRuleGroups.begin(), disabledRuleGroups.end(), rule.ruleGroupId) != disabledRuleGroups.end())
      continue;
    currentlyEnabledBlitRules.push_back(&rule);
  }
  for (const PositionAnchorRule& anchor : model->PositionAnchorRulesList)
    if (std::find(currentlyEnabledPositionAnchorRules.begin(), currentlyEnabledPositionAnchorRules.end(), &anchor) ==
        currentlyEnabledPositionAnchorRules.end())
      currentlyEnabledPositionAnchorRules.push_back(&anchor);
  if (inGame->relatedGOs) {
    for (size_t i = 0; i < model->RelatedModelSpecsList.size() && i < inGame->relatedGOs->size(); ++i) {
      const auto& related = model->RelatedModelSpecsList[i];
      // A mask of 0 means the entry applies to all characters; otherwise it has to share one with
      // this character. UnequipModel repeats the same test so that it undoes the same entries.
      if (related.applyOnCharacters != 0 && !SharesCharacter(related.applyOnCharacters, ThisCharacter)) continue;
      if (!(*inGame->relatedGOs)[i] || related.AppearancesList.empty()) continue;
      const std::vector<int32_t> changed = ApplyAppearances(inGame->GetRelatedGORenderer(i), &related.AppearancesList, model);
      CheckBlitClashesWithModifiedMaterials(related.RelatedGOName, &changed);
    }
  }
  if (inGame->temporaryGOs) {
    for (const ObjectRef& temporary : *inGame->temporaryGOs) {
      // Objects that were already on are not recorded, so UnequipModel switches off just those
      // this model switched on.
      if (!temporary || temporary->activeSelf()) continue;
      temporary->SetActive(true);
      activatedTemporaryObjects[model->name].push_back(temporary);
    }
  }
  return true;
}

bool Handler::UnequipModel(const Model* model) {
  InGame* inGame = GetInGameModel(model);
  if (inGame == nullptr) return false;
  // Recognises the model's rules by address: a pointer belongs to it if it lies between the start
  // and end of its list. With three rules, the addresses data, data + 1 and data + 2 are removed.
  // This works because EquipModel stores pointers to the list's own elements.
  std::erase_if(currentlyEnabledBlitRules, [&](const BlitRule* rule) {
    return rule >= model->BlitRulesList.data() && rule < model->BlitRulesList.data() + model->BlitRulesList.size();
  });
  std::erase_if(currentlyEnabledPositionAnchorRules, [&](const PositionAnchorRule* anchor) {
    return anchor >= model->PositionAnchorRulesList.data() &&
           anchor < model->PositionAnchorRulesList.data() + model->PositionAnchorRulesList.size();
  });
  const bool hasAppearances = !model->AppearancesList.empty();
  if (inGame->GO) {
    if (hasAppearances) UnapplyAppearances(inGame->GetGORenderer(), &model->AppearancesList);
    inGame->GO->SetActive(false);
  }
  if (inGame->alternativeGO) {
    // Nothing records which alternatives were dressed, so the appearances are taken off each one
    // that was found, shown or not.
    for (size_t i = 0; i < inGame->alternativeGO->size(); ++i)
      if ((*inGame->alternativeGO)[i].GO && hasAppearances)
        UnapplyAppearances(inGame->GetAlternativeGORenderer(i), &model->AppearancesList);
  }
  if (inGame->relatedGOs) {
    for (size_t i = 0; i < model->RelatedModelSpecsList.size() && i < inGame->relatedGOs->size(); ++i) {
      const auto& related = model->RelatedModelSpecsList[i];
      if (related.applyOnCharacters != 0 && !SharesCharacter(related.applyOnCharacters, ThisCharacter)) continue;
      if (!(*inGame->relatedGOs)[i] || related.AppearancesList.empty()) continue;
      UnapplyAppearances(inGame->GetRelatedGORenderer(i), &related.AppearancesList);
    }
  }
  if (inGame->alternativeGO)
    for (auto& alternative : *inGame->alternativeGO)
      if (alternative.GO) alternative.GO->SetActive(false);
  // Walks backwards so that erasing does not skip a record. Erasing index 2 of four moves the old
  // index 3 into its place, and that one has already been handled. The test comes before the
  // decrement, so an empty list ends at once and the unsigned index never wraps inside the loop.
  for (size_t i = currentlyEquippedWeatherAffectdMaterials.size(); i-- > 0;) {
    WeatherAffectedMaterialData& record = currentlyEquippedWeatherAffectdMaterials[i];
    if (!record.HasRequestor(model)) continue;
    record.RemoveRequestor(model);
    // Several models can request the same material, so the record goes only when the last of them
    // has left.
    if (!record.HasRequestors())
      currentlyEquippedWeatherAffectdMaterials.erase(currentlyEquippedWeatherAffectdMaterials.begin() +
                                                     static_cast<std::ptrdiff_t>(i));
  }
  if (auto* shown = activatedTemporaryObjects.Find(model->name)) {
    for (const ObjectRef& temporary : *shown)
      if (temporary && temporary->activeSelf()) temporary->SetActive(false);
    activatedTemporaryObjects.Erase(model->name);
  }
  return true;
}

// ---------------------------------------------------------------- settling worn objects

bool Handler::AlternativeObjectConditionVerified(bool conditionsAreInOR, const std::vector<ObjectRef>& conditions) {
  // A condition whose object was not found counts as not met. An empty list gives false for OR and
  // true for AND.
  if (conditionsAreInOR) {
    for (const ObjectRef& condition : conditions)
      if (condition && condition->activeSelf()) return true;
    return false;
  }
  for (const ObjectRef& condition : conditions)
    if (!condition || !condition->activeSelf()) return false;
  return true;
}

// Reads the current active state of the condition objects, so it has to run after models have been
// put on or taken off. An alternative switched on early in the pass can already satisfy a later
// condition.
void Handler::CheckAlternativeGOToUse() {
  for (int32_t id : std::vector(equippedItems)) {
    CustomizationItemData* item = Item(id);
    if (item == nullptr || !item->model || item->model->alternativeGOs.empty()) continue;
    const Model* model = item->model.get();
    InGame* inGame = GetInGameModel(model);
    if (inGame == nullptr || !inGame->alternativeGO) continue;
    // One object may serve several alternatives of an item. If entries 0 and 2 name the same
    // object and only entry 0 is met, this list stops entry 2 from hiding it again.
    std::vector<engine::GameObject*> shown;
    for (size_t i = 0; i < inGame->alternativeGO->size(); ++i) {
      auto& alternative = (*inGame->alternativeGO)[i];
      if (!alternative.GO) continue;
      engine::GameObject* object = alternative.GO.get();
      if (AlternativeObjectConditionVerified(alternative.conditionsAreInOR, alternative.conditions)) {
        object->SetActive(true);
        if (!model->AppearancesList.empty()) {
          const std::vector<int32_t> changed =
              ApplyAppearances(inGame->GetAlternativeGORenderer(i), &model->AppearancesList, model);
          CheckBlitClashesWithModifiedMaterials(object->name(), &changed);
        }
        shown.push_back(object);
      } else if (std::find(shown.begin(), shown.end(), object) == shown.end()) {
        object->SetActive(false);
      }
    }
  }
}

// Picks the group that best fits what is worn, or -1 if none is for this character. The first
// suitable group is the default, and its own tags are not counted. A later group wins only with
// strictly more matches: with later counts of 1, 2 and 2, the one that first reached 2 is chosen.
int32_t Handler::ChooseGroup(const std::vector<Model::GOAlternatives>& groups) const {
  int32_t choice = -1;
  int32_t best = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    if (group.availableForCharacters != 0 && !SharesCharacter(group.availableForCharacters, ThisCharacter)) continue;
    if (choice < 0) {
      choice = static_cast<int32_t>(g);
      continue;
    }
    // A group with no tags can match nothing, so it can serve only as the default.
    if (group.equippedItems.empty() && group.equippedTypes.empty()) continue;
    int32_t count = 0;
    for (const std::string& tag : group.equippedItems)
      if (IsEquipped(tag)) ++count;
    for (const std::string& tag : group.equippedTypes)
      if (IsTypeEquipped(tag)) ++count;
    if (count > best) {
      best = count;
      choice = static_cast<int32_t>(g);
    }
  }
  return choice;
}

void Handler::CheckNeededAndExcludedGOs() {
  // First pass, for items taken off since the last settling. What they had hidden is shown again,
  // but only if it is the main object of something still worn. It needs the records of the
  // previous run, so it must stay ahead of the clear below.
  for (int32_t id : lastEquippedItems) {
    if (std::find(equippedItems.begin(), equippedItems.end(), id) != equippedItems.end()) continue;
    auto record = equippedItemsExcludedObjects.find(id);
    if (record == equippedItemsExcludedObjects.end()) continue;
    for (const ObjectRef& object : record->second) {
      if (!object) continue;
      for (int32_t wornId : equippedItems) {
        const CustomizationItemData* worn = Item(wornId);
        const InGame* inGame = worn != nullptr ? GetInGameModel(worn->model.get()) : nullptr;
        if (inGame != nullptr && inGame->GO.get() == object.get()) {
          object->SetActive(true);
          break;
        }
      }
    }
  }

  // Exclusions are worked out afresh for what is worn now. An object shown again by the first pass
  // can be hidden once more here if another worn item excludes it.
  equippedItemsExcludedObjects.clear();
  for (int32_t id : equippedItems) {
    auto& hidden = equippedItemsExcludedObjects[id];
    const CustomizationItemData* item = Item(id);
    if (item == nullptr || !item->model || item->model->excludedObjects.empty()) continue;
    InGame* inGame = GetInGameModel(item->model.get());
    if (inGame == nullptr || !inGame->excludedGOs) continue;
    const int32_t choice = ChooseGroup(item->model->excludedObjects);
    if (choice < 0 || static_cast<size_t>(choice) >= inGame->excludedGOs->size()) continue;
    for (const ObjectRef& object : (*inGame->excludedGOs)[static_cast<size_t>(choice)]) {
      if (!object) continue;
      hidden.push_back(object);
      object->SetActive(false);
    }
  }

  // Comes after the exclusions, so an object that is both excluded and needed ends up visible. The
  // list is shared by all worn items: if one item has shown an object, another that names it in a
  // group it did not choose will not hide it.
  std::vector<engine::GameObject*> neededShown;
  for (int32_t id : std::vector(equippedItems)) {
    const CustomizationItemData* item = Item(id);
    if (item == nullptr || !item->model || item->model->neededObjects.empty()) continue;
    InGame* inGame = GetInGameModel(item->model.get());
    if (inGame == nullptr || !inGame->neededGOs) continue;
    const int32_t choice = ChooseGroup(item->model->neededObjects);
    for (size_t g = 0; g < inGame->neededGOs->size(); ++g) {
      // When no group was chosen, choice is -1 and matches no index, so the objects of all groups
      // are hidden, apart from those another item has already shown.
      if (static_cast<int32_t>(g) == choice) continue;
      for (const ObjectRef& object : (*inGame->neededGOs)[g])
        if (object && std::find(neededShown.begin(), neededShown.end(), object.get()) == neededShown.end())
          object->SetActive(false);
    }
    if (choice < 0 || static_cast<size_t>(choice) >= inGame->neededGOs->size()) continue;
    for (const ObjectRef& object : (*inGame->neededGOs)[static_cast<size_t>(choice)]) {
      if (!object) continue;
      object->SetActive(true);
      // No appearances are applied to needed objects, so there is no list of changes to pass and
      // null is given instead.
      CheckBlitClashesWithModifiedMaterials(object->name(), nullptr);
      neededShown.push_back(object.get());
    }
  }
}

// Goes through the whole catalogue rather than just the worn items, so it also hides objects left
// on without a matching equipped entry. It changes only active states; the equipped and
// enabled-rule lists stay as they are.
void Handler::ForceCleanupAllItems() {
  if (!initialized || myManager == nullptr) return;
  for (int32_t id : myManager->GetCustomizationItemIds()) {
    const CustomizationItemData* item = myManager->GetCustomizationItem(id);
    if (item == nullptr || !item->model) continue;
    if (InGame* inGame = GetInGameModel(item->model.get())) ForceCleanupItem(*inGame);
  }
}

void Handler::ForceCleanupItem(InGame& inGame) {
  // Covers the main object and the alternatives. Related, needed and temporary objects are not
  // touched here.
  if (inGame.GO && inGame.GO->activeSelf()) inGame.GO->SetActive(false);
  if (inGame.alternativeGO)
    for (auto& alternative : *inGame.alternativeGO)
      if (alternative.GO && alternative.GO->activeSelf()) alternative.GO->SetActive(false);
}
