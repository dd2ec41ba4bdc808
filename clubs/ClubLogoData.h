#pragma once
// A club logo: a frame, a pattern and an icon with their palette colours,
// packed into the one 32-bit value the server keeps as the club's avatar.
// Field widths are members so a game layout can narrow one of them.

#include <cstdint>
#include <string>
#include <vector>

namespace RYClubs {

class ClubLogoData {
 public:
  int32_t patternId = 0;
  std::vector<int32_t> patternColorIds;
  int32_t frameId = 0;
  std::vector<int32_t> frameColorIds;
  int32_t iconId = 0;
  std::vector<int32_t> iconColorIds;

  int32_t frameIdBits = 4;
  int32_t frameColor1IdBits = 3;
  int32_t patternIdBits = 5;
  int32_t patternColor1IdBits = 5;
  int32_t patternColor2IdBits = 5;
  int32_t iconIdBits = 6;
  int32_t iconColorIdBits = 4;

  ClubLogoData(int32_t patternId, std::vector<int32_t> patternColorIds, int32_t frameId,
               std::vector<int32_t> frameColorIds, int32_t iconId, std::vector<int32_t> iconColorIds);
  explicit ClubLogoData(int32_t fromServerId);
  virtual ~ClubLogoData() = default;
  ClubLogoData(const ClubLogoData&) = default;
  ClubLogoData& operator=(const ClubLogoData&) = default;

  virtual std::string ToString() const;
  // Packs with this object's widths. A missing colour entry packs as 0.
  virtual int32_t CreateServerId() const;

  // Binary text of a value, most significant digit first, left-padded to
  // `length`; a negative value gives its 32-digit two's complement.
  static std::string ConvertIntoBits(int32_t forValue, int32_t length);
  // Copies the first `bits` digits of `value` into `result` from `offset`
  // (counted from the least significant end) upwards; returns the new offset.
  static int32_t PushBits(const std::string& value, int32_t bits, int32_t offset, std::string& result);
  // The field of `bits` digits starting `offset` digits from the least
  // significant end of a 32-digit text.
  static int32_t ReadFromBits(const std::string& from, int32_t bits, int32_t offset);
  static int32_t ConvertIntoInt(const std::string& forBits);

 protected:
  void Unpack(int32_t fromServerId);
};

}  // namespace RYClubs
