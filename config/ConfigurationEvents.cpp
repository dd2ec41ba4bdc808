// Special events: their descriptions with stages, cup types, notices, VIP
// passes and loop prizes.

#include <algorithm>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"

using config_sheets::RowError;

namespace {

// Works on whichever description type has these fields; ParseSpecialEvents calls it for timed and
// for custom events. Three of the numbers are clamped, so a negative cell counts as 0: -5 in
// beforeEndMaxPrevSecs is stored as 0. beforeEndNotifHours is stored as read, with 13 when the row
// has none.
template <class Description>
void ReadNotifications(const ConfigurationManager& m, const ConfigRow& row, Description& event) {
  event.endPushTextId = m.ExtractNullableString("endPushTextId", row);
  event.afterEndPushTextId = m.ExtractNullableString("afterEndPushTextId", row);
  event.hasStartPushNotif = m.ExtractBoolFromDictionary("hasStartPushNotif", row, false);
  event.hasEndPushNotif = m.ExtractBoolFromDictionary("hasEndPushNotif", row, false);
  event.hasAfterEndPushNotif = m.ExtractBoolFromDictionary("hasAfterEndPushNotif", row, false);
  event.beforeEndNotifHours = m.ExtractIntFromDictionary("beforeEndNotifHours", row, 13);
  event.beforeEndMaxPrevSecs = std::max(0, m.ExtractIntFromDictionary("beforeEndMaxPrevSecs", row, 0));
  event.afterEndNotifHours = std::max(0, m.ExtractIntFromDictionary("afterEndNotifHours", row, 0));
  event.afterEndDelaySecs = std::max(0, m.ExtractIntFromDictionary("afterEndDelaySecs", row, 0));
}

// Fills the fields of the base type that timed and custom events share. The row key is not always
// the field's name: minEntryLevel comes from clientMinLevel, and the two waiting times from
// minRand and maxRand. A row without an id gets 0, which then is also its key in the map of
// events.
void ReadCommon(const ConfigurationManager& m, const ConfigRow& row, SpecialEventDescription& event) {
  event.id = m.ExtractIntFromDictionary("id", row, 0);
  event.nameId = m.ExtractNullableString("nameId", row);
  event.otherNameId = m.ExtractNullableString("otherNameId", row);
  event.assetBundlePackageName = m.ExtractNullableString("assetBundlePackageName", row);
  event.cupTypeName = m.ExtractNullableString("cupTypeName", row);
  event.myCupItemId = m.ExtractIntFromDictionary("myCupItemId", row, 0);
  event.numberOfLifes = m.ExtractIntFromDictionary("numberOfLifes", row, 0);
  event.ticketProductId = m.ExtractNullableString("ticketProductId", row);
  event.minEntryLevel = m.ExtractIntFromDictionary("clientMinLevel", row, 0);
  event.customEventTag = m.ExtractNullableString("customEventTag", row);
  event.customEventTagFallback = m.ExtractNullableString("customEventTagFallback", row);
  event.extraDataPackageName = m.ExtractNullableString("extraDataPackageName", row);
  event.customEventTitle = m.ExtractNullableString("customEventTitle", row);
  event.scoreboardId = m.ExtractNullableString("scoreboardID", row);
  event.isEndless = m.ExtractBoolFromDictionary("isEndless", row, false);
  event.hasFixedLength = m.ExtractBoolFromDictionary("hasFixedLength", row, true);
  event.waitingResultsMinRandomTime = m.ExtractIntFromDictionary("minRand", row, 60);
  event.waitingResultsMaxRandomTime = m.ExtractIntFromDictionary("maxRand", row, 600);
  event.enterPopupDescription = m.ExtractNullableString("enterPopupDescription", row);
  event.customEnterLabel = m.ExtractNullableString("customEnterLabel", row);
  event.vipId = m.ExtractStringFromDictionary("vipId", row, "");
}

}  // namespace

// Builds events and cup types in local maps and replaces eventsData and cupTypesData only after
// the rows of all four sheets have been read. The order of the passes matters: timed events first,
// then custom ones, then the stages, which attach to whichever event holds their chapterId by
// then.
void ConfigurationManager::ParseSpecialEvents() {
  const ConfigList* timed = GetSheetData("cupEventsList");
  const ConfigList* stages = GetSheetData("cupEventsStagesList");
  const ConfigList* cupTypes = GetSheetData("cupEventsCupTypes");
  const ConfigList* custom = GetSheetData("cupEventsListSpecial");
  // With one of the four sheets missing nothing is changed and the hook is not called, so the
  // earlier events stay in use. A sheet that is present but empty is enough to go on.
  if (timed == nullptr || stages == nullptr || cupTypes == nullptr || custom == nullptr) return;
  const int32_t clientVersion = ClientVersionId();
  std::map<int32_t, std::shared_ptr<SpecialEventDescription>> events;
  config_sheets::ForEachRowStrict("cupEventsList", *timed, [&](const ConfigRow& row) {
    // A row for a newer client is left out: at client version 2, a clientMinVersion of 3 is
    // skipped and one of 2 is kept. A row without the key counts as 0.
    if (ExtractIntFromDictionary("clientMinVersion", row, 0) > clientVersion) return;
    auto event = std::make_shared<TimedSpecialEventDescription>();
    ReadCommon(*this, row, *event);
    ReadNotifications(*this, row, *event);
    event->startPushTextId = ExtractNullableString("startPushTextId", row);
    event->startNotifCustomDate = ExtractGenericDateTimeFromDictionary("startNotifCustomDate", row);
    event->startNotifTime = ExtractStringFromDictionary("startNotifTime", row, "");
    event->startDate = ExtractGenericDateTimeFromDictionary("startDate", row);
    // The same cell is read twice. startDate stays empty when no date was given, while
    // referenceDate then takes the latest possible date, so it can be compared without a check.
    event->referenceDate = ExtractGenericDateTimeFromDictionary("startDate", row, platform::DateTime::MaxValue());
    event->hoursBeforeBotCanDisplayCup = ExtractIntFromDictionary("hoursBeforeBotCanDisplayCup", row, 12);
    event->startNotifMaxDelaySec = ExtractIntFromDictionary("maxDelaySec", row, 1800);
    events[event->id] = event;
  });
  config_sheets::ForEachRowStrict("cupEventsListSpecial", *custom, [&](const ConfigRow& row) {
    if (ExtractIntFromDictionary("clientMinVersion", row, 0) > clientVersion) return;
    auto event = std::make_shared<CustomSpecialEventDescription>();
    ReadCommon(*this, row, *event);
    ReadNotifications(*this, row, *event);
    // An assignment, not an insertion: a custom event takes the place of a timed one with the same
    // id, and nothing of the timed description is carried over.
    events[event->id] = event;
  });
  config_sheets::ForEachRowStrict("cupEventsStagesList", *stages, [&](const ConfigRow& row) {
    auto event = events.find(ExtractIntFromDictionary("chapterId", row, 0));
    // Stages whose event is unknown, or was left out because of its version, are dropped here
    // without a message.
    if (event == events.end()) return;
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = ExtractIntFromDictionary("id", row, 0);
    stage->stagePosition = ExtractIntFromDictionary("position", row, 0);
    // The text is capitalized before it is matched, so "gold" gives Gold. A name that matches no
    // cup, such as "platinum" in the tests, gives None and the stage is still kept.
    stage->cup = ExtractEnumFromDictionary("cup", row, SpecialEventCup::None, StringFormatExtraction::ForceCapitalize);
    stage->prizeId = ExtractNullableString("prizeID", row);
    stage->rewardId = ExtractStringFromDictionary("rewardId", row, "");
    stage->vipRewardId = ExtractStringFromDictionary("vipRewardId", row, "");
    auto& eventStages = event->second->stages;
    // The key is the number of stages the event already has, so it runs 0, 1, 2 in sheet order and
    // takes no notice of stagePosition. Stages with positions 2, 1 and 3 get the keys 0, 1 and 2;
    // rows of other events in between leave no gap.
    eventStages[static_cast<int32_t>(eventStages.size())] = std::move(stage);
  });
  std::map<std::string, std::shared_ptr<CupTypeDescription>> types;
  config_sheets::ForEachRowStrict("cupEventsCupTypes", *cupTypes, [&](const ConfigRow& row) {
    std::optional<std::string> name = ExtractNullableString("cupTypeName", row);
    if (!name) return;
    // operator[] puts an empty pointer under a new name, so the null check below tells the first
    // row of a type from later ones. Only that first row sets the package, while each row adds a
    // variant, repeats included.
    auto& type = types[*name];
    if (type == nullptr) {
      type = std::make_shared<CupTypeDescription>();
      type->name = *name;
      type->assetBundlePackageName = ExtractNullableString("assetBundlePackageName", row);
    }
    type->variants.emplace_back(ExtractNullableString("cupVariantName", row));
  });
  // An exception thrown while the rows are read leaves both members as they were, because nothing
  // is published before this point. The hook must come after the moves: it is given the members,
  // and the locals no longer hold the data.
  eventsData = std::move(events);
  cupTypesData = std::move(types);
  if (hooks().specialEventsParsed) hooks().specialEventsParsed(eventsData, cupTypesData);
}

// Returns nullopt when the main notices sheet is missing, even if the extra one is there, and an
// empty list when the sheet has nothing for the event. Both sheets go through the same lambda, so
// the extra notices follow the main ones. Nothing is cached; each call scans the rows again.
std::optional<std::vector<EventNoticeData>> ConfigurationManager::GetSpecialEventsNotices(int32_t eventId) const {
  const ConfigList* notices = GetSheetData("cupEventsNotices");
  if (notices == nullptr) return std::nullopt;
  std::vector<EventNoticeData> found;
  const auto read = [&](const ConfigRow& row) {
    if (ExtractIntFromDictionary("eventId", row, 0) != eventId) return;
    std::optional<std::string> anchorName = ExtractNullableString("timeAnchor", row);
    if (!anchorName) return;
    // Only a member's name names an anchor; a number does not.
    std::optional<int64_t> anchor;
    // Names are compared exactly, case included: "AfterStart" matches and "afterstart" does not.
    // Without a match, or if the enum is not registered, the row is skipped.
    if (const auto* info = engine::TypeRegistry::Instance().FindEnum<EventNoticeTimeAnchor>())
      for (const auto& entry : info->entries)
        if (entry.first == *anchorName) anchor = entry.second;
    if (!anchor) return;
    EventNoticeData notice;
    notice.eventId = eventId;
    notice.timeAnchor = static_cast<EventNoticeTimeAnchor>(*anchor);
    notice.id = ExtractIntFromDictionary("id", row, 0);
    notice.descriptionId = ExtractNullableString("descriptionId", row);
    notice.titleId = ExtractNullableString("titleId", row);
    notice.timeQuantity = ExtractFloatFromDictionary("timeQuantity", row, 0.0f);
    notice.minLevel = ExtractIntFromDictionary("fromLevel", row, 0);
    // A missing toLevel leaves the level range open at the top.
    notice.maxLevel = ExtractIntFromDictionary("toLevel", row, std::numeric_limits<int32_t>::max());
    // An empty text still names one (empty) page.
    const std::string pages = ExtractStringFromDictionary("visibileInPages", row, "");
    size_t start = 0;
    // For "lobby,shop" the comma is found at 5, which gives "lobby" and moves start to 6; no
    // further comma is found, and the push after the loop adds "shop". The parts are not trimmed,
    // so a space after a comma stays in the page's name.
    for (size_t comma; (comma = pages.find(',', start)) != std::string::npos; start = comma + 1)
      notice.pages.push_back(pages.substr(start, comma - start));
    notice.pages.push_back(pages.substr(start));
    found.push_back(std::move(notice));
  };
  config_sheets::ForEachRow("cupEventsNotices", *notices, read);
  if (const ConfigList* extra = GetSheetData("cupEventsNoticesExtra")) config_sheets::ForEachRow("cupEventsNoticesExtra", *extra, read);
  return found;
}

// Reads the sheet anew on each call and returns a map the caller owns; a missing sheet gives an
// empty one.
std::map<std::string, VipPassData> ConfigurationManager::GetVipPassData() const {
  std::map<std::string, VipPassData> passes;
  const ConfigList* rows = GetSheetData("vipPassList");
  if (rows == nullptr) return passes;
  config_sheets::ForEachRow("vipPassList", *rows, [&](const ConfigRow& row) {
    VipPassData pass;
    pass.vipId = ExtractStringFromDictionary("vipId", row, "");
    pass.purchase_id = ExtractStringFromDictionary("purchase_id", row, "");
    pass.vipProduct = ExtractIntFromDictionary("vipProduct", row, 0);
    pass.vipConsumableProduct = ExtractIntFromDictionary("vipConsumableProduct", row, 0);
    pass.descriptionId = ExtractStringFromDictionary("descriptionId", row, "");
    pass.group = ExtractStringFromDictionary("groupId", row, "");
    // The first pass of an id counts; a repeat is a fault of the configuration.
    if (!passes.emplace(pass.vipId, pass).second) throw RowError("vipId", "pass '" + pass.vipId + "' is already defined");
  });
  return passes;
}

// Destroys the cached lists, so references returned by GetAllPossibleSpecialEventLoopPrizes must
// not be used after this call. The generation changes with every drop, which lets a remembered
// value show that the cache has been dropped since.
void ConfigurationManager::DropLoopPrizes() {
  specialEventLoopPrizeConfigurations.reset();
  ++loopPrizesGeneration;
}

// Reads the prizes of a reward on the first request and answers later ones from the cache. The
// returned reference points into that cache and holds until DropLoopPrizes; asking for other
// rewards in between does not move the list, which the tests check by its address.
const std::vector<SpecialEventLoopPrizeConfigurationInformations>& ConfigurationManager::GetAllPossibleSpecialEventLoopPrizes(
    const std::string& rewardId) {
  if (!specialEventLoopPrizeConfigurations) specialEventLoopPrizeConfigurations.emplace();
  auto cached = specialEventLoopPrizeConfigurations->find(rewardId);
  if (cached != specialEventLoopPrizeConfigurations->end()) return cached->second;
  // The entry is made before the sheet is read, so a reward without rows is remembered as an empty
  // list and not searched for again until the cache is dropped.
  auto& prizes = (*specialEventLoopPrizeConfigurations)[rewardId];
  const ConfigList* rows = GetSheetData("cupEventsStagePrizes");
  if (rows == nullptr) return prizes;
  config_sheets::ForEachRow("cupEventsStagePrizes", *rows, [&](const ConfigRow& row) {
    // Only the reward id filters. The level and attempt ranges are copied into the prize as they
    // are, so choosing the one that applies is left to the caller.
    if (ExtractStringFromDictionary("rewardId", row, "") != rewardId) return;
    SpecialEventLoopPrizeConfigurationInformations prize;
    prize.rewardId = rewardId;
    prize.fromLevel = ExtractIntFromDictionary("fromLevel", row, 0);
    prize.toLevel = ExtractIntFromDictionary("toLevel", row, 0);
    prize.fromAttempt = ExtractIntFromDictionary("fromAttempt", row, 0);
    prize.toAttempt = ExtractIntFromDictionary("toAttempt", row, 0);
    prize.coins = ExtractIntFromDictionary("coins", row, 0);
    prize.cash = ExtractIntFromDictionary("cash", row, 0);
    prize.commonCards = ExtractIntFromDictionary("commonCards", row, 0);
    prize.premiumCards = ExtractIntFromDictionary("premiumCards", row, 0);
    prize.vipCards = ExtractIntFromDictionary("vipCards", row, 0);
    prize.randomCards = ExtractIntFromDictionary("randomCards", row, 0);
    prize.extraItemId = ExtractIntFromDictionary("extraItemId", row, 0);
    prize.extraItemQuantity = ExtractIntFromDictionary("extraItemQuantity", row, 0);
    prize.prizeId = ExtractStringFromDictionary("prizeId", row, "");
    prize.infoPopupTextId = ExtractStringFromDictionary("infoPopupTextId", row, "");
    prizes.push_back(std::move(prize));
  });
  return prizes;
}
