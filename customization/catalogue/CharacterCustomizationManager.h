/*
 * Owns the items, types and groups in id-keyed maps of shared pointers, with further maps of raw
 * pointers keyed by tag, package or kit. Rows enter through Initialize, models through the Add
 * methods and the bundle callbacks, so an item can be known before its model is. Lookups and
 * filters hand out raw pointers to these shared objects, not copies. The bot methods read the same
 * maps together with botConfigurationData, draw random numbers and return ids or text.
 * BuildShirtTextFilter has to run before names can be filtered by pattern.
 */
#pragma once
// The customisation catalogue: turns the configuration's rows into linked
// items, types and groups, keeps the model assets that bundles deliver
// attached to their items, answers lookups and the filtered and sorted lists
// of the pages, and draws the bots' looks (CharacterCustomizationManagerBotLooks.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/OrderedMap.h"
#include "core/Manager.h"
#include "config/records/BallJsonData.h"
#include "customization/balls/BallCustomizationModelSO.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/CustomizationCatalogue.h"
#include "config/records/CustomizationBotConfiguration.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "config/records/CustomizationItemGroupJsonData.h"
#include "config/records/CustomizationItemTypeJsonData.h"
#include "customization/character/AttachableMeshesListSO.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "platform/Regex.h"

// A forward declaration is enough because the header only stores and passes pointers to handlers.
class CharacterCustomizationHandler;

// The two listener bases let the bundle system report loads and unloads here, which is how models
// arrive and leave while the catalogue stays in place.
class CharacterCustomizationManager : public Manager<CharacterCustomizationManager>,
                                      public Quillon::RYAssetBundles::ILoadManagedContentBundleListener,
                                      public Quillon::RYAssetBundles::IUnloadBundleListener {
 public:
  using Items = CustomizationItemsTable;
  using Types = CustomizationItemTypesTable;
  using Groups = CustomizationItemGroupsTable;
  using BotConfigurations = CustomizationBotConfigurationsTable;
  using ItemList = std::vector<CustomizationItemData*>;
  using UIGroups = CharacterCustomizationModelSO::EquipmentUIGroups;

  // Matches each run of characters that are not letters, decimal digits or white space, in any
  // script. Replacing the matches with nothing turns "J@ck-9!" into "Jck9". It serves when no
  // pattern is configured, when the configured one does not compile, and when that one fails while
  // running.
  static constexpr const char* kDefaultShirtTextPattern = R"(([^\p{L}\p{Nd}\s]+))";

  // What the catalogue asks of areas above it.
  struct Hooks {
    FK_HOOKS_OF("CharacterCustomizationManager::Hooks", Quillon::Core::Area::kEquipment);
    // The player's selected slots, joined by ","; the slot store's default until it is wired.
    FK_HOOK(playerSelectedSlots, std::string());
    // The configuration's general parameter "regexNameOnShirt"; none when unset.
    FK_HOOK(shirtTextPattern, std::optional<std::string>());
  };
  // Shared by the whole class rather than held per instance. GenerateRandomActiveSlots and
  // BuildShirtTextFilter test that a hook is set before calling it, and new callers need the same
  // test.
  static Hooks& hooks();

  // ---- building and bundle state ----
  // A null table keeps the one given before.
  void Initialize(const Items* itemsData, const Types* typesData, const Groups* groupsData,
                  const BotConfigurations* botConfigurationData);
  // Forwards the four addresses, so this form replaces every table, while the pointer form can
  // replace only some of them.
  void Initialize(const Items& itemsData, const Types& typesData, const Groups& groupsData,
                  const BotConfigurations& botConfigurationData) {
    Initialize(&itemsData, &typesData, &groupsData, &botConfigurationData);
  }
  // Passes null four times and so builds again from the tables that are already held.
  void Initialize() { Initialize(nullptr, nullptr, nullptr, nullptr); }
  // The packaged ball models join AllBallCustomizationModels.
  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;

  void AddCharacterCustomizationModel(std::shared_ptr<CharacterCustomizationModelSO> model);
  void AddCharacterCustomizationExtra1(std::shared_ptr<CharacterCustomizationModelExtra1SO> extra1);
  void AddBallCustomizationModel(std::shared_ptr<BallCustomizationModelSO> model);
  void AddAttachableMeshes(const AttachableMeshesListSO& attachableMeshesList);
  void InitLoadedItems();
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  void SetCharacterCustomizationModelIsInCache(const std::string& packageName);
  void OnBundleUnloaded(const std::string& bundleName) override;
  void ClearUnloadedItems(const std::string& unloadedBundleName);
  // The handler is passed as a raw pointer and the catalogue takes no ownership of it.
  void Subscribe(CharacterCustomizationHandler* subscriber);
  void Unsubscribe(CharacterCustomizationHandler* subscriber);

  // ---- lookups: an unknown key gives none ----
  std::vector<int32_t> GetCustomizationItemIds() const;
  bool IsCustomizationItem(int32_t id) const { return allCustomizationItems.Contains(id); }
  CustomizationItemData* GetCustomizationItem(int32_t id) const;
  CustomizationItemData* GetCustomizationItem(const std::string& tag) const;
  bool IsExternalCustomizationItemReady(int32_t id) const;
  const ItemList* GetCustomizationItemsOfOfficialKit(int32_t officialKitHash) const;
  // Refers to the live index, not a snapshot. Do not change the catalogue while iterating over it.
  const OrderedMap<std::string, ItemList>& GetCustomizationItemsByPackage() const { return allCustomizationItemsByPackage; }
  const ItemList* GetCustomizationItemsByPackage(const std::string& packageName) const;
  std::vector<std::string> GetCustomizationItemsAssetBundlePacks() const;
  std::vector<std::string> GetCustomizationItemsAssetBundlePacks(const std::vector<int32_t>* ids) const;
  std::vector<int32_t> GetCustomizationItemTypeIds() const;
  CustomizationItemType* GetCustomizationItemType(int32_t id) const;
  CustomizationItemType* GetCustomizationItemType(const std::string& tag) const;
  std::vector<int32_t> GetCustomizationItemGroupIds() const;
  CustomizationItemGroup* GetCustomizationItemGroup(int32_t id) const;
  const OrderedMap<std::string, std::shared_ptr<BallCustomizationModelSO>>& GetAllBallsByTag() const;
  std::shared_ptr<BallCustomizationModelSO> getBallCustomizationModel(const std::string& tag) const;
  // The ball's own model, else its category's fallback ball's; none when even the common fallback has none.
  std::shared_ptr<BallCustomizationModelSO> getBallCustomizationModelFallBack(const BallJsonData& BallData) const;
  bool TryGetBallCustomizationModelFallBack(const BallJsonData& BallData,
                                            std::shared_ptr<BallCustomizationModelSO>& result) const;

  // ---- filters ----
  // The first group of the UI group's own list; an empty list when no group has it.
  const ItemList& GetFilteredItems(UIGroups uiGroup) const;
  // The overloads that return by value give the caller its own list, which may be sorted or
  // trimmed freely. The items behind the pointers are still the catalogue's, so writing to one
  // changes it for everybody.
  ItemList GetFilteredItems(CharacterFilterFlag character, bool sortByUIOrder, bool includeNotLoaded) const;
  ItemList GetFilteredItems(CharacterFilterFlag character, UIGroups uiGroup, bool ownedByPlayer, bool sortByUIOrder,
                            bool includeNotLoaded, const std::optional<std::string>& searchString) const;
  ItemList GetFilteredItems(CharacterFilterFlag character, CustomizationItemRarity rarity, bool ownedByPlayer,
                            bool sortByUIOrder, bool includeNotLoaded) const;
  ItemList GetFilteredItems(CharacterFilterFlag character, const std::string& typeTag, CustomizationItemRarity rarity,
                            bool ownedByPlayer, bool sortByUIOrder, bool includeNotLoaded) const;
  // Drops items with a negative order, then: always-on-top, rarity, order, id, each higher first.
  static void SortDataForUI(ItemList& dataList);
  // Works on the caller's list in place, so pass a copy when the unfiltered list is still needed.
  static void FilterItemListBySearchString(ItemList& list, const std::string& searchString, bool caseSensitive);

  // ---- bundle requests ----
  void RequestLoadPackage(int32_t customizationItemId) const;
  void RequestLoadPackages(const std::vector<int32_t>& customizationItemIds) const;
  void RequestLoadPackages(const std::vector<std::string>& packageNames) const;

  // ---- bot looks: CharacterCustomizationManagerBotLooks.cpp ----
  CustomizationBotConfiguration* FindBotConfiguration(CharacterFilterFlag characters, int32_t botLevel) const;
  // Every bot method that takes a level draws its own configuration row. When several rows match,
  // one bot's slots, equipment, emotes and shirt text can therefore come from different rows.
  std::string GenerateRandomActiveSlots(CharacterFilterFlag characters, int32_t botLevel) const;
  // Without a matching row this falls back to the overload without a level, which knows no kits,
  // forced items or rarities.
  std::vector<int32_t> GenerateRandomEquipmentSet(CharacterFilterFlag characters, int32_t botLevel,
                                                  bool canLoadPackagesFromDisk) const;
  std::vector<int32_t> GenerateRandomEquipmentSet(CharacterFilterFlag characters, bool canLoadPackagesFromDisk) const;
  std::string GenerateRandomEquipmentSetCSV(CharacterFilterFlag characters, int32_t botLevel,
                                            bool canLoadPackagesFromDisk) const;
  std::string GenerateRandomEquipmentSetCSV(CharacterFilterFlag characters, bool canLoadPackagesFromDisk) const;
  std::vector<int32_t> GenerateRandomEmotesSet(CharacterFilterFlag characters, int32_t botLevel,
                                               bool canLoadPackagesFromDisk) const;
  std::string GenerateRandomEmotesSetCSV(CharacterFilterFlag characters, int32_t botLevel,
                                         bool canLoadPackagesFromDisk) const;
  // Uses no randomness; it is also what the overload with a level returns when it does not draw a
  // number.
  std::string GenerateWritingSet(CharacterFilterFlag characters) const;
  std::string GenerateWritingSet(CharacterFilterFlag characters, int32_t botLevel) const;
  // Entry 0 (the name) loses what the shirt pattern excludes, entry 1 (the
  // number) keeps its digits only; both are cut at maxWritingCharacters.
  std::string FilterStringForWriting(int32_t writingId, const std::string& originalString) const;
  // Shirt texts come from players and other clients: a bound on each entry.
  int32_t maxWritingCharacters = 16;
  // The position in the vector is the writingId, so the name has to come first and the number
  // second.
  void FilterStringsForWriting(std::vector<std::string>& originalStrings) const;
  // True when at least one item of the list is forced; a null forcedItems counts as nothing
  // forced.
  static bool IsForced(const ItemList& list, const std::vector<int32_t>* forcedItems);
  // Takes the returned item out of cids, so repeated calls do not give the same entry twice. Pass
  // a working copy, not one of the catalogue's own lists. Gives null when no item is left to
  // choose.
  static CustomizationItemData* ExtractBestFitRandomCID(ItemList& cids, const std::vector<int32_t>& tagHashes,
                                                        const std::vector<int32_t>* forcedItems,
                                                        const std::vector<int32_t>* excludedItems,
                                                        float fullRandomChance);
  // Returns a position in the list, not an item id, and -1 for an empty list.
  static int32_t GetRandomItemWithWeight(const ItemList& list);
  // The ids joined by ","; an empty set is "empty".
  static std::string ToCSV(const std::vector<int32_t>& ids);

  // ---- state ----
  std::vector<std::shared_ptr<CharacterCustomizationModelSO>> AllCharacterCustomizationModels;
  std::vector<std::shared_ptr<CharacterCustomizationModelSO>> NewCharacterCustomizationModels;
  // These lists share ownership of their assets, so an asset stays alive until the last list, map
  // or item holding it lets go.
  std::vector<std::shared_ptr<CharacterCustomizationModelExtra1SO>> AllCharacterCustomizationExtra1;
  std::vector<std::shared_ptr<CharacterCustomizationModelExtra1SO>> NewCharacterCustomizationExtra1;
  std::vector<std::shared_ptr<BallCustomizationModelSO>> AllBallCustomizationModels;
  // Scene data: the ball models that come with the game, as resource paths.
  std::vector<std::string> PackagedBallCustomizationModels;
  std::vector<std::shared_ptr<BallCustomizationModelSO>> NewBallCustomizationModels;

  // Unset until a table has been given, which differs from a table without rows.
  // FindBotConfiguration treats an unset bot table as having no match.
  std::optional<Items> itemsData;
  std::optional<Types> typesData;
  std::optional<Groups> groupsData;
  std::optional<BotConfigurations> botConfigurationData;

  // Returns the optional itself, so the caller can tell a map that was never set from an empty
  // one.
  const std::optional<OrderedMap<std::string, AttachableMesh::Data>>& AttachableMeshes() const { return allAttachableMeshes; }

  void OnDestroy() override;

 private:
  std::vector<int32_t> AttachModels();
  // Leaves exactly one regex, at index 0. Until it has run, FilterStringForWriting only shortens
  // the name and removes nothing from it.
  void BuildShirtTextFilter();
  bool IsOwned(const CustomizationItemData& item) const;
  // The kept tests of the whole-catalogue filters, in the order they must run.
  ItemList Filter(const ItemList& source, CharacterFilterFlag character, std::optional<CustomizationItemRarity> rarity,
                  bool ownedByPlayer, bool includeNotLoaded) const;
  ItemList AllItems() const;
  // Expects a row that has already been chosen and keeps pointers into it while drawing, so the
  // row must stay unchanged for the length of the call.
  std::vector<int32_t> DrawEquipment(const CustomizationBotConfiguration& row, CharacterFilterFlag characters,
                                     bool canLoadPackagesFromDisk) const;

  // Not owned: a handler has to unsubscribe before it is destroyed, or a dangling pointer stays in
  // this list.
  std::vector<CharacterCustomizationHandler*> subscribedHandlers;
  // Owns the items. The tag, package and kit indexes below hold plain pointers that do not keep an
  // item alive, so removing an item here means removing it there too.
  OrderedMap<int32_t, std::shared_ptr<CustomizationItemData>> allCustomizationItems;
  OrderedMap<std::string, CustomizationItemData*> allCustomizationItemsByTag;
  OrderedMap<std::string, ItemList> allCustomizationItemsByPackage;
  // Keyed by the kit hash. DrawEquipment reads a kit's pieces from here and needs the complete
  // list to decide whether the kit can be worn.
  OrderedMap<int32_t, ItemList> allCustomizationItemsByOfficialKit;
  // Owns the types. The bot draws walk this map in its own order, so a change of that order gives
  // a seeded run different looks.
  OrderedMap<int32_t, std::shared_ptr<CustomizationItemType>> allCustomizationItemTypes;
  OrderedMap<std::string, CustomizationItemType*> allCustomizationItemTypesByTag;
  OrderedMap<int32_t, std::shared_ptr<CustomizationItemGroup>> allCustomizationItemGroups;
  // Keyed by a number, unlike the item and type tag indexes, which use the tag's text.
  OrderedMap<int32_t, CustomizationItemGroup*> allCustomizationItemGroupsByTag;
  OrderedMap<std::string, std::shared_ptr<CharacterCustomizationModelSO>> allModelsByTag;
  OrderedMap<std::string, std::shared_ptr<CharacterCustomizationModelExtra1SO>> allExtra1ByTag;
  std::optional<OrderedMap<std::string, std::shared_ptr<BallCustomizationModelSO>>> allBallsByTag;
  std::optional<OrderedMap<std::string, AttachableMesh::Data>> allAttachableMeshes;
  // The index is the writingId. Only index 0 is filled, because the number at index 1 is filtered
  // by a plain digit test.
  std::vector<std::unique_ptr<platform::Regex>> writingExcludedCharactersRegexes;
  // Gives the overload that returns a reference something to refer to that outlives the call when
  // no group matches.
  ItemList emptyList_;
};
