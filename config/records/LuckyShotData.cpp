#include "config/records/LuckyShotData.h"

#include <sstream>

namespace {

const char* DistanceName(Rerora::Player::Shots::Distance d) {
  using D = Rerora::Player::Shots::Distance;
  switch (d) {
    case D::Near: return "Near";
    case D::Mid: return "Mid";
    case D::Far: return "Far";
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
  return "Normal";
}

}  // namespace

std::string LuckyShotData::ToString() const {
  std::ostringstream out;
  out << id << "=> " << (windDirection == WindDirection::Right ? "Right" : "Left") << ":" << windPower
      << " At position (" << targetPosX << "," << targetPosY << "), Displacemente " << DistanceName(distance) << " "
      << SpotName(position) << "Wall configuration: ";
  for (int32_t member : wallConfiguration) out << member << ",";
  out << " speed: " << wallSpeed << "Min Client version: " << clientMinVersion << " N radiuses: " << radiuses.size();
  return out.str();
}
