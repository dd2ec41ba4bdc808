/*
 * Converts a logo between its separate ids and one 32-bit number by way of a text of 32 binary
 * digits. CreateServerId pushes the fields from the least significant end upwards, and Unpack
 * reads them back in the same order. Nothing in the number marks the layout, so both directions
 * need the same widths and the same order. With the default widths the fields fill all 32 bits.
 */
#include "clubs/ClubLogoData.h"

#include <utility>

#include <fmt/format.h>

namespace RYClubs {

namespace {

int32_t Entry(const std::vector<int32_t>& ids, size_t index) { return index < ids.size() ? ids[index] : 0; }

std::string Joined(const std::vector<int32_t>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i == 0 ? "" : ",") + std::to_string(ids[i]);
  return out;
}

}  // namespace

ClubLogoData::ClubLogoData(int32_t patternId, std::vector<int32_t> patternColorIds, int32_t frameId,
                           std::vector<int32_t> frameColorIds, int32_t iconId, std::vector<int32_t> iconColorIds)
    : patternId(patternId),
      patternColorIds(std::move(patternColorIds)),
      frameId(frameId),
      frameColorIds(std::move(frameColorIds)),
      iconId(iconId),
      iconColorIds(std::move(iconColorIds)) {}

// The widths still hold their defaults while this constructor runs. A subclass that changes a
// width has to call Unpack again after setting it.
ClubLogoData::ClubLogoData(int32_t fromServerId) { Unpack(fromServerId); }

void ClubLogoData::Unpack(int32_t fromServerId) {
  const std::string bits = ConvertIntoBits(fromServerId, 32);
  int32_t offset = 0;
  // Each read starts where the last one ended, so changing the order of these calls, or one width,
  // shifts the fields that follow.
  auto next = [&](int32_t width) {
    const int32_t value = ReadFromBits(bits, width, offset);
    offset += width;
    return value;
  };
  frameId = next(frameIdBits);
  frameColorIds = {next(frameColor1IdBits)};
  patternId = next(patternIdBits);
  const int32_t patternColor1 = next(patternColor1IdBits);
  patternColorIds = {patternColor1, next(patternColor2IdBits)};
  iconId = next(iconIdBits);
  iconColorIds = {next(iconColorIdBits)};
}

std::string ClubLogoData::ToString() const {
  return fmt::format("frame =>{}:{} pattern =>{}:{} icon =>{}:{}", frameId, Joined(frameColorIds), patternId,
                     Joined(patternColorIds), iconId, Joined(iconColorIds));
}

// With the default widths frame 1 adds 1, frame colour 2 adds 2 << 4 = 32, and pattern 1 adds 1 <<
// 7 = 128.
int32_t ClubLogoData::CreateServerId() const {
  std::string buffer(32, '0');
  int32_t offset = 0;
  auto push = [&](int32_t value, int32_t width) { offset = PushBits(ConvertIntoBits(value, width), width, offset, buffer); };
  push(frameId, frameIdBits);
  push(Entry(frameColorIds, 0), frameColor1IdBits);
  push(patternId, patternIdBits);
  push(Entry(patternColorIds, 0), patternColor1IdBits);
  push(Entry(patternColorIds, 1), patternColor2IdBits);
  push(iconId, iconIdBits);
  push(Entry(iconColorIds, 0), iconColorIdBits);
  return ConvertIntoInt(buffer);
}

std::string ClubLogoData::ConvertIntoBits(int32_t forValue, int32_t length) {
  uint32_t raw = static_cast<uint32_t>(forValue);
  std::string digits;
  if (forValue < 0) {
    // The length is ignored here, so a field narrower than 32 bits receives the leading ones.
    for (int i = 31; i >= 0; --i) digits += ((raw >> i) & 1u) != 0 ? '1' : '0';
    return digits;
  }
  // Runs at least once, so 0 gives the digit "0". With length 4, 5 becomes "101" and is then
  // padded to "0101".
  do {
    digits.insert(digits.begin(), (raw & 1u) != 0 ? '1' : '0');
    raw >>= 1;
  } while (raw != 0);
  if (static_cast<int32_t>(digits.size()) < length) digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
  return digits;
}

int32_t ClubLogoData::PushBits(const std::string& value, int32_t bits, int32_t offset, std::string& result) {
  // A wide value keeps its leading digits: the field gets the first `bits` of them.
  for (int32_t i = bits - 1; i >= 0 && offset < 32; --i, ++offset) {
    // Starts at the field's last digit, which goes to the lowest free place. Value "10100" in a
    // 4-bit field stores "1010", so 20 packs as 10.
    const char digit = i < static_cast<int32_t>(value.size()) ? value[static_cast<size_t>(i)] : '0';
    result[static_cast<size_t>(31 - offset)] = digit;
  }
  return offset;
}

int32_t ClubLogoData::ReadFromBits(const std::string& from, int32_t bits, int32_t offset) {
  int32_t value = 0;
  for (int32_t i = bits - 1; i >= 0; --i) {
    // Offset 0 is the last character of the text. A 3-bit field at offset 4 covers characters 25
    // to 27; positions outside the text read as 0.
    const int32_t position = 31 - (offset + i);
    const bool set = position >= 0 && position < static_cast<int32_t>(from.size()) && from[static_cast<size_t>(position)] == '1';
    value = (value << 1) | (set ? 1 : 0);
  }
  return value;
}

int32_t ClubLogoData::ConvertIntoInt(const std::string& forBits) {
  uint32_t value = 0;
  // Shifting unsigned lets a digit reach the top bit without signed overflow; the cast then gives
  // a negative number when that bit is set.
  for (char digit : forBits) value = (value << 1) | (digit == '1' ? 1u : 0u);
  return static_cast<int32_t>(value);
}

}  // namespace RYClubs
