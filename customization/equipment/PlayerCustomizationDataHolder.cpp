/*
 * Keeps, by slot number, what the player and the current opponent wear and the writing on their
 * shirts, and which slots each has selected. The player's data comes in from the preferences, the
 * server's session or ResetToDefault, and goes out through SendPlayerDataToServer, which saves it
 * on the device and passes it to the connection. The opponent's data comes in through
 * ReadOpponentDataFromServer. Each record holds its content both as text and as a list, and its
 * SetData methods renew the two together. The per-slot setters change only records that exist, so
 * a read or a reset has to come first. Events are raised after the stores are filled, so listeners
 * can read them at once.
 */
#include "customization/equipment/PlayerCustomizationDataHolder.h"

#include <algorithm>
#include <charconv>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "config/records/CatalogueText.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/player.pb.h"
#include "protocol/session_state.pb.h"

namespace {

using Holder = PlayerCustomizationDataHolder;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

using catalogue_text::Trim;

// The whole text has to be one number: "12a", an empty text and a value too large for 32 bits all
// give nullopt. from_chars does not skip leading spaces, which is why callers trim first.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

using catalogue_text::Split;

// A linear search that gives null both for a store not yet read and for an unknown slot. The
// pointer goes into the map itself, so it must not be kept across a refill.
template <class T>
T* Find(std::optional<Holder::SlotMap<T>>& map, int32_t slot) {
  if (!map) return nullptr;
  for (auto& [s, record] : *map)
    if (s == slot) return &record;
  return nullptr;
}

template <class T>
const T* Find(const std::optional<Holder::SlotMap<T>>& map, int32_t slot) {
  if (!map) return nullptr;
  for (const auto& [s, record] : *map)
    if (s == slot) return &record;
  return nullptr;
}

// Sets the text on the slot's record, or adds a record made from both.
template <class T>
void AddOrSet(Holder::SlotMap<T>& map, int32_t slot, const std::string& text) {
  // When a slot comes twice, the later text wins and the record keeps its first place in the
  // order.
  for (auto& [s, record] : map) {
    if (s == slot) {
      record.SetData(text);
      return;
    }
  }
  // A slot below 1 is still added under that number, but the record's constructor returns early
  // and leaves the text out.
  map.emplace_back(slot, T(slot, text));
}

// Turning off comes first, so a slot named in both lists ends up on, moved to the end. From
// {1,2,3}, turning off {2} and on {3,4} gives {1,3,4}: a slot that is already on is not added
// again.
void ChangeSlots(std::optional<std::vector<int32_t>>& slots, const std::vector<int32_t>& turnOff,
                 const std::vector<int32_t>& turnOn) {
  if (!slots) slots.emplace();
  for (int32_t off : turnOff) {
    auto it = std::find(slots->begin(), slots->end(), off);
    if (it != slots->end()) slots->erase(it);
  }
  for (int32_t on : turnOn)
    if (std::find(slots->begin(), slots->end(), on) == slots->end()) slots->push_back(on);
}

// Takes the list by reference because merely asking turns an unset list into an empty one. For the
// player's slots, SendPlayerDataToServer then passes an empty text to the preferences instead of
// nullopt.
bool IsActive(std::optional<std::vector<int32_t>>& slots, int32_t slot) {
  if (!slots) slots.emplace();
  return std::find(slots->begin(), slots->end(), slot) != slots->end();
}

// Gives the highest selected slot number, whatever the order: with 1, 2 and 4 selected, the
// candidates {2,4,5} give 4. It gives -1 when none is selected.
int32_t BestFit(std::optional<std::vector<int32_t>>& selected, const std::vector<int32_t>& slots) {
  int32_t best = -1;
  for (int32_t slot : slots)
    if (slot > best && IsActive(selected, slot)) best = slot;
  return best;
}

// Cuts at a character boundary, never inside a multi-byte character.
std::string CapLength(const std::string& text, int32_t maxBytes) {
  // A negative limit means no limit.
  if (maxBytes < 0 || text.size() <= static_cast<size_t>(maxBytes)) return text;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until the first
  // dropped byte starts one. For "aé", the bytes 61 C3 A9, a limit of 2 meets A9, moves back to C3
  // and leaves "a".
  size_t end = static_cast<size_t>(maxBytes);
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  engine::Debug::LogWarning("[PlayerCustomizationDataHolder] an opponent's shirt text of " +
                            std::to_string(text.size()) + " bytes was cut");
  return text.substr(0, end);
}

std::string JoinInts(const std::vector<int32_t>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(ids[i]);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- records

Holder::CustomizationDataFormats::CustomizationDataFormats(int32_t slot) {
  // Slots count from 1. For a smaller number the fields stay at their defaults.
  if (slot < 1) return;
  slotId = slot;
  // Text and list are set but empty, so the getters return an empty value for this slot and not
  // nullopt.
  csv = std::string();
  list = std::vector<int32_t>();
}

Holder::CustomizationDataFormats::CustomizationDataFormats(int32_t slot, const std::string& text) {
  if (slot < 1) return;
  slotId = slot;
  SetData(text);
}

Holder::CustomizationDataFormats::CustomizationDataFormats(int32_t slot, const std::vector<int32_t>& ids) {
  if (slot < 1) return;
  slotId = slot;
  SetData(ids);
}

// The text is kept exactly as given, while the list holds only the parts that are numbers. For
// "1,x,105" the text keeps the x and the list is {1,105}.
void Holder::CustomizationDataFormats::SetData(const std::string& text) {
  csv = text;
  list = ConvertCsv(text);
}

void Holder::CustomizationDataFormats::SetData(const std::vector<int32_t>& ids) {
  list = ids;
  csv = ConvertList(ids);
}

// A position past the end appends and does not pad: {3,100} with position 5 and item 502 becomes
// {3,100,502}. A negative position changes no item, but the text is still rewritten from the list.
void Holder::CustomizationDataFormats::SetData(int32_t pos, int32_t data) {
  if (!list) list.emplace();
  if (pos >= 0) {
    if (static_cast<size_t>(pos) < list->size())
      (*list)[static_cast<size_t>(pos)] = data;
    else
      list->push_back(data);
  }
  csv = ConvertList(*list);
}

// The text is written anew from the parsed pairs, so parts that do not parse vanish from it too,
// unlike in SetData.
void Holder::CustomizationDataFormats::SetFallback(const std::string& fallbackText) {
  fallbackList = ConvertTupleCsv(fallbackText);
  fallbackCsv = ConvertTupleList(*fallbackList);
}

void Holder::CustomizationDataFormats::SetFallback(const std::vector<Fallback>& fallbacks) {
  fallbackList = fallbacks;
  fallbackCsv = ConvertTupleList(fallbacks);
}

std::string Holder::CustomizationDataFormats::ConvertList(const std::vector<int32_t>& ids) { return JoinInts(ids); }

// Keeps unset apart from empty: nullopt stays nullopt, while an empty text gives an empty list.
// Parts that are not numbers are dropped, so later items move up: "1,,x,105" gives {1,105}.
std::optional<std::vector<int32_t>> Holder::CustomizationDataFormats::ConvertCsv(
    const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<int32_t> ids;
  for (const std::string& part : Split(*text, ','))
    if (auto id = ParseInt(Trim(part))) ids.push_back(*id);
  return ids;
}

// Writes each pair as item type, '>' and item: (4,600) and (7,902) become "4>600,7>902".
std::string Holder::CustomizationDataFormats::ConvertTupleList(const std::vector<Fallback>& pairs) {
  std::string out;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(pairs[i].first) + ">" + std::to_string(pairs[i].second);
  }
  return out;
}

std::vector<Holder::Fallback> Holder::CustomizationDataFormats::ConvertTupleCsv(const std::string& text) {
  std::vector<Fallback> pairs;
  for (const std::string& part : Split(text, ',')) {
    const std::vector<std::string> pieces = Split(part, '>');
    // A part without '>' is dropped. Pieces after the second are ignored, so "4>600>1" reads as
    // (4,600).
    if (pieces.size() < 2) continue;
    auto type = ParseInt(Trim(pieces[0]));
    auto item = ParseInt(Trim(pieces[1]));
    if (type && item) pairs.emplace_back(*type, *item);
  }
  return pairs;
}

std::string Holder::CustomizationDataFormats::ToString() const {
  return std::to_string(slotId) + ": " + csv.value_or("") + "; fb: " + fallbackCsv.value_or("");
}

Holder::WritingDataFormats::WritingDataFormats(int32_t slot) {
  if (slot >= 1) slotId = slot;
}

Holder::WritingDataFormats::WritingDataFormats(int32_t slot, const std::string& text) {
  if (slot < 1) return;
  slotId = slot;
  SetData(text);
}

Holder::WritingDataFormats::WritingDataFormats(int32_t slot, const std::vector<std::string>& entries) {
  if (slot < 1) return;
  slotId = slot;
  SetData(entries);
}

void Holder::WritingDataFormats::SetData(const std::string& text) {
  csv = text;
  list = ConvertCsv(text);
}

void Holder::WritingDataFormats::SetData(const std::vector<std::string>& entries) {
  list = entries;
  csv = ConvertList(entries);
}

// Follows the same rule as the item records: a position past the end appends one entry, and a
// negative one only rewrites the text.
void Holder::WritingDataFormats::SetData(int32_t pos, const std::string& data) {
  if (pos >= 0) {
    if (static_cast<size_t>(pos) < list.size())
      list[static_cast<size_t>(pos)] = data;
    else
      list.push_back(data);
  }
  csv = ConvertList(list);
}

// Commas inside an entry are not escaped, so an entry that holds one comes back from ConvertCsv as
// two.
std::string Holder::WritingDataFormats::ConvertList(const std::vector<std::string>& entries) {
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ',';
    out += entries[i];
  }
  return out;
}

std::vector<std::string> Holder::WritingDataFormats::ConvertCsv(const std::string& text) {
  std::vector<std::string> entries;
  // Entries are told apart by position, so unlike the item lists no part is dropped for its
  // content. "Player1, 10" gives "Player1" and "10".
  for (const std::string& part : Split(text, ',')) entries.push_back(Trim(part));
  return entries;
}

// ---------------------------------------------------------------- text forms

std::string Holder::WriteSlotText(const std::vector<std::pair<int32_t, std::string>>& pairs) {
  // The pairs (1, 31,4) and (2, 3,100) become 1::"31,4";2::"3,100"; in one line. Nothing is
  // escaped, so a text must not contain a quote followed by a semicolon, where ReadSlotText would
  // end it early.
  std::string out;
  for (const auto& [slot, text] : pairs) out += std::to_string(slot) + "::\"" + text + "\";";
  return out;
}

// Entries `<slot>::"<text>";`, the text ending at the first `";` on its line;
// anything between entries is skipped. A scan rather than a regular
// expression: the library's matcher recursed once a character, and a long
// stored text overflowed the stack at start.
std::vector<std::pair<int32_t, std::string>> Holder::ReadSlotText(const std::string& text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::pair<int32_t, std::string>> pairs;
  size_t at = 0;
  while (at < text.size()) {
    // Only digits can start an entry. A minus sign is skipped like any other character between
    // entries.
    if (!isDigit(text[at])) {
      ++at;
      continue;
    }
    size_t digitsEnd = at;
    while (digitsEnd < text.size() && isDigit(text[digitsEnd])) ++digitsEnd;
    // digitsEnd is at most the text's size, so compare does not throw. Near the end it compares
    // the shorter remainder, which simply does not match.
    if (text.compare(digitsEnd, 3, "::\"") != 0) {
      at = digitsEnd;
      continue;
    }
    const size_t start = digitsEnd + 3;
    const size_t close = text.find("\";", start);
    const size_t newline = text.find('\n', start);
    // Without a newline, find gives npos, the largest value, which is never below close, so only a
    // real line break before the closing mark rejects the entry.
    if (close == std::string::npos || newline < close) {
      // Goes on right after the digits and not after the line, so an entry further along can still
      // be found.
      at = digitsEnd;
      continue;
    }
    // A slot number too large for 32 bits drops its entry, but the scan still moves past the
    // entry's text.
    if (auto slot = ParseInt(text.substr(at, digitsEnd - at))) pairs.emplace_back(*slot, text.substr(start, close - start));
    // Jumps over the quote and the semicolon, so digits inside a text are not taken for the next
    // slot number.
    at = close + 2;
  }
  return pairs;
}

std::vector<int32_t> Holder::ParseSlotList(const std::string& text) {
  return CustomizationDataFormats::ConvertCsv(text).value_or(std::vector<int32_t>{});
}

// The player's writings pass through here before they are stored from outside. Without quotes they
// cannot hold the mark that ends an entry in WriteSlotText's form.
std::string Holder::StripQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

std::string Holder::DefaultBallSlotText() {
  return std::to_string(kDefaultBall) + "," + std::to_string(kDefaultTrail);
}

// Each user of a hook tests it first. After a reset no item counts as required, looks become the
// word "empty", and UpdateEmoteSlotItems leaves its slot alone.
void Holder::Hooks::Reset() {
  requiredSpecialItems = {};
  itemTypeId = {};
  randomLookForSlot = {};
  equippedEmotesCsv = {};
}

// ---------------------------------------------------------------- preferences

void Holder::ReadPlayerDataFromPrefs(bool useDefaultsIfNoData) {
  // Starts from a new, empty map, so records from an earlier read do not mix with this one.
  allDataBySlot.emplace();
  activeSlots = ParseSlotList(Prefs::GetString(PLAYER_PREF_ACTIVE_SLOTS, ""));
  const std::string equipment = Prefs::GetString(PLAYER_PREF_EQUIPMENT_KEY, "");
  if (!equipment.empty()) {
    for (const auto& [slot, text] : ReadSlotText(equipment)) AddOrSet(*allDataBySlot, slot, text);
  } else if (useDefaultsIfNoData) {
    // Used only when no equipment text is saved at all. A saved text without a single readable
    // entry leaves the store empty.
    const std::vector<std::pair<int32_t, std::string>> defaults = {
        {1, DefaultBallSlotText()},
        {2, "1,105,600,800,902,1102"},
        {3, "3,100,502,807,903,1105,1400,2000"},
        {4, "8,235,600,800,1102,902"},
        {5, "7,237,502,807,1105,903,1400"},
    };
    for (const auto& [slot, text] : defaults) AddOrSet(*allDataBySlot, slot, text);
    // Replaces the selection read above: of the five default slots, the ball's slot 1 and slots 2
    // and 3 start selected.
    activeSlots = std::vector<int32_t>{1, 2, 3};
  }
  // Has to follow the equipment, because fallbacks attach only to records that already exist.
  ReadFallBackItems();
  allWritingBySlot.emplace();
  for (const auto& [slot, text] : ReadSlotText(Prefs::GetString(PLAYER_PREF_WRITING_KEY, "")))
    AddOrSet(*allWritingBySlot, slot, StripQuotes(text));
  OnNewPlayerDataRedFromPP.Invoke(this);
}

void Holder::ReadFallBackItems() {
  for (const auto& [slot, text] : ReadSlotText(Prefs::GetString(PLAYER_PREF_FALLBACK_KEY, ""))) {
    // A fallback for a slot without a record is passed over and adds no slot.
    if (CustomizationDataFormats* record = Find(allDataBySlot, slot)) record->SetFallback(text);
  }
}

// Works once for each subscription: it takes itself off and clears the token, so
// ReadFallbacksWhenReady can subscribe again after a later reset or server read.
void Holder::OnUserDataLoaded() {
  if (userDataLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userDataLoadedToken_);
  userDataLoadedToken_ = 0;
  ReadFallBackItems();
}

namespace {

// The fallbacks live on the device only: read them now or once the user store is in.
void ReadFallbacksWhenReady(Holder& holder, engine::EventToken& token) {
  if (Prefs::IsUserDataInitialized()) {
    holder.ReadFallBackItems();
    return;
  }
  // A token other than zero means a read is already waiting. That one reads into whatever records
  // the store holds when it runs, so a second is not needed.
  if (token != 0) return;
  // The lambda refers to the holder itself, so Holder::OnDestroy has to remove it if the user data
  // has not arrived by then.
  token = Prefs::OnUserDataLoaded().Subscribe([&holder] { holder.OnUserDataLoaded(); });
}

}  // namespace

void Holder::ResetToDefault() {
  SlotMap<CustomizationDataFormats> items;
  SlotMap<WritingDataFormats> writings;
  items.emplace_back(1, CustomizationDataFormats(1, DefaultBallSlotText()));
  writings.emplace_back(1, WritingDataFormats(1, std::string("none")));
  for (int32_t slot = 2; slot <= 5; ++slot) {
    // The word "empty" is not a number, so without a hook the slot's list is empty while its text
    // stays "empty" and is saved and sent like that.
    const std::string look = Hooks::randomLookForSlot ? Hooks::randomLookForSlot(slot) : std::string("empty");
    items.emplace_back(slot, CustomizationDataFormats(slot, look));
    // Even slots 2 and 4 get the first writing, odd slots 3 and 5 the second.
    writings.emplace_back(slot, WritingDataFormats(slot, std::string(slot % 2 == 0 ? "Player1, 10" : "Player2, 1")));
  }
  // Stored before the fallbacks are read, since those attach to the records in this map. The
  // selected slots are left as they were.
  allDataBySlot = std::move(items);
  ReadFallbacksWhenReady(*this, userDataLoadedToken_);
  allWritingBySlot = std::move(writings);
  // Raises the same event as a server read, so listeners take up the new looks in the same way.
  OnNewPlayerDataReceivedFromServer.Invoke(this);
  SendPlayerDataToServer();
}

// ---------------------------------------------------------------- server

void Holder::ReadPlayerDataFromServer(const protocol::session_state& data) {
  allDataBySlot.emplace();
  // On the first login each slot's text from the server is replaced, filled or not. On later
  // logins only empty ones are.
  const bool firstLoginEver = data.has_is_first_login_ever() && data.is_first_login_ever();
  std::vector<std::pair<int32_t, std::string>> entries;
  for (const auto& info : data.equipped_items()) {
    std::string text = info.equipped_items();
    // An empty ball slot would get a character's look and leave the shot without a ball.
    if (info.slot_id() == 1 && (firstLoginEver || text.empty())) {
      text = DefaultBallSlotText();
    } else if (firstLoginEver || text.empty()) {
      text = Hooks::randomLookForSlot ? Hooks::randomLookForSlot(info.slot_id()) : std::string("empty");
    }
    entries.emplace_back(info.slot_id(), std::move(text));
  }
  // A missing field gives an empty selection and not an unset one.
  activeSlots = data.has_equipment_selected_slots() ? ParseSlotList(data.equipment_selected_slots())
                                                     : std::vector<int32_t>{};
  for (const auto& [slot, text] : entries) AddOrSet(*allDataBySlot, slot, text);
  ReadFallbacksWhenReady(*this, userDataLoadedToken_);
  allWritingBySlot.emplace();
  for (const auto& info : data.back_writing())
    AddOrSet(*allWritingBySlot, info.slot_id(), StripQuotes(info.equipped_items()));
  OnNewPlayerDataReceivedFromServer.Invoke(this);
  // The looks made above are known only here, so they are sent back. On a later login, a look
  // given to an empty slot stays in memory until the next send.
  if (firstLoginEver) SendPlayerDataToServer();
}

void Holder::SendPlayerDataToServer() {
  // Without this check, a call made before any read would overwrite the saved equipment with an
  // empty text.
  if (!allDataBySlot) {
    engine::Debug::LogWarning("[PlayerCustomizationDataHolder] nothing to send before the player's data is read");
    return;
  }
  const std::optional<std::string> selected =
      activeSlots ? std::optional<std::string>(JoinInts(*activeSlots)) : std::nullopt;
  std::vector<std::pair<int32_t, std::string>> equipment, fallbacks, writings;
  std::vector<protocol::equipment_update> updates;
  // One pass builds both the saved texts and the server's updates, so the device and the server
  // get the same items for each slot.
  for (const auto& [slot, record] : *allDataBySlot) {
    const std::string items = record.csv.value_or("");
    equipment.emplace_back(slot, items);
    protocol::equipment_update& update = updates.emplace_back();
    update.set_equipped_items_slot(slot);
    update.set_equipped_items_data(items);
    // Fallbacks go only into the preferences. The server's update does not carry them.
    if (record.fallbackCsv && !record.fallbackCsv->empty()) fallbacks.emplace_back(slot, *record.fallbackCsv);
    // Writings are taken by the slots that have items, so a writing whose slot has no item record
    // is neither saved nor sent.
    if (const WritingDataFormats* writing = Find(allWritingBySlot, slot)) {
      writings.emplace_back(slot, writing->csv);
      update.set_equipped_backwriting_data(writing->csv);
    }
  }
  // Saved before the connection is looked up, so the data stays on the device even when there is
  // no connection.
  Prefs::SaveString(PLAYER_PREF_ACTIVE_SLOTS, selected);
  Prefs::SaveString(PLAYER_PREF_EQUIPMENT_KEY, WriteSlotText(equipment));
  Prefs::SaveString(PLAYER_PREF_FALLBACK_KEY, WriteSlotText(fallbacks));
  Prefs::SaveString(PLAYER_PREF_WRITING_KEY, WriteSlotText(writings));
  Prefs::SaveUserData();
  if (ServerConnection* connection = ServerConnection::Instance())
    connection->SendAllSlotsData(selected.value_or(""), updates);
}

bool Holder::FillInPlayerCustomization(protocol::player_customization& pc) const {
  if (!allDataBySlot) return false;
  // Emptied first, so a message that is used again does not carry each slot twice.
  pc.clear_equipped_items();
  const std::vector<int32_t> required =
      Hooks::requiredSpecialItems ? Hooks::requiredSpecialItems() : std::vector<int32_t>{};
  for (const auto& [slot, record] : *allDataBySlot) {
    protocol::customization_info* info = pc.add_equipped_items();
    info->set_slot_id(slot);
    // With nothing required, the stored text goes out word for word. Otherwise it is rebuilt from
    // the list, without the parts that are not numbers.
    if (required.empty()) {
      info->set_equipped_items(record.csv.value_or(""));
      continue;
    }
    // The server learns what is worn outside the event: required items go back to their fallbacks.
    std::vector<int32_t> sent;
    // Suppose the list is {3,1400}, item 1400 is required and of type 7, and the fallbacks hold
    // (7,1105): "3,1105" is sent. The first pair of the type counts. Without a known type or a
    // matching pair the item goes out unchanged, and the stored record is not altered in any case.
    for (int32_t item : record.list.value_or(std::vector<int32_t>{})) {
      int32_t out = item;
      if (std::find(required.begin(), required.end(), item) != required.end() && record.fallbackList) {
        const std::optional<int32_t> type = Hooks::itemTypeId ? Hooks::itemTypeId(item) : std::nullopt;
        if (type) {
          for (const Fallback& pair : *record.fallbackList) {
            if (pair.first == *type) {
              out = pair.second;
              break;
            }
          }
        }
      }
      sent.push_back(out);
    }
    info->set_equipped_items(JoinInts(sent));
  }
  return true;
}

bool Holder::FillInPlayerBackwriting(protocol::player_customization& pc) const {
  if (!allWritingBySlot) return false;
  // The writings use the same field as the items do in FillInPlayerCustomization, and each method
  // clears it first. The two therefore need a message each.
  pc.clear_equipped_items();
  for (const auto& [slot, writing] : *allWritingBySlot) {
    protocol::customization_info* info = pc.add_equipped_items();
    info->set_slot_id(slot);
    info->set_equipped_items(writing.csv);
  }
  return true;
}

void Holder::ReadOpponentDataFromServer(const std::string& opponentSelectedSlots,
                                        const protocol::player_customization& opponentData,
                                        const protocol::player_customization* writingData) {
  // The selection and the items are both replaced whole, so nothing of the last opponent's slots
  // remains.
  opponentActiveSlots = ParseSlotList(opponentSelectedSlots);
  allOpponentDataBySlot.emplace();
  for (const auto& info : opponentData.equipped_items())
    AddOrSet(*allOpponentDataBySlot, info.slot_id(), info.equipped_items());
  // The ball slot's trail and goal effect go to the ball cosmetics (its ball id is passed over);
  // the last opponent's are dropped first, as the main page does between matches.
  if (const std::optional<std::vector<int32_t>> ballSlot = GetOpponentDataList(1)) {
    if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) {
      cosmetics->UnequipAllOpponentItem();
      cosmetics->OnServerDataOpponentReceived(*ballSlot);
    }
  }
  // Emptied even when no writing data came, so the last opponent's names do not appear on the new
  // one.
  allOpponentWritingBySlot.emplace();
  if (writingData != nullptr) {
    // Trimmed before it is measured, so outer spaces do not use up the limit, which counts bytes
    // and not characters.
    for (const auto& info : writingData->equipped_items())
      AddOrSet(*allOpponentWritingBySlot, info.slot_id(), CapLength(Trim(info.equipped_items()), MaxOpponentWritingLength));
  }
  // Comes last because OpponentCustomizationDataManager dresses the bodies from this event at once
  // and reads both items and writings.
  OnNewOpponentDataReceivedFromServer.Invoke(this);
}

// ---------------------------------------------------------------- per-slot access

const Holder::SlotMap<Holder::CustomizationDataFormats>* Holder::GetAllDataBySlot() const {
  // Null means the data has not been read. A store that was read but has no slots gives an empty
  // map.
  return allDataBySlot ? &*allDataBySlot : nullptr;
}
const Holder::SlotMap<Holder::CustomizationDataFormats>* Holder::GetAllOpponentDataBySlot() const {
  return allOpponentDataBySlot ? &*allOpponentDataBySlot : nullptr;
}

// This getter and those below return a copy, and nullopt stands both for a store not yet read and
// for a slot without a record.
std::optional<std::string> Holder::GetDataCSV(int32_t slotId) const {
  const auto* record = Find(allDataBySlot, slotId);
  return record ? record->csv : std::nullopt;
}
std::optional<std::string> Holder::GetOpponentDataCSV(int32_t slotId) const {
  const auto* record = Find(allOpponentDataBySlot, slotId);
  return record ? record->csv : std::nullopt;
}
std::optional<std::vector<int32_t>> Holder::GetDataList(int32_t slotId) const {
  const auto* record = Find(allDataBySlot, slotId);
  return record ? record->list : std::nullopt;
}
std::optional<std::vector<int32_t>> Holder::GetOpponentDataList(int32_t slotId) const {
  const auto* record = Find(allOpponentDataBySlot, slotId);
  return record ? record->list : std::nullopt;
}
std::optional<std::vector<Holder::Fallback>> Holder::GetDataFallbacks(int32_t slotId) const {
  const auto* record = Find(allDataBySlot, slotId);
  return record ? record->fallbackList : std::nullopt;
}

// Does not add a slot: an unknown one is silently passed over. Passing no fallbacks keeps the old
// ones, while an empty list clears them. The change stays in memory until SendPlayerDataToServer
// is called.
void Holder::SetDataList(int32_t slotId, const std::vector<int32_t>& list,
                         const std::optional<std::vector<Fallback>>& fallbacks) {
  CustomizationDataFormats* record = Find(allDataBySlot, slotId);
  if (record == nullptr) return;
  record->SetData(list);
  if (fallbacks) record->SetFallback(*fallbacks);
}
void Holder::SetOpponentDataList(int32_t slotId, const std::vector<int32_t>& list) {
  if (auto* record = Find(allOpponentDataBySlot, slotId)) record->SetData(list);
}
void Holder::SetOpponentDataCSV(int32_t slotId, const std::string& csv) {
  if (auto* record = Find(allOpponentDataBySlot, slotId)) record->SetData(csv);
}

const Holder::SlotMap<Holder::WritingDataFormats>* Holder::GetAllWritingBySlot() const {
  return allWritingBySlot ? &*allWritingBySlot : nullptr;
}
const Holder::SlotMap<Holder::WritingDataFormats>* Holder::GetAllOpponentWritingBySlot() const {
  return allOpponentWritingBySlot ? &*allOpponentWritingBySlot : nullptr;
}
std::optional<std::vector<std::string>> Holder::GetWritingList(int32_t slotId) const {
  const auto* record = Find(allWritingBySlot, slotId);
  return record ? std::optional(record->list) : std::nullopt;
}
std::optional<std::string> Holder::GetWritingCsv(int32_t slotId) const {
  const auto* record = Find(allWritingBySlot, slotId);
  return record ? std::optional(record->csv) : std::nullopt;
}
std::optional<std::vector<std::string>> Holder::GetOpponentWritingList(int32_t slotId) const {
  const auto* record = Find(allOpponentWritingBySlot, slotId);
  return record ? std::optional(record->list) : std::nullopt;
}
std::optional<std::string> Holder::GetOpponentWritingCsv(int32_t slotId) const {
  const auto* record = Find(allOpponentWritingBySlot, slotId);
  return record ? std::optional(record->csv) : std::nullopt;
}

void Holder::SetWritingList(int32_t slotId, const std::vector<std::string>& list) {
  WritingDataFormats* record = Find(allWritingBySlot, slotId);
  if (record == nullptr) return;
  std::vector<std::string> clean;
  clean.reserve(list.size());
  // Quotes are removed entry by entry, so the list and the text made from it agree.
  for (const std::string& entry : list) clean.push_back(StripQuotes(entry));
  record->SetData(clean);
}
void Holder::SetWritingCSV(int32_t slotId, const std::string& csv) {
  if (auto* record = Find(allWritingBySlot, slotId)) record->SetData(StripQuotes(csv));
}
void Holder::SetOpponentWritingList(int32_t slotId, const std::vector<std::string>& list) {
  if (auto* record = Find(allOpponentWritingBySlot, slotId)) record->SetData(list);
}
void Holder::SetOpponentWritingCSV(int32_t slotId, const std::string& csv) {
  if (auto* record = Find(allOpponentWritingBySlot, slotId)) record->SetData(csv);
}

// ---------------------------------------------------------------- selected slots

void Holder::ChangeActiveSlots(const std::vector<int32_t>& turnOff, const std::vector<int32_t>& turnOn) {
  ChangeSlots(activeSlots, turnOff, turnOn);
}
void Holder::ChangeActiveSlotsForOpponent(const std::vector<int32_t>& turnOff, const std::vector<int32_t>& turnOn) {
  ChangeSlots(opponentActiveSlots, turnOff, turnOn);
}
void Holder::SetActiveSlots(const std::vector<int32_t>& slots) {
  // Starts from an empty list and adds through ChangeSlots, which drops duplicates: {2,2,1}
  // becomes {2,1}.
  activeSlots.emplace();
  ChangeSlots(activeSlots, {}, slots);
}
void Holder::SetActiveSlotsForOpponent(const std::vector<int32_t>& slots) {
  opponentActiveSlots.emplace();
  ChangeSlots(opponentActiveSlots, {}, slots);
}
bool Holder::IsSlotActiveForPlayer(int32_t slotId) { return IsActive(activeSlots, slotId); }
bool Holder::IsSlotActiveForOpponent(int32_t slotId) { return IsActive(opponentActiveSlots, slotId); }
int32_t Holder::GetBestFitSlotForPlayer(const std::vector<int32_t>& slots) { return BestFit(activeSlots, slots); }
int32_t Holder::GetBestFitSlotForOpponent(const std::vector<int32_t>& slots) {
  return BestFit(opponentActiveSlots, slots);
}

void Holder::UpdateBallSlotItems() {
  CustomizationDataFormats* record = Find(allDataBySlot, 1);
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  // Needs both a record for slot 1 and a current ball. If either is missing, the slot keeps its
  // old content.
  if (record == nullptr || ball == nullptr) return;
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  const std::string items = cosmetics != nullptr ? cosmetics->GetPlayerEquippedItemsCsv()
                                                 : std::to_string(BallsCustomizationDataManager::DEFAULT_TRAIL_ID) + "," +
                                                       std::to_string(BallsCustomizationDataManager::DEFAULT_GOAL_EFFECT_ID);
  // The ball's id has to come first, as readers of this slot take the first item for the ball.
  // Ball 31 with cosmetics "4,9" gives "31,4,9".
  record->SetData(std::to_string(ball->ID) + "," + items);
}

void Holder::UpdateEmoteSlotItems() {
  // The defaults here make only slots 1 to 5, so this record exists only if the saved text or the
  // server's data brought slot 10.
  CustomizationDataFormats* record = Find(allDataBySlot, 10);
  if (record == nullptr || !Hooks::equippedEmotesCsv) return;
  record->SetData(Hooks::equippedEmotesCsv());
}

void Holder::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MaxOpponentWritingLength", MaxOpponentWritingLength);
}

void Holder::OnDestroy() {
  // The waiting callback refers to this object, so it must not outlive it.
  if (userDataLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userDataLoadedToken_);
  userDataLoadedToken_ = 0;
  Manager<PlayerCustomizationDataHolder>::OnDestroy();
}

ENGINE_REGISTER_TYPE(PlayerCustomizationDataHolder, engine::Behaviour);
