/*
 * Lets the player pick a fixed number of rewards from a reward table and claims them from the
 * server. ParseData must run before the page is shown: it fills the offer lists, the per-row
 * filters and the pick limits, from which Signal_OnShow builds the scroller's sections and the
 * counters. Taps then change three parallel pick lists, and the confirm button works only when the
 * pick count is exact. Confirming stores the claim, sends it and starts a wait, which ends with
 * the answer, a time-out or the page being hidden. Navigation, error display and the number of
 * picks come through shared hooks.
 */
#include "rewards/picker/UIRewardPickerPage.h"

#include <algorithm>
#include <charconv>

#include "config/ConfigurationManager.h"
#include "config/records/BallJsonData.h"
#include "config/records/SkillData.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "customization/panels/UIGenericItem.h"
#include "rewards/picker/UIPickerBallSection.h"
#include "rewards/picker/UIPickerCounter.h"
#include "rewards/picker/UIPickerGenericSection.h"
#include "ui/shell/LocalizedText.h"

// One set of hooks serves every page object. A hook may be left empty, so each use checks it
// before calling.
UIRewardPickerPage::Hooks& UIRewardPickerPage::hooks() {
  static Hooks h;
  return h;
}

// Empties what ParseItem appends to, or a second table would add to the first. The single pick set
// here is only a default, which ParseData replaces when the hook gives a number.
void UIRewardPickerPage::PrepareToParse() {
  ballList.clear();
  skillList.clear();
  itemList.clear();
  filters.clear();
  maxPickCount = 1;
}

// Reads one reward-table row into the offer, the filters and the limits.
void UIRewardPickerPage::ParseItem(const QRT::JSON::Json::Object& row, int32_t& maxItems) {
  const ConfigurationManager* manager = ConfigurationManager::Instance();
  if (manager == nullptr) return;
  const ConfigurationManager& config = *manager;
  using T = ProductType;
  // A missing type compares unequal to every known name and so takes the same way out as an
  // unknown one.
  const std::optional<std::string> type = config.ExtractNullableString("productType", row);
  // A missing filter becomes an empty string, and a missing list an empty list, so the branches
  // below treat absent and empty alike. Quantity and cards fall back to 1.
  const std::string filter = config.ExtractNullableString("productFilter", row).value_or("");
  const std::vector<int32_t> list = config.extractIntArrayFromDictionary("productList", row).value_or(std::vector<int32_t>{});
  const int32_t quantity = config.ExtractIntFromDictionary("productQuantity", row, 1);
  const int32_t cards = config.ExtractIntFromDictionary("cardQuantity", row, 1);
  // Every row counts toward the choice of the one counter, a skipped one too.
  maxItems += quantity;
  std::optional<T> kind;
  if (type == "ball") kind = T::ball;
  if (type == "skill") kind = T::skill;
  if (type == "item") kind = T::item;
  if (!kind) {
    engine::Debug::LogWarning("[UIRewardPickerPage] a reward row of no known product type is skipped");
    return;
  }
  FilterData data(quantity, cards);
  // Adds an id to the offer list of its kind and to this row's filter in one step. Taps look ids
  // up in the filters, so an id in the list alone could not be counted against its row's limit.
  auto offer = [&](int32_t id) {
    auto& into = *kind == T::ball ? ballList : *kind == T::skill ? skillList : itemList;
    into.push_back({id, cards, *kind, CellTemplate(*kind)});
    data.AddId(id);
  };
  if (*kind == T::ball) {
    BallsManager* balls = BallsManager::Get();
    // For balls an explicit list wins over the filter, and needs no ball manager.
    if (!list.empty()) {
      // The ball manager answers an unknown id with its category's fallback: every listed id is offered.
      for (int32_t id : list) offer(id);
    } else if (balls != nullptr) {
      using C = BallJsonData::BallCategory;
      // Without a filter, or with one not known here, the offer is vip, premium and common
      // together; legendary balls are offered only when named. The order does not matter for
      // display, since Signal_OnShow sorts balls by id.
      std::vector<C> categories = {C::vip, C::premium, C::common};
      if (filter == "common") categories = {C::common};
      if (filter == "premium") categories = {C::premium};
      if (filter == "vip") categories = {C::vip};
      if (filter == "legendary") categories = {C::legendary};
      for (C category : categories)
        for (const BallObj* ball : balls->GetBallListByCategory(category))
          if (ball != nullptr) offer(ball->ID);
    }
  } else if (*kind == T::skill) {
    Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
    std::optional<Rerora::SkillTypes> skillType;
    if (filter == "POWER") skillType = Rerora::SkillTypes::POWER;
    if (filter == "ACCURACY") skillType = Rerora::SkillTypes::ACCURACY;
    if (filter == "CURVE") skillType = Rerora::SkillTypes::CURVE;
    if (filter == "GLOVES") skillType = Rerora::SkillTypes::GLOVES;
    // For skills the filter wins over the list, the reverse of balls: a known type name offers at
    // most the one skill found for it. With any other filter the list decides, and ids without a
    // skill are dropped. With no list either, all skills are offered.
    if (skillType) {
      if (const Rerora::Skill* skill = skills.GetSkillByType(*skillType)) offer(skill->ID);
    } else if (!list.empty()) {
      for (int32_t id : list)
        if (skills.GetSkill(id) != nullptr) offer(id);
    } else {
      for (int32_t id : skills.GetSkillIds()) offer(id);
    }
  } else {
    const CharacterCustomizationManager* items = CharacterCustomizationManager::Get();
    // For items any filter at all puts the list aside, even one that turns out to offer nothing.
    if (filter.empty() && items != nullptr) {
      if (!list.empty()) {
        for (int32_t id : list)
          if (items->GetCustomizationItem(id) != nullptr) offer(id);
      } else {
        for (int32_t id : items->GetCustomizationItemIds()) offer(id);
      }
    } else if (items != nullptr) {
      // A rarity name, or a UI group numbered from 1 ("1" skins to "9" tattoos); items not loaded are left out.
      using Rarity = CustomizationItemRarity;
      using Groups = CharacterCustomizationManager::UIGroups;
      CharacterCustomizationManager::ItemList found;
      int32_t group = 0;
      // The number must take up the whole text: "3" parses to its end, while "3x" stops early and
      // is refused, and a name gives an error. The accepted 1 to 9 map to enum values 0 to 8, so
      // "4" becomes value 3.
      const auto [end, error] = std::from_chars(filter.data(), filter.data() + filter.size(), group);
      if (filter == "common" || filter == "premium" || filter == "vip") {
        const Rarity rarity = filter == "common" ? Rarity::common : filter == "premium" ? Rarity::premium : Rarity::vip;
        found = items->GetFilteredItems(CharacterFilterFlag::All, rarity, false, false, false);
      } else if (error == std::errc() && end == filter.data() + filter.size() && group >= 1 && group <= 9) {
        found = items->GetFilteredItems(CharacterFilterFlag::All, static_cast<Groups>(group - 1), false, true, false,
                                        std::nullopt);
      } else {
        engine::Debug::LogWarning("[UIRewardPickerPage] item filter '" + filter +
                                  "' offers nothing; the row's limit still counts");
      }
      for (const CustomizationItemData* item : found)
        if (item != nullptr) offer(item->id);
    }
  }
  // Rows of one kind add up: ball rows of 1 and 2 give the ball slot a limit of 3. This happens
  // even when the row offered nothing. The kind's enum value is the slot number, which
  // UpdateCounters relies on too.
  maxPickPerItem[static_cast<size_t>(*kind)] += quantity;
  // Moved only now because offer writes into data through a reference up to this point.
  filters.push_back(std::move(data));
}

// The page's enter and exit events drive showing and hiding. The callbacks hold a bare this, so
// OnDestroy has to unsubscribe them with the tokens kept here.
void UIRewardPickerPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UIRewardPickerPage::OnDestroy() {
  // Does nothing if the page was hidden before, as Signal_OnHide has already stopped listening.
  Listen(false);
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

// Needs pomId to be set, as the table is read for it. A missing configuration or table leaves the
// lists empty and the total at 0.
void UIRewardPickerPage::ParseData(const std::string& rewardTableName) {
  PrepareToParse();
  if (hooks().numCardsForPrize) maxPickCount = hooks().numCardsForPrize();
  // PrepareToParse does not reset these limits, and ParseItem only adds to them, so they must go
  // back to zero before the first row.
  maxPickPerItem = {};
  int32_t total = 0;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr) {
    if (auto rows = config->ParsePomRewardTable(rewardTableName, pomId)) {
      for (const ConfigRow& row : *rows) ParseItem(row, total);
    }
  }
  // When the rows allow more than the player may pick, separate counters could never all fill, so
  // one counter shows the overall limit. Rows of 2 balls and 2 skills with 3 picks total 4, so a
  // single counter up to 3 is used; with 4 picks each kind keeps its own counter up to 2.
  useGenericCounter = total > maxPickCount;
  if (useGenericCounter) maxPickPerItem[kGenericSlot] = maxPickCount;
}

// Starts from a clean page each time: no wait, no claim, no picks, and the old sections and
// counters gone before new ones are made.
void UIRewardPickerPage::Signal_OnShow(UIPage* /*page*/) {
  waitingSince_.reset();
  claimSent_.reset();
  selectedItemsIds.clear();
  selectedItemWantedPages.clear();
  selectedItemWantedIds.clear();
  counterAmounts = {};
  std::stable_sort(ballList.begin(), ballList.end(), [](const PickerItemData& a, const PickerItemData& b) { return a.id > b.id; });
  const PlayerData* player = PlayerData::Instance();
  // Puts owned items behind the others by adding a million to their key: item 200 when owned sorts
  // as 1000200, after an item 350 that is not. This holds for ids below a million; the 64-bit key
  // keeps the sum from overflowing.
  auto key = [&](const PickerItemData& d) {
    return static_cast<int64_t>(d.id) + (player != nullptr && player->OwnProduct(d.id) ? 1000000 : 0);
  };
  std::stable_sort(itemList.begin(), itemList.end(), [&](const PickerItemData& a, const PickerItemData& b) { return key(a) < key(b); });
  if (confirmButton) {
    confirmButton->gameObject()->SetActive(true);
    confirmButton->SetInteractable(false);
  }
  if (loading) loading->SetActive(false);
  // Makes Update decide again whether the list scrolls, since the new sections may have another
  // height.
  set = false;
  ClearSectionsAndCounters();
  Listen(true);

  using T = ProductType;
  std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> sections;
  bool withCounters = false;
  const engine::Ref<UIRewardPickerPage> self(this);
  if (!ballList.empty()) {
    // One card count serves the whole section, that of the first entry after sorting. The last
    // value asks for a header only when another kind is on offer too.
    UIPickerBallSection::PickerBallSectionData data{ballList, self, ballList.front().xValue, poolingContainer,
                                                    !skillList.empty() || !itemList.empty()};
    const bool header = data.useHeader;
    withCounters = SetUpSection(sections, "Balls", "shop_balls", T::ball, std::move(data), ballSectionTemplate, header);
  }
  if (!skillList.empty()) {
    UIPickerGenericSection::GenericPickerData data{skillList, self, skillList.front().xValue, "picker_stats_header",
                                                   poolingContainer, !ballList.empty() || !itemList.empty()};
    const bool header = data.useHeader;
    // Assigning instead of combining loses nothing: with several kinds, the calls all return true
    // or, under the single counter, all return false, and with one kind there is only one call.
    withCounters = SetUpSection(sections, "Stats", "skills_title", T::skill, std::move(data), genericSectionTemplate, header);
  }
  if (!itemList.empty()) {
    UIPickerGenericSection::GenericPickerData data{itemList, self, itemList.front().xValue, "picker_item_header",
                                                   poolingContainer, !ballList.empty() || !skillList.empty()};
    const bool header = data.useHeader;
    withCounters =
        SetUpSection(sections, "Items", "picker_item_header", T::item, std::move(data), genericSectionTemplate, header);
  }
  // Also called with no sections at all, when the table offered nothing.
  if (UIRuvivaScroller* scroller = pickerScroller.get())
    scroller->Configure(std::move(sections), std::string(), std::string(), UIRuvivaScroller::ScrollAnchorPoint::Center, 0.0f);

  if (useGenericCounter) {
    pickerCounters[kGenericSlot] = engine::Ref<UIPickerCounter>(CreateCounter("picker_item_generic", maxPickPerItem[kGenericSlot]));
    withCounters = true;
  }
  if (headerWithCounters) headerWithCounters->SetActive(withCounters);
  if (headerWithoutCounters) headerWithoutCounters->SetActive(!withCounters);
  // With no counters to make room for, the viewport takes over the pivot, position and size of a
  // prepared rectangle.
  if (!withCounters && viewportRectTransform && withoutCountersStartPosition) {
    engine::ui::RectTransform* to = viewportRectTransform.get();
    const engine::ui::RectTransform* from = withoutCountersStartPosition.get();
    to->SetPivot(from->pivot());
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetSizeDelta(from->sizeDelta());
  }
  // The promotion's view bundle may name its own description.
  const std::string descriptionId = hooks().promotionTextId ? hooks().promotionTextId("Picker") : "Picker";
  if (LocalizedText* text = description.get()) text->SetLocalizationId(descriptionId, true, false);
  if (engine::ui::Text* text = confirm.get()) text->SetText(UIDynamic::LocalizedText("menu_confirm"));
}

// An empty name gives no template. ParseItem calls this for every offered id, so the template
// names must be set before a table is parsed.
std::shared_ptr<engine::Template> UIRewardPickerPage::CellTemplate(ProductType kind) const {
  const std::string& name = kind == ProductType::ball ? ballCellTemplate : kind == ProductType::skill ? skillCellTemplate : itemCellTemplate;
  return name.empty() ? nullptr : engine::Template::Load(name);
}

// Returns null when the template is missing or has no counter component, and in the second case
// removes the useless instance first. Callers store the null, and UpdateCounters passes over such
// a slot.
UIPickerCounter* UIRewardPickerPage::CreateCounter(const std::string& key, int32_t max) {
  std::shared_ptr<engine::Template> source = counterTemplate.empty() ? nullptr : engine::Template::Load(counterTemplate);
  engine::GameObject* created = source ? engine::Instantiate(source, HeaderContainer.get()) : nullptr;
  UIPickerCounter* counter = created != nullptr ? created->GetComponent<UIPickerCounter>() : nullptr;
  if (counter == nullptr) {
    if (created != nullptr) engine::Object::DestroyImmediate(created);
    engine::Debug::LogError("[UIRewardPickerPage] no counter template '" + counterTemplate + "'");
    return nullptr;
  }
  created->SetActive(true);
  counter->SetUp(key, max);
  return counter;
}

// Appends one scroller area and returns whether the section has its own counter. The data must
// hold the struct that the section template expects, since it arrives there as std::any.
bool UIRewardPickerPage::SetUpSection(std::vector<UIRuvivaScroller::ScrollableAreaConfiguration>& list,
                                      const std::string& name, const std::string& counterLocalizeId, ProductType pType,
                                      std::any data, const std::string& sectionTemplate, bool hasMultipleSections) {
  const int32_t max = maxPickPerItem[static_cast<size_t>(pType)];
  UIRuvivaScroller::ScrollableAreaConfiguration area;
  area.name = name;
  area.template_ = sectionTemplate.empty() ? nullptr : engine::Template::Load(sectionTemplate);
  area.data = std::move(data);
  area.spacing = 0.0f;
  bool counted = false;
  // A lone kind with a single pick needs no counter. One ball as the only kind gets none and no
  // spacing; one ball next to a skill section gets a counter, as does a lone kind with 2 picks.
  if (!useGenericCounter && (max > 1 || hasMultipleSections)) {
    pickerCounters[static_cast<size_t>(pType)] = engine::Ref<UIPickerCounter>(CreateCounter(counterLocalizeId, max));
    area.spacing = 50.0f;
    counted = true;
  }
  list.push_back(std::move(area));
  return counted;
}

// Resetting each reference as well as destroying its object keeps a later update from reaching a
// counter that belongs to an earlier offer.
void UIRewardPickerPage::ClearSectionsAndCounters() {
  if (UIRuvivaScroller* scroller = pickerScroller.get()) scroller->DeleteAll();
  for (engine::Ref<UIPickerCounter>& counter : pickerCounters) {
    if (UIPickerCounter* alive = counter.get()) engine::Object::Destroy(alive->gameObject());
    counter = {};
  }
}

void UIRewardPickerPage::Listen(bool on) {
  // Repeated calls with the same value change nothing, so the page is registered at most once. The
  // flag changes only after the manager was reached; without a manager the next call tries again.
  if (on == listening_) return;
  CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  if (downloads == nullptr) return;
  if (on) {
    downloads->AddListener(this);
  } else {
    downloads->RemoveListener(this);
  }
  listening_ = on;
}

// Any loaded bundle refreshes the sections, whatever its name, so that cells waiting for its
// content can show it.
void UIRewardPickerPage::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                                      const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  RequestSectionsUpdateData();
}

void UIRewardPickerPage::RequestSectionsUpdateData() {
  UIRuvivaScroller* scroller = pickerScroller.get();
  if (scroller == nullptr) return;
  // Areas that do not take data updates fail the cast and are passed over.
  for (UIScrollableArea* area : scroller->GetScrollableAreas())
    if (auto* updateable = dynamic_cast<UIScrollableUpdateableArea*>(area)) updateable->OnUpdateData();
}

// An empty page name becomes no value, so that on confirm this pick has no say in which panel
// opens.
void UIRewardPickerPage::OnItemClicked(UIGenericItem* item) {
  if (item == nullptr) return;
  const std::string wanted = item->GetWantedNextPage();
  OnItemClicked(item->ItemId(), wanted.empty() ? std::nullopt : std::optional<std::string>(wanted), item->GetWantedNextItem());
}

// Hiding gives up the claim: an answer that comes later finds claimSent_ empty, and
// OnBagDataResponse then leaves navigation alone. The picks themselves stay until the next show
// clears them.
void UIRewardPickerPage::Signal_OnHide(UIPage* page) {
  waitingSince_.reset();
  claimSent_.reset();
  Listen(false);
  ClearSectionsAndCounters();
  UICustomRewardPage::Signal_OnHide(page);
}

bool UIRewardPickerPage::IsSelected(int32_t id) const {
  return std::find(selectedItemsIds.begin(), selectedItemsIds.end(), id) != selectedItemsIds.end();
}

// Stops at the first filter that accepts the id, so one tap uses up a place in one row even if
// several rows offer the same id. The filter reports through deselectId which earlier pick it gave
// up for this one.
void UIRewardPickerPage::SelectItem(int32_t id, int32_t& deselectId) {
  for (FilterData& f : filters)
    if (f.SelectItem(id, deselectId)) return;
}

void UIRewardPickerPage::DeselectItem(int32_t id) {
  for (FilterData& f : filters)
    if (f.DeselectItem(id)) return;
}

// The ids, wanted pages and wanted items share one index and must keep equal lengths, so a pick is
// always removed from all three. An id that is not picked changes nothing.
void UIRewardPickerPage::RemovePick(int32_t id) {
  auto at = std::find(selectedItemsIds.begin(), selectedItemsIds.end(), id);
  if (at == selectedItemsIds.end()) return;
  const auto k = at - selectedItemsIds.begin();
  selectedItemWantedPages.erase(selectedItemWantedPages.begin() + k);
  selectedItemWantedIds.erase(selectedItemWantedIds.begin() + k);
  selectedItemsIds.erase(at);
}

void UIRewardPickerPage::OnItemClicked(int32_t id, const std::optional<std::string>& wantedPage, int32_t wantedItem) {
  // What was sent stays as sent.
  if (WaitingForAnswer()) return;
  // A second tap on a picked item takes it back, and this is possible whatever the limits are.
  if (IsSelected(id)) {
    DeselectItem(id);
    RemovePick(id);
  } else if (maxPickCount > 0) {
    // Minus one means that nothing was dropped.
    int32_t dropped = -1;
    SelectItem(id, dropped);
    // The row had room but the page is full, so the oldest pick makes way. With 2 picks allowed
    // and 10 and 20 chosen, tapping 30 drops 10 and leaves 20 and 30. The filter does not know of
    // this limit, so it has to be told; a pick it dropped by itself needs no such call.
    if (dropped == -1 && static_cast<int32_t>(selectedItemsIds.size()) >= maxPickCount && !selectedItemsIds.empty()) {
      dropped = selectedItemsIds.front();
      DeselectItem(dropped);
    }
    selectedItemWantedPages.push_back(wantedPage);
    selectedItemWantedIds.push_back(wantedItem);
    selectedItemsIds.push_back(id);
    // The new pick is already at the end, so the remaining ones keep their order of choice, which
    // the oldest-first rule depends on.
    if (dropped != -1) RemovePick(dropped);
  }
  RefreshConfirm();
  UpdateCounters();
}

bool UIRewardPickerPage::CanConfirm() const {
  // The count must match exactly: with 3 picks allowed, 2 are not enough. A limit of 0 never
  // allows a claim, though zero picks would equal it.
  return maxPickCount > 0 && static_cast<int32_t>(selectedItemsIds.size()) == maxPickCount && !WaitingForAnswer();
}

void UIRewardPickerPage::RefreshConfirm() {
  if (confirmButton) confirmButton->SetInteractable(CanConfirm());
}

void UIRewardPickerPage::UpdateCounters() {
  // The amounts are counted afresh from the picks after each tap, so they cannot drift from the
  // list.
  counterAmounts = {};
  if (useGenericCounter) {
    counterAmounts[kGenericSlot] = static_cast<int32_t>(selectedItemsIds.size());
    if (UIPickerCounter* counter = pickerCounters[kGenericSlot].get()) counter->SetCurrentAmount(counterAmounts[kGenericSlot]);
    return;
  }
  for (int32_t id : selectedItemsIds) {
    // The kind is derived from the id alone, with balls in slot 0, skills in 1 and items in 2.
    // These numbers must agree with the ProductType values under which SetUpSection stored the
    // counters.
    if (PlayerData::ProductIsBall(id)) {
      ++counterAmounts[0];
    } else if (PlayerData::ProductIsSkill(id)) {
      ++counterAmounts[1];
    } else if (PlayerData::ProductIsCustomizationItem(id)) {
      ++counterAmounts[2];
    }
  }
  // The shared counter's slot comes after the three kinds and is left out here. Kinds without a
  // counter have an empty reference.
  for (size_t slot = 0; slot < kGenericSlot; ++slot)
    if (UIPickerCounter* counter = pickerCounters[slot].get()) counter->SetCurrentAmount(counterAmounts[slot]);
}

void UIRewardPickerPage::Signal_OnConfirmReleased() {
  // A second confirm while the first waits sends nothing.
  if (!CanConfirm()) return;
  std::optional<std::string> panel;
  bool conflict = false;
  // Finds whether all picks that name a page agree. "skills", none and "skills" lead to the skills
  // panel; "skills" and another name conflict, and then the hub opens without a panel.
  for (const auto& wanted : selectedItemWantedPages) {
    if (!wanted) continue;
    if (!panel) {
      panel = wanted;
    } else if (*wanted != *panel) {
      conflict = true;
    }
  }
  int32_t item = -1;
  // Searched from the end, so the latest pick with a valid item decides which item the panel opens
  // on. If there is none it stays at -1.
  for (auto it = selectedItemWantedIds.rbegin(); it != selectedItemWantedIds.rend(); ++it) {
    if (*it >= 0) {
      item = *it;
      break;
    }
  }
  // Clears a panel left from an earlier attempt that timed out; the picks may have changed since.
  hubPanelOnAnswer_.reset();
  if (!conflict && panel) hubPanelOnAnswer_.emplace(*panel, item);
  if (confirmButton) confirmButton->gameObject()->SetActive(false);
  if (loading) loading->SetActive(true);
  // Any wanted page leads to the hub, even in a conflict; without one the player returns to the
  // main page.
  nextPage = panel || conflict ? "HubPage" : "MainPage";
  // The start of the wait, which Update compares with the same clock.
  waitingSince_ = engine::Time::realtimeSinceStartupAsDouble();
  // The claim is stored before the request goes out, so an answer finds it however soon it comes.
  // With no connection nothing is sent, and the time-out gives the page back.
  claimSent_ = selectedItemsIds;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendPOMBagRequest(pomId, selectedItemsIds);
}

void UIRewardPickerPage::OnBagDataResponse() {
  // An answer after the wait gave up still ends the claim: the prize is paid,
  // and the offer left on screen would claim it again.
  if (!claimSent_) {
    engine::Debug::LogWarning("[UIRewardPickerPage] a prize answer with no claim sent; applied, nothing shown");
    return;
  }
  // Taken into a local list first: changing the page below can lead to Signal_OnHide, which clears
  // the claim while the ids are still needed.
  const std::vector<int32_t> sent = std::move(*claimSent_);
  claimSent_.reset();
  waitingSince_.reset();
  if (UIRuvivaScroller* scroller = pickerScroller.get()) scroller->DeleteAll();
  // The panel is chosen before the page change, and both use what was stored on confirm.
  if (hubPanelOnAnswer_ && hooks().openHubOn) hooks().openHubOn(hubPanelOnAnswer_->first, hubPanelOnAnswer_->second);
  hubPanelOnAnswer_.reset();
  if (hooks().goToPage) hooks().goToPage(nextPage);
  BallsManager* balls = BallsManager::Get();
  for (int32_t id : sent) {
    // Only balls lead to an achievement event; other kinds, and ids without a ball record, are
    // passed over.
    if (!PlayerData::ProductIsBall(id) || balls == nullptr) continue;
    if (const BallObj* ball = balls->GetBall(id)) SendBallCollectedAchievementEvent(ball);
  }
}

void UIRewardPickerPage::Update() {
  // Whether the list scrolls is decided once, after the scroller laid it out.
  if (!set && pickerScroller && pickerScroller->myScrollerContentLayout) {
    const float content = pickerScroller->myScrollerContentLayout->rect().height;
    // A height of 0 means the layout has not been done yet, so the decision waits for a later
    // frame.
    if (content > 0.0f) {
      set = true;
      const float view = viewportRectTransform ? viewportRectTransform->rect().height : 0.0f;
      // Scrolling is allowed when the content is at least as high as the view, equal heights
      // included. With no viewport the view counts as 0, which allows it.
      pickerScroller->SetCanScroll(view <= content);
    }
  }
  if (!waitingSince_ || engine::Time::realtimeSinceStartupAsDouble() - *waitingSince_ <= answerTimeoutSeconds) return;
  // No answer: the page is the player's again, picks as they were.
  waitingSince_.reset();
  // claimSent_ is deliberately not cleared here: a late answer must still be recognised as
  // belonging to this claim.
  engine::Debug::LogWarning("[UIRewardPickerPage] no answer to the prize request in time");
  if (loading) loading->SetActive(false);
  if (confirmButton) confirmButton->gameObject()->SetActive(true);
  // Has to follow the end of the wait, because CanConfirm refuses as long as an answer is awaited.
  RefreshConfirm();
  if (hooks().showError) hooks().showError(UIDynamic::LocalizedText("feedback_error"), std::string());
}

// The strings are the keys a visitor sees, separate from the member names, so a member can be
// renamed while its key stays. Run-time state such as the picks and the claim is not visited.
void UIRewardPickerPage::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("confirmButton", confirmButton);
  visitor.Field("loading", loading);
  visitor.Field("answerTimeoutSeconds", answerTimeoutSeconds);
  visitor.Field("pickerScroller", pickerScroller);
  visitor.Field("viewportRectTransform", viewportRectTransform);
  visitor.Field("HeaderContainer", HeaderContainer);
  visitor.Field("poolingContainer", poolingContainer);
  visitor.Field("headerWithCounters", headerWithCounters);
  visitor.Field("headerWithoutCounters", headerWithoutCounters);
  visitor.Field("withoutCountersStartPosition", withoutCountersStartPosition);
  visitor.Field("ballCellTemplate", ballCellTemplate);
  visitor.Field("skillCellTemplate", skillCellTemplate);
  visitor.Field("itemCellTemplate", itemCellTemplate);
  visitor.Field("ballSectionTemplate", ballSectionTemplate);
  visitor.Field("genericSectionTemplate", genericSectionTemplate);
  visitor.Field("counterTemplate", counterTemplate);
  visitor.Field("description", description);
  visitor.Field("confirm", confirm);
}

// The way out without a claim: an offer that can never be confirmed (a
// missing table, too few picks) or a server that never answers must not keep
// the player here. A claim waiting keeps the page until its answer or time-out.
void UIRewardPickerPage::Signal_OnBackRelease() {
  // The wait has to end first, by an answer or by the time-out in Update.
  if (WaitingForAnswer()) return;
  if (hooks().goToPage) hooks().goToPage("MainPage");
}

// Binds the handlers that are called by name; the table is built once and shared by all pages.
// Showing and hiding are not listed because they arrive through the subscriptions made in Awake.
const engine::MessageTable& UIRewardPickerPage::Messages() const {
  static const engine::MessageTable table(
      {engine::Message("Signal_OnConfirmReleased", &UIRewardPickerPage::Signal_OnConfirmReleased),
       engine::Message("Signal_OnBackRelease", &UIRewardPickerPage::Signal_OnBackRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UIRewardPickerPage, engine::Component);
