// The product catalogue, placeholders, other products, packs, the price
// matrix, incremental prices and the shop sections.

#include <limits>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"

using config_sheets::IntValue;
using config_sheets::RequiredInt;
using config_sheets::RowError;
using config_sheets::TextOr;

namespace {

// This is compared against the end of a test's name only, so "x_incremental_price-bag_common"
// counts and "another_test" does not. Rows of ParseIncrementalPrices whose price test ends
// otherwise are skipped without an error.
constexpr const char* kIncrementalTestSuffix = "incremental_price-bag_common";

// The size check has to come first: for a shorter text the subtraction would wrap around and
// compare would throw for a start past the end. For "bag_abtest" and "abtest" the comparison
// starts at 10 - 6 = 4 and matches.
bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// 0 when the cell reads "none" (a missing key included), else a required integer.
int32_t ZeroWhenNone(const ConfigurationManager& m, const ConfigRow& row, std::string_view key) {
  // The pointer is null when the cell holds something other than text, such as a plain number.
  // That case goes on to RequiredInt, as does a text other than the "none" marker.
  const std::string* text = m.ExtractValue(key, row).AsString();
  if (text != nullptr && *text == ConfigurationArchive::NONE_TEXT) return 0;
  return RequiredInt(m, row, key);
}

// An enumeration member named exactly by a text of the row; `whenEmpty` for no text.
template <class E>
E NamedOrDefault(const ConfigurationManager& m, const ConfigRow& row, std::string_view key, E whenEmpty) {
  const std::string name = m.ExtractStringFromDictionary(key, row, "");
  if (name.empty()) return whenEmpty;
  auto found = ConfigurationArchive::MatchEnum(name, ConfigurationArchive::StringFormatExtraction::None,
                                               engine::TypeRegistry::Instance().FindEnum<E>());
  // A misspelled name fails the row instead of falling back to whenEmpty, so the default covers
  // empty or absent cells only. A placeholder type of "hat" ends here.
  if (!found) throw RowError(std::string(key), "'" + name + "' names no value");
  return static_cast<E>(*found);
}

}  // namespace

// ---- parsers ----

void ConfigurationManager::ParseProductsList() {
  // Clearing first lets the sheet be parsed again without every id counting as a repeat. A row
  // that throws leaves the dictionary holding just the rows before it, not the previous catalogue.
  productsDictionary.clear();
  config_sheets::ForEachRowStrict("purchasesList", config_sheets::Required(*this, "purchasesList"), [&](const ConfigRow& row) {
    auto product = std::make_shared<ProductData>();
    product->amount = RequiredInt(*this, row, "amount");
    product->currency = TextOr(*this, row, "currency");
    product->id = TextOr(*this, row, "id");
    product->price = RequiredInt(*this, row, "price");
    product->productId = RequiredInt(*this, row, "productId");
    product->productType = TextOr(*this, row, "productType");
    product->purchaseType = TextOr(*this, row, "purchaseType");
    product->promotionType = TextOr(*this, row, "promotionType");
    product->shopSection = TextOr(*this, row, "shopSection");
    product->previousPrice = ZeroWhenNone(*this, row, "previousPrice");
    product->previousAmount = ZeroWhenNone(*this, row, "previousAmount");
    product->freePercentage = ZeroWhenNone(*this, row, "freePercentage");
    // The text id is the unique key here. The numeric productId may repeat across rows, and
    // GetProductInfo(int32_t) is what chooses between such products.
    if (!productsDictionary.Add(product->id, product))
      throw RowError("id", "product '" + product->id + "' is already defined");
  });
}

void ConfigurationManager::ParseProductsPlaceholder() {
  // Engages the optional with an empty map, so a parsed but empty sheet differs from one that was
  // never parsed. GetProductPlaceholderInfo tests for the second case before it searches.
  productsPlaceholderDictionary.emplace();
  config_sheets::ForEachRowStrict(
      "productsPlaceholders", config_sheets::Required(*this, "productsPlaceholders"), [&](const ConfigRow& row) {
        auto placeholder = std::make_shared<FakeProductData>();
        placeholder->id = ExtractIntFromDictionary("id", row, 0);
        placeholder->type = NamedOrDefault(*this, row, "type", FakeProductData::FakeProductType::item);
        placeholder->filter = NamedOrDefault(*this, row, "filter", FakeProductData::FakeProductFilter::none);
        if (!productsPlaceholderDictionary->emplace(placeholder->id, placeholder).second)
          throw RowError("id", "placeholder " + std::to_string(placeholder->id) + " is already defined");
      });
}

// Fills two indexes over the same shared records: one by row id, which must be unique, and one by
// productId, which may repeat. Rows 101 and 102 can both name product 5001; both are found by id,
// while the lookup by product id gives 101.
void ConfigurationManager::ParseOtherProductsList() {
  otherProductsDictionary.clear();
  otherProductsDictionaryByProductId.clear();
  config_sheets::ForEachRowStrict(
      "purchasesOtherList", config_sheets::Required(*this, "purchasesOtherList"), [&](const ConfigRow& row) {
        auto product = std::make_shared<OtherProductData>();
        product->id = RequiredInt(*this, row, "id");
        product->type = TextOr(*this, row, "type");
        product->productId = RequiredInt(*this, row, "productId");
        product->priceList = ParseIntArray(ValueText(ExtractValue("priceList", row)));
        product->currencyList = ParseStringArray(ValueText(ExtractValue("currencyList", row)));
        if (!otherProductsDictionary.emplace(product->id, product).second)
          throw RowError("id", "other product " + std::to_string(product->id) + " is already defined");
        otherProductsDictionaryByProductId.emplace(product->productId, product);  // the first row wins
      });
}

// A pack row lists its contents in numbered columns, counted from 1 up to numberOfProducts:
// bundleProductID1 with bundleProductAmount1, and so on. Columns beyond the count are not read,
// and a count of 0 gives a pack without extra contents.
void ConfigurationManager::ParseExtraProductslList() {
  extraProductsList.clear();
  extraProductsDictionary.clear();
  config_sheets::ForEachRowStrict(
      "purchasesExtraProducts", config_sheets::Required(*this, "purchasesExtraProducts"), [&](const ConfigRow& row) {
        auto pack = std::make_shared<ProductExtraData>();
        pack->ID = ExtractStringFromDictionary("id", row, "");
        pack->NumberOfProducts = ExtractIntFromDictionary("numberOfProducts", row, 0);
        for (int32_t n = 1; n <= pack->NumberOfProducts; ++n) {
          const std::string key = ValueText(ExtractValue("bundleProductID" + std::to_string(n), row));
          const int32_t amount = ExtractIntFromDictionary("bundleProductAmount" + std::to_string(n), row, 0);
          // A product may appear once per pack, since the contents are keyed by the product text.
          // Two columns with the same key are rejected rather than added together.
          if (!pack->ExtraProducts.Add(key, amount))
            throw RowError("bundleProductID" + std::to_string(n), "'" + key + "' is already in the pack");
        }
        // The list is extended only after the dictionary has accepted the id, so both hold the
        // same ids. GetPromoPackItem depends on this: it checks the list through IsPackPurchase
        // and then dereferences the dictionary's result without a null test.
        if (!extraProductsDictionary.emplace(pack->ID, pack).second)
          throw RowError("id", "pack '" + pack->ID + "' is already defined");
        extraProductsList.push_back(pack->ID);
      });
}

void ConfigurationManager::ParsePriceMatrix() {
  // The sheet is fetched before the hook is looked at, so a configuration without a price matrix
  // fails even when nobody listens for tiers.
  const ConfigList& rows = config_sheets::Required(*this, "priceMatrix");
  config_sheets::ForEachRowStrict("priceMatrix", rows, [&](const ConfigRow& row) {
    const int32_t tier = ExtractIntFromDictionary("tier", row, 0);
    const float price = ExtractFloatFromDictionary("trackablePrice", row, 0.0f);
    // Nothing is kept in the manager; each row goes straight to the hook in sheet order. A
    // listener has to be in place before the parse, and repeated tiers reach it as separate calls.
    if (hooks().priceMatrixTier) hooks().priceMatrixTier(tier, price);
  });
}

// The price cell is read raw, as an object with the test's name and one price per group, instead
// of being resolved to the player's group. All groups are stored, and GetIncrementalPriceData
// picks the group when asked, so a later change of group needs no new parse.
void ConfigurationManager::ParseIncrementalPrices() {
  incrementalPriceDatas.clear();
  const ConfigList* rows = GetSheetData("incrementalPrices");
  // The sheet is optional. Without it the table stays empty, GetIncrementalPriceData returns false
  // and products keep their catalogue prices.
  if (rows == nullptr) return;
  config_sheets::ForEachRowStrict("incrementalPrices", *rows, [&](const ConfigRow& row) {
    const int32_t productId = RequiredInt(*this, row, "productId");
    const ConfigRow* price = ExtractValue("price", row).AsObject();
    // A plain number such as "price": 5 is not a price test, so the row is passed over. An object
    // without a text name, in contrast, is an error.
    if (price == nullptr) return;
    const ConfigValue* name = price->Find("name");
    const std::string* testName = name ? name->AsString() : nullptr;
    if (testName == nullptr) throw RowError("price", "the price test has no name");
    if (!EndsWith(*testName, kIncrementalTestSuffix)) return;
    const ConfigRow* previous = ExtractValue("previousPrice", row).AsObject();
    const ConfigValue* previousName = previous ? previous->Find("name") : nullptr;
    // The previous price is a test object of its own and is used only if its name has the same
    // ending. A row with a missing or unrelated previousPrice still yields a bracket, just without
    // the old price and percentage.
    const bool previousApplies = previousName != nullptr && previousName->AsString() != nullptr &&
                                 EndsWith(*previousName->AsString(), kIncrementalTestSuffix);
    for (const auto& [group, value] : price->members()) {
      // "name" labels the test and sits beside the group members, so it must be left out or it
      // would be read as a group with a price that is no integer.
      if (group == "name") continue;
      std::vector<IncrementalPriceData>& brackets = incrementalPriceDatas[productId][group];
      IncrementalPriceData record;
      record.bracket = static_cast<uint32_t>(RequiredInt(*this, row, "bracket"));
      auto amount = IntValue(value);
      if (!amount) throw RowError("price", "the price of group '" + group + "' is not an integer");
      record.price = static_cast<uint32_t>(*amount);
      record.currency = TextOr(*this, row, "currency") == "cash" ? CostData::CurrencyType::HardCurrency
                                                                 : CostData::CurrencyType::SoftCurrency;
      if (previousApplies) {
        // Looked up per group, because the previous prices need not cover every group. With prices
        // a: 100 and b: 90 but a previous price only for a, b's record keeps its default
        // previousPrice and freePercentage.
        if (const ConfigValue* before = previous->Find(group)) {
          auto previousAmount = IntValue(*before);
          if (!previousAmount) throw RowError("previousPrice", "the price of group '" + group + "' is not an integer");
          record.previousPrice = static_cast<uint32_t>(*previousAmount);
          record.freePercentage = static_cast<uint32_t>(ZeroWhenNone(*this, row, "freePercentage"));
        }
      }
      // Brackets are kept in sheet order and never sorted, while GetIncrementalPriceData scans
      // them as ascending. The rows of one product therefore have to be listed by rising bracket.
      brackets.push_back(record);
    }
  });
}

// Runs over the purchases sheet again and changes the stored products in place, so
// ParseProductsList must come first. It also has to precede ParseShopSections, which reads
// shopSection once to place each product.
void ConfigurationManager::UpdateProductsListShopSection() {
  config_sheets::ForEachRowStrict("purchasesList", config_sheets::Required(*this, "purchasesList"), [&](const ConfigRow& row) {
    const std::string* id = ExtractValue("id", row).AsString();
    if (id == nullptr) return;
    std::shared_ptr<ProductData>* product = productsDictionary.Find(*id);
    if (product == nullptr) return;
    const std::string section = ParseABTest("abTestedShopSection", row, "");
    // An empty test result means no override, so the section read from the sheet stays.
    if (!section.empty()) (*product)->shopSection = section;
  });
}

void ConfigurationManager::ParseShopSections() {
  const ConfigList* rows = GetSheetData("shopSections");
  if (rows == nullptr) return;
  // Sections are gathered in locals and moved to the member at the very end. A row that throws, or
  // a missing sheet, thus leaves the earlier shopSectionsList as it was.
  std::vector<std::shared_ptr<ShopSectionData>> sections;
  std::map<std::string, std::shared_ptr<ShopSectionData>> byKey;
  const int32_t version = ClientVersionId();
  config_sheets::ForEachRowStrict("shopSections", *rows, [&](const ConfigRow& row) {
    // Both limits are inclusive: client 41 passes a minimum of 41 and fails a maximum of 40. Rows
    // outside the range return before the duplicate check, so one sectionID can be reused for
    // separate version ranges.
    if (version < ExtractIntFromDictionary("minClientVersion", row, 0)) return;
    if (version > ExtractIntFromDictionary("maxClientVersion", row, std::numeric_limits<int32_t>::max())) return;
    auto section = std::make_shared<ShopSectionData>();
    section->id = ExtractIntFromDictionary("id", row, 0);
    section->sectionName = TextOr(*this, row, "sectionName");
    section->sectionDescription = TextOr(*this, row, "sectionDescription");
    section->sectionDescriptionIdAbTest = ParseABTest("sectionDescriptionAbTest", row, "none");
    if (!row.Contains("sectionID")) throw RowError("sectionID", "the section has no key");
    section->sectionID = TextOr(*this, row, "sectionID");
    section->sectionTemplateName = TextOr(*this, row, "sectionPrefabName");
    section->itemTemplateName = TextOr(*this, row, "itemPrefabName");
    section->spaceBelow = ExtractFloatFromDictionary("spaceBelow", row, 0.0f);
    section->forceSize = ExtractFloatFromDictionary("forceSize", row, 400.0f);
    section->extraData = extractStringArrayFromDictionary("extraData", row);
    // A section that is not enabled still enters the list with its flag, and so still takes up an
    // index for GetShopSection.
    section->enabled = ParseABTest("enabled", row, true);
    if (!byKey.emplace(section->sectionID, section).second)
      throw RowError("sectionID", "section '" + section->sectionID + "' is already defined");
    sections.push_back(section);
  });
  // Products are attached once all sections are known, in the dictionary's order. A product naming
  // a section that is absent or filtered out by version is left out of the shop lists but stays in
  // the catalogue. The sections share the stored records, which carry catalogue prices.
  for (const auto& [id, product] : productsDictionary) {
    if (product->shopSection.empty()) continue;
    if (auto section = byKey.find(product->shopSection); section != byKey.end())
      section->second->purchases.push_back(product);
  }
  shopSectionsList = std::move(sections);
}

// ---- lookups ----

namespace {

// Prices depend on the player's purchase count and test group, so they are applied at each lookup.
// When no bracket applies the shared catalogue record itself is returned; otherwise the caller
// gets a separate copy.
std::shared_ptr<ProductData> WithIncrementalPrice(const ConfigurationManager& m, const std::shared_ptr<ProductData>& product) {
  if (!product) return nullptr;
  ConfigurationManager::IncrementalPriceData bracket;
  if (!m.GetIncrementalPriceData(product->productId, m.GetIncrementalPriceBracketValue(product->productId), bracket))
    return product;
  std::shared_ptr<ProductData> copy;
  // Writing the bracket into the stored product would change the catalogue for every later reader,
  // including lookups made after the count or group has changed.
  product->Clone(copy);
  copy->price = static_cast<int32_t>(bracket.price);
  copy->previousPrice = static_cast<int32_t>(bracket.previousPrice);
  copy->freePercentage = static_cast<int32_t>(bracket.freePercentage);
  return copy;
}

}  // namespace

std::shared_ptr<ProductData> ConfigurationManager::GetProductInfo(const std::string& id) const {
  const std::shared_ptr<ProductData>* product = productsDictionary.Find(id);
  return product ? WithIncrementalPrice(*this, *product) : nullptr;
}

// Scans the whole catalogue, as productId is not a key. The first match is taken whatever its
// name, and after that only plain ids replace it: "bag_abtest" then "bag" gives "bag", two copies
// give the first, and two plain products give the last.
std::shared_ptr<ProductData> ConfigurationManager::GetProductInfo(int32_t productId) const {
  std::shared_ptr<ProductData> chosen;
  for (const auto& [id, product] : productsDictionary) {
    if (product->productId != productId) continue;
    // A/B copies of a product ("...abtest") give way to the plain one.
    if (!chosen || !EndsWith(product->id, "abtest")) chosen = product;
  }
  return WithIncrementalPrice(*this, chosen);
}

// Reads the stored record, so the cost is the catalogue price without any incremental bracket. An
// unknown id throws, whereas GetProductInfo returns null for it.
CostData ConfigurationManager::GetProductCost(const std::string& productId) const {
  const std::shared_ptr<ProductData>* product = productsDictionary.Find(productId);
  if (product == nullptr) throw ConfigurationFormatError("no product '" + productId + "' in the catalogue");
  return CostData((*product)->price, (*product)->currency);
}

std::string ConfigurationManager::GetPromoType(const std::string& promopurchaseId) const {
  const std::shared_ptr<ProductData>* product = productsDictionary.Find(promopurchaseId);
  return product ? (*product)->promotionType : std::string();
}

std::vector<std::string> ConfigurationManager::GetAllInappProductIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, product] : productsDictionary)
    if (product->purchaseType == "inapp_purchase") ids.push_back(product->id);
  return ids;
}

std::shared_ptr<FakeProductData> ConfigurationManager::GetProductPlaceholderInfo(int32_t productId) const {
  if (!productsPlaceholderDictionary) return nullptr;
  auto it = productsPlaceholderDictionary->find(productId);
  return it == productsPlaceholderDictionary->end() ? nullptr : it->second;
}

// An unknown row id throws here, while the lookup by product id below returns null, so callers of
// that one have to test the result.
std::shared_ptr<OtherProductData> ConfigurationManager::GetOtherProductInfo(int32_t id) const {
  auto it = otherProductsDictionary.find(id);
  if (it == otherProductsDictionary.end())
    throw ConfigurationFormatError("no other product " + std::to_string(id) + " in the catalogue");
  return it->second;
}

std::shared_ptr<OtherProductData> ConfigurationManager::GetOtherProductInfoByProductId(int32_t id) const {
  auto it = otherProductsDictionaryByProductId.find(id);
  return it == otherProductsDictionaryByProductId.end() ? nullptr : it->second;
}

bool ConfigurationManager::IsPackPurchase(const std::string& purchaseId) const {
  return std::find(extraProductsList.begin(), extraProductsList.end(), purchaseId) != extraProductsList.end();
}

std::shared_ptr<ProductExtraData> ConfigurationManager::GetExtraProductsData(const std::string& id) const {
  auto it = extraProductsDictionary.find(id);
  return it == extraProductsDictionary.end() ? nullptr : it->second;
}

// The count is the player's purchases so far, which GetIncrementalPriceData compares with the
// bracket starts. Without a player it is 0, which selects the first bracket.
uint32_t ConfigurationManager::GetIncrementalPriceBracketValue(int32_t productId) const {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return 0;
  // The two products of a bag kind share their count.
  static const std::pair<int32_t, int32_t> kPairs[] = {{3000, 3003}, {3001, 3004}, {3002, 3005}};
  // Either id of a pair gives the same sum: with two purchases of 3000 and one of 3003, both
  // report 3.
  for (const auto& [a, b] : kPairs)
    if (productId == a || productId == b) return player->GetPurchaseHistory(a) + player->GetPurchaseHistory(b);
  return player->GetPurchaseHistory(productId);
}

bool ConfigurationManager::GetIncrementalPriceData(int32_t productId, uint32_t bracketValue,
                                                   IncrementalPriceData& incrementalPriceData) const {
  std::string group;
  if (ReroraABTests* tests = ReroraABTests::Instance(); tests != nullptr && tests->UseBagIncrementalPrices(productId))
    group = tests->GetGroupBagIncrementalPrices(productId);
  // No test object, a product outside the test and an empty group name all end here. The output
  // argument is written only when the method returns true.
  if (group.empty()) return false;
  auto product = incrementalPriceDatas.find(productId);
  if (product == incrementalPriceDatas.end()) return false;
  const std::vector<IncrementalPriceData>* brackets = product->second.Find(group);
  if (brackets == nullptr || brackets->empty()) return false;
  // Starts from the last bracket, which holds when no later start exceeds the count. For starts 0,
  // 3 and 10, a count of 4 stops at 10 and picks the one at 3, and 12 picks the one at 10. The
  // first bracket's own start is never compared, so it also covers counts below it.
  size_t chosen = brackets->size() - 1;
  for (size_t i = 1; i < brackets->size(); ++i) {
    if (bracketValue < (*brackets)[i].bracket) {
      chosen = i - 1;
      break;
    }
  }
  incrementalPriceData = (*brackets)[chosen];
  return true;
}

std::shared_ptr<ShopSectionData> ConfigurationManager::GetShopSection(int32_t index) const {
  // A negative index is logged as a caller's mistake. An index past the end, or a call before the
  // sections are parsed, gives null without a warning.
  if (index < 0) {
    engine::Debug::LogWarning("[ConfigurationManager] shop section " + std::to_string(index) + " asked for");
    return nullptr;
  }
  if (!shopSectionsList || static_cast<size_t>(index) >= shopSectionsList->size()) return nullptr;
  return (*shopSectionsList)[static_cast<size_t>(index)];
}

protocol::user_info_update ConfigurationManager::getUserInfoUpdate(int32_t id, int32_t amount,
                                                                   protocol::user_info_update::type_enum type) {
  protocol::user_info_update update;
  update.set_product_id(id);
  update.set_delta_amount(amount);
  update.set_type(type);
  return update;
}

std::vector<protocol::user_info_update> ConfigurationManager::GetPromoPackItem(const std::string& purchaseId) const {
  using Type = protocol::user_info_update;
  std::shared_ptr<ProductData> product = GetProductInfo(purchaseId);
  if (!product) throw ConfigurationFormatError("no product '" + purchaseId + "' in the catalogue");
  std::vector<protocol::user_info_update> grants;
  if (IsPackPurchase(purchaseId)) {
    struct Entry {
      std::string id, type;
      int32_t amount;
    };
    std::vector<Entry> entries;
    for (const auto& [id, amount] : GetExtraProductsData(purchaseId)->ExtraProducts) entries.push_back({id, "", amount});
    // The pack's own product comes after its contents. Only this entry carries a type, because its
    // id is a number and cannot read "coins" or "cash"; the contents are recognised by their key
    // instead.
    entries.push_back({std::to_string(product->productId), product->productType, product->amount});
    for (const Entry& e : entries) {
      if (e.id == "coins" || e.type == "type_coins") {
        // Currencies are granted with product id 0, the type alone telling which balance is meant.
        grants.push_back(getUserInfoUpdate(0, e.amount, Type::Coins));
      } else if (e.id == "cash" || e.type == "type_cash") {
        grants.push_back(getUserInfoUpdate(0, e.amount, Type::Cash));
      } else {
        auto id = ParseInt32(e.id);
        if (!id) throw ConfigurationFormatError("pack '" + purchaseId + "' holds '" + e.id + "', which is no product");
        grants.push_back(getUserInfoUpdate(*id, e.amount, Type::Product));
      }
    }
  } else {
    grants.push_back(getUserInfoUpdate(product->productId, product->amount, Type::Product));
  }
  // The cards of a ball the player lacks bring the ball with them.
  if (const auto& ballOf = hooks().ballOfMissingCards) {
    // Balls are appended to the vector being walked, so the loop counts down from the original
    // size and never visits what it adds. Access by index stays valid when push_back reallocates.
    // With three grants and a card at index 1, its ball lands at index 3.
    for (size_t i = grants.size(); i-- > 0;) {
      if (const std::optional<int32_t> ball = ballOf(grants[i].product_id()))
        grants.push_back(getUserInfoUpdate(*ball, 1, Type::Product));
    }
  }
  return grants;
}
