#pragma once
// The scene component that dresses one displayed character body. It keeps the
// ordered list of items the body wears and applies the catalogue's
// wear-together rules in equip sessions: a session remembers what was worn,
// applies the equips and unequips the rules demand, then settles the body's
// objects, puts on fallbacks, records temporary fallbacks around official
// kits, refreshes the drawn layers and tells listeners. An item whose bundle
// is not there yet is pending: its substitute is worn until it arrives.
//
// Split by concern: CharacterCustomizationHandler.cpp (rules and sessions,
// pending items, try-on, character changes), ...Objects.cpp (in-game models,
// attached meshes, worn objects and alternatives), ...Appearances.cpp
// (materials and the weather's records), ...Blits.cpp (the layer queue and
// drawing into render textures).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "core/OrderedMap.h"
#include "customization/character/AttachableMeshesListSO.h"
#include "customization/character/CharacterCustomizationModelExtra1SO.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "platform/Stopwatch.h"
#include "presentation/stage/WeatherAffectedMaterialData.h"

namespace engine {
class GameObject;
class Renderer;
class RenderTexture;
}  // namespace engine

class CharacterCustomizationManager;
class CharacterCustomVariant;
class CustomizationItemData;
class CustomizationItemType;
class JointParentSetter;
class TextToTexture;

// The objects one item model names, found once in one body.
class CharacterCustomizationModelInGame {
 public:
  struct ObjectsRelation {
    bool conditionsAreInOR = false;
    std::vector<engine::Ref<engine::GameObject>> conditions;
    engine::Ref<engine::GameObject> GO;
  };

  // The body's tables point into the asset (its rules, its anchors, the key of this record), so
  // the record keeps it alive after a bundle unload detaches it from its item.
  std::shared_ptr<const CharacterCustomizationModelSO> model;
  engine::Ref<engine::GameObject> GO;
  std::optional<std::vector<ObjectsRelation>> alternativeGO;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> relatedGOs;
  std::optional<std::vector<std::vector<engine::Ref<engine::GameObject>>>> neededGOs;
  std::optional<std::vector<std::vector<engine::Ref<engine::GameObject>>>> excludedGOs;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> temporaryGOs;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> runtimeMaterialSharingGOs;

  // Looked up on first use and kept; a missing one is looked for again next time.
  engine::Renderer* GetGORenderer();
  // None for an index outside the list.
  engine::Renderer* GetAlternativeGORenderer(size_t index);
  engine::Renderer* GetRelatedGORenderer(size_t index);
  engine::Renderer* GetRuntimeMaterialSharingGORenderer(size_t index);

 private:
  static engine::Renderer* RendererOf(engine::GameObject* object);
  static engine::Renderer* Cached(std::vector<engine::Ref<engine::Renderer>>& cache, size_t size, size_t index,
                                  engine::GameObject* object);

  engine::Ref<engine::Renderer> GORendererLazy;
  std::vector<engine::Ref<engine::Renderer>> alternativeGORenderersLazy;
  std::vector<engine::Ref<engine::Renderer>> relatedGORenderersLazy;
  std::vector<engine::Ref<engine::Renderer>> runtimeMaterialSharingGORenderersLazy;
};

class CharacterCustomizationHandler : public engine::MonoBehaviour {
 public:
  using Model = CharacterCustomizationModelSO;
  using BlitRule = CharacterCustomizationModelSO::BlitRule;
  using PositionAnchorRule = CharacterCustomizationModelSO::PositionAnchorRule;
  using Appearance = CharacterCustomizationModelSO::Appearance;
  using FontConversion = CharacterCustomizationModelExtra1SO::FontToTmpAssetDataConversion;
  // The record lives with the weather, which edits it.
  using WeatherAffectedMaterialData = ::WeatherAffectedMaterialData;
  using Fallback = std::pair<int32_t, int32_t>;  // (item type id, item id)

  enum class EquippableStateReason : int32_t {
    Error = 0,
    NotInTheory = 1,
    NotCompatibleWithClientVersion = 2,
    NotInCache = 3,
    NotInRam = 4,
    AlreadyEquipped = 5,
    IncompatibleWithOfficialKit = 6,
    Equippable = 7,
  };

  struct SavedState {
    std::vector<int32_t> equippedItems;
    std::vector<std::string> writeInstances;
  };

  // One layer on one target, made for each drawing.
  struct BlitInstanceData {
    engine::GameObject* go = nullptr;
    int32_t destMaterialIdx = 0;
    std::string destMaterialTextureName;
    int32_t renderTextureMinSquare = 0;
    int32_t renderTextureGeneratorGroupId = 0;
    std::optional<engine::Rect> destRect;
    std::optional<engine::Rect> srcRect;
    std::shared_ptr<engine::Material> blitMaterial;
    std::shared_ptr<engine::Texture2D> blitTexture;
    engine::Color tint;
    engine::Color specular;
    std::vector<BlitRule::CustomParameter> customParameters;
    bool discardPrevious = false;
    std::optional<int32_t> refWriteInstance;
    TextToTexture::TextRenderPosition textPosition;
    TextToTexture::TextRenderDefinition textDefinition;
    const BlitRule* blitRule = nullptr;

    void RestoreBlitTexture();
  };

  // The largest render texture a layer may ask for (item data sizes them).
  static constexpr int32_t kMaxLayerTextureSide = 2048;

  // ---- scene settings ----
  CharacterFilterFlag ThisCharacter = CharacterFilterFlag::ManStriker;
  bool EnableTempFallbacks = true;
  bool allowDelayedBlitting = true;
  bool randomEquipAtStart = false;
  std::vector<int32_t> disabledRuleGroups;
  engine::Ref<JointParentSetter> jointParentSetter;
  engine::Ref<engine::GameObject> endHeadPoint;
  engine::Ref<TextToTexture> textToTextureUtility;
  std::vector<std::string> renderTextureGeneratorGroups;
  // Shirt texts come from other players: longer ones are cut (bytes, whole characters kept).
  int32_t maxWriteInstanceLength = 24;

  // ---- events (sender: this handler) ----
  engine::Event<CharacterCustomizationHandler*> OnInitializationFinished;
  engine::Event<CharacterCustomizationHandler*> OnEqupEdit;
  engine::Event<CharacterCustomizationHandler*> OnSessionFinalized;

  // ---- equip rules and sessions ----
  bool Equip(int32_t id);
  bool Equip(CustomizationItemData* item);
  // -1 when not ready or no list; else how many went on.
  int32_t EquipList(const std::vector<int32_t>* ids);
  bool Unequip(int32_t id);
  bool Unequip(CustomizationItemData* item);
  void UnequipAll(bool createSession, bool forceEmpty);
  int32_t SetEquippedItems(const std::vector<int32_t>* ids, bool saveOldItems);
  int32_t SetEquippedItemsAndWriteInstances(const std::vector<int32_t>* ids,
                                            const std::vector<std::string>* writeInstances, bool saveOldItems);
  bool IsEquippable(int32_t id, bool inTheory);
  bool IsEquippable(CustomizationItemData* item, bool inTheory);
  EquippableStateReason IsEquippable(int32_t id);
  EquippableStateReason IsEquippable(CustomizationItemData* item);
  bool IsEquipped(int32_t id, bool countLoadingItemsToo) const;
  bool IsEquipped(const CustomizationItemData* item) const;
  bool IsEquipped(const std::string& itemTag) const;
  bool IsTypeEquipped(int32_t typeId) const;
  bool IsTypeEquipped(const std::string& typeTag) const;
  bool IsAnyOfficialKitEquipped() const;
  bool CantEquipBecauseOfOfficialKit(int32_t id) const;
  bool CantEquipBecauseOfOfficialKit(CustomizationItemData* item) const;
  std::vector<int32_t> GetOfficialKitEquippedItems() const;
  // Null when not ready.
  const std::vector<int32_t>* GetEquippedItems() const;
  bool IsInitialized() const { return initialized; }

  // ---- pending items, try-on, character changes ----
  bool AreEquippedItemsLoaded(bool considerDelayedBlitsAlso) const;
  void ClearPendingItems() { shouldHaveEquippedItems.clear(); }
  void SaveTempState();
  void RestoreSavedTempState();
  void SetTempFallbackDictionary(const std::vector<Fallback>* pairs);
  std::vector<Fallback> GetTempFallbackDictionary() const;
  void PreloadDefaultItems();
  void RandomEquip(std::optional<int32_t> botLevel, bool canLoadPackagesFromDisk);
  void SetCharacter(CharacterFilterFlag character, bool forceInitialization);
  void ConfigureNewItems(const std::vector<int32_t>& newItemsIds);
  void UnloadItems(const std::string& packageName);
  // Developer routines: a random look every 0.25 s with a rising bot level.
  void ToggleStressTest();
  void StopStressTest();

  // ---- in-game objects and attachments ----
  void Initialize();
  engine::Vector3 GetHead3DPosition() const;
  void AddMeshesToAttach(const std::vector<AttachableMeshesListSO::Entry>& meshes);
  void AttachNewMeshes();
  std::shared_ptr<CharacterCustomizationModelInGame> GenerateCharacterCustomizationModelInGame(CustomizationItemData* item);
  void UpdateCharacterCustomizationModelInGame(CustomizationItemData* item, const std::string& name);
  void RefreshJointParentSetter();
  void AddCharacterCustomVariant(CharacterCustomVariant* variant);
  void RemoveCharacterCustomVariant(CharacterCustomVariant* variant);
  // Null when the model has none on this body.
  CharacterCustomizationModelInGame* GetInGameModel(const Model* model) const;

  // ---- worn objects ----
  bool EquipModel(const Model* model);
  bool UnequipModel(const Model* model);
  void CheckNeededAndExcludedGOs();
  void CheckAlternativeGOToUse();
  static bool AlternativeObjectConditionVerified(bool conditionsAreInOR,
                                                 const std::vector<engine::Ref<engine::GameObject>>& conditions);
  void ForceCleanupAllItems();
  static void ForceCleanupItem(CharacterCustomizationModelInGame& inGame);

  // ---- appearances and weather ----
  std::vector<int32_t> ApplyAppearances(engine::Renderer* renderer, const std::vector<Appearance>* appearances,
                                        const Model* requestor);
  void UnapplyAppearances(engine::Renderer* renderer, const std::vector<Appearance>* appearances);
  void CheckRuntimeMaterialSharingObjects();
  std::vector<WeatherAffectedMaterialData>& GetWeatherAffectedMaterials() { return currentlyEquippedWeatherAffectdMaterials; }

  // ---- layers ----
  void InitializeBlitSession();
  void SaveNotCompletedBlits();
  void SaveEnabledBlitRules() { lastEnabledBlitRules = currentlyEnabledBlitRules; }
  void SaveEnabledPositionAnchorRules() { lastEnabledPositionAnchorRules = currentlyEnabledPositionAnchorRules; }
  void CheckBlitClashesWithModifiedMaterials(const std::string& goName, const std::vector<int32_t>* modifiedMaterials);
  void UpdateBlitsPreparation(const std::vector<int32_t>* changedWriteInstances, bool updateImmediately);
  // True, in delayed mode only, while rules remain queued.
  bool UpdateBlits(bool delayed);
  void SetWriteInstances(const std::vector<std::string>& values);
  // Null before initialisation or without a catalogue.
  const std::vector<std::string>* GetWritingInstances() const;
  void BlitInstance(BlitInstanceData& data);
  void UnblitInstance(engine::GameObject* go, int32_t destMaterialIdx, const std::string& destMaterialTextureName);
  void CheckAndSaveFontData(const CustomizationItemData* cid);
  bool FontConversionExists(const std::shared_ptr<engine::ui::Font>& fontToBeConverted,
                            const FontConversion** dataConversion) const;
  // Plain text of at most maxWriteInstanceLength bytes, in capitals.
  std::string ShirtText(const std::string& text) const;

  // ---- state (read by tests, the weather and the appliers) ----
  bool initialized = false;
  int32_t clientVersion = 0;
  CharacterCustomizationManager* myManager = nullptr;
  std::vector<int32_t> equippedItems;
  std::vector<int32_t> lastEquippedItems;
  OrderedMap<int32_t, int32_t> shouldHaveEquippedItems;
  // Type id to item id: the catalogue makes new records of both at each session start.
  std::optional<OrderedMap<int32_t, int32_t>> tempFallbacks;
  std::optional<SavedState> tmpSavedState;
  std::optional<std::vector<std::string>> writeInstances;
  bool neverEquippedAnything = true;

  std::vector<AttachableMeshesListSO::Entry> meshesToAttach;
  std::vector<CharacterCustomVariant*> characterCustomVariants;
  // By item id: the catalogue makes new records at each session start.
  OrderedMap<std::string, std::vector<int32_t>> pendingObjectInGameReferences;

  std::vector<const BlitRule*> currentlyEnabledBlitRules;
  std::vector<const BlitRule*> lastEnabledBlitRules;
  std::vector<const PositionAnchorRule*> currentlyEnabledPositionAnchorRules;
  std::vector<const PositionAnchorRule*> lastEnabledPositionAnchorRules;
  OrderedMap<std::string, std::vector<const PositionAnchorRule*>> positionAnchorRuleByRuleTag;
  std::map<const PositionAnchorRule*, engine::Ref<engine::GameObject>> positionAnchorRuleToBlitInstanceGOs;
  std::map<const BlitRule*, std::optional<std::vector<engine::Ref<engine::GameObject>>>> blitRuleToBlitInstancesGOs;
  std::vector<const BlitRule*> possiblyClashingBlitRules;
  std::vector<const BlitRule*> blitsToBeAdded;
  size_t blitsToBeAddedIdx = 0;
  std::vector<const BlitRule*> notCompletedBlits;
  float timeToWait = 0;
  platform::Stopwatch sw;

  std::map<int32_t, std::vector<engine::Ref<engine::GameObject>>> equippedItemsExcludedObjects;
  OrderedMap<std::string, std::vector<engine::Ref<engine::GameObject>>> activatedTemporaryObjects;
  std::vector<WeatherAffectedMaterialData> currentlyEquippedWeatherAffectdMaterials;
  // Renderer -> slot -> texture properties that hold a render texture made here.
  std::map<const engine::Renderer*, std::map<int32_t, std::vector<std::string>>> instantiatedRenderTextures;
  OrderedMap<std::string, std::vector<const FontConversion*>> bundleNameToFontConversion;

  // Render textures made here, so that the handler can release what it still holds when it goes.
  std::vector<std::weak_ptr<engine::RenderTexture>> ownedRenderTextures;

  // Joins the catalogue (once). Awake does it; a body that its scene keeps
  // hidden wakes only when first shown, so its applier calls it earlier.
  void Register();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool registered_ = false;
  bool Ready() const { return initialized && myManager != nullptr; }
  CustomizationItemData* Item(int32_t id) const;
  CustomizationItemData* Substitute(CustomizationItemData* item) const;
  bool EquipInternal(CustomizationItemData* item, std::vector<int32_t>* recursion, bool isInternalLoop,
                     int32_t officialKitRecursionHash);
  bool UnequipInternal(CustomizationItemData* item, bool isInternalLoop, int32_t officialKitHashRecursion);
  void InitializeSession(bool saveOldItems);
  void InitializeItemSession(bool saveOldItems);
  void FinalizeSession(bool equipFallbacksIfNeeded, bool updateBlits, bool updateBlitsImmediately,
                       bool changedWriteInstancesBefore, bool invokeOnSessionFinalize);
  void SaveEquippedItems() { lastEquippedItems = equippedItems; }
  void EvaluateTempFallbacksForOfficialKits();
  bool CheckTypesFallbacks();
  int32_t SetEquippedItemsAndWriteInstances(const std::vector<int32_t>* ids, const std::vector<std::string>* texts,
                                            bool saveOldItems, bool replaceTexts);
  bool IsSubstituteOfPending(int32_t id) const;
  // Drops a worn id that cannot come off, hiding its objects.
  void DropStuckItem(int32_t id);
  void DropPendingTakenOffBy(const CustomizationItemData* item, int32_t askedId);

  engine::GameObject* FindObject(const std::string& name, CustomizationItemData* item);
  void ReleaseRenderTextures();
  void DrawRule(const BlitRule* rule);
  bool RuleTouches(const BlitRule* rule, engine::GameObject* go, int32_t slot, const std::string& property) const;
  void ClearTargetsOf(const BlitRule* rule, std::vector<const BlitRule*>& redraws, const BlitRule* self);
  const CharacterCustomizationModelSO::BlitRule::BlitInstance* AnchorTarget(const PositionAnchorRule* anchor,
                                                                             engine::GameObject** object) const;
  // The first selectable group that best fits what is worn; -1 when none applies.
  int32_t ChooseGroup(const std::vector<CharacterCustomizationModelSO::GOAlternatives>& groups) const;
  engine::Routine StressTestRoutine();

  // What each replaced slot held before its first replacement, put back when the item comes off.
  std::map<std::pair<const engine::Renderer*, int32_t>, std::shared_ptr<engine::Material>> originalMaterials_;
  engine::RoutineHandle stressTest_;
  int32_t stressLevel_ = 25;
  OrderedMap<const Model*, std::shared_ptr<CharacterCustomizationModelInGame>> modelDataToInGameReferences;
};
