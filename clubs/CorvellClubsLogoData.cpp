/*
 * Both constructors set the two-bit frame colour width; the one taking a packed server value then
 * decodes that value with it.
 */
#include "clubs/CorvellClubsLogoData.h"

#include <utility>

CorvellClubsLogoData::CorvellClubsLogoData(int32_t patternId, std::vector<int32_t> patternColorIds, int32_t frameId,
                                           std::vector<int32_t> frameColorIds, int32_t iconId,
                                           std::vector<int32_t> iconColorIds)
    : ClubLogoData(patternId, std::move(patternColorIds), frameId, std::move(frameColorIds), iconId,
                   std::move(iconColorIds)) {
  frameColor1IdBits = 2;
}

CorvellClubsLogoData::CorvellClubsLogoData(int32_t fromServerId) : ClubLogoData(fromServerId) {
  frameColor1IdBits = 2;
  // The base constructor finished before this width was set, so the fields must be unpacked after
  // the assignment.
  Unpack(fromServerId);
}
