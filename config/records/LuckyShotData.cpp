/*
 * Writes a lucky shot as one line of text, with names in place of the numbers for wind direction,
 * distance and position.
 */
#include "config/records/LuckyShotDataText.h"

#include <sstream>

namespace {

const char* DistanceName(Rerora::Player::Shots::Distance d) {
  using D = Rerora::Player::Shots::Distance;
  switch (d) {
    case D::Near: return "Near";
    case D::Mid: return "Mid";
    case D::Far: return "Far";
    // Any value other than the three above prints as "Count".
    default: return "Count";
  }
}

const char* SpotName(Rerora::Player::Shots::PositioningType p) {
  using P = Rerora::Player::Shots::PositioningType;
  switch (p) {
    case P::Normal: return "Normal";
    case P::Left: return "Left";
    case P::Right: return "Right";
    case P::MiddleLeft: return "MiddleLeft";
    case P::MiddleRight: return "MiddleRight";
  }
  // Catches numbers outside the enumeration. With no default in the switch, compilers that warn
  // about unhandled enumerators can point out a newly added position.
  return "Normal";
}

}  // namespace

std::string ToString(const LuckyShotData& data) {
  std::ostringstream out;
  // Every wind direction other than Right prints as "Left".
  out << data.id << "=> " << (data.windDirection == LuckyShotData::WindDirection::Right ? "Right" : "Left") << ":" << data.windPower
      << " At position (" << data.targetPosX << "," << data.targetPosY << "), Displacemente " << DistanceName(data.distance) << " "
      << SpotName(data.position) << "Wall configuration: ";
  // The comma follows each member, the last one too: 1 and 2 print as "1,2,".
  for (int32_t member : data.wallConfiguration) out << member << ",";
  // Gives only how many radiuses there are, not their values.
  out << " speed: " << data.wallSpeed << "Min Client version: " << data.clientMinVersion << " N radiuses: " << data.radiuses.size();
  return out.str();
}
