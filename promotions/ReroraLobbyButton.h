#pragma once
// The lobby's promotion button. So far it keeps the data the configuration
// gives each promotion; the button itself comes with the promotions area.

#include <map>
#include <string>

#include "core/Manager.h"
#include "config/records/LobbyButtonExtraData.h"

class ReroraLobbyButton : public Manager<ReroraLobbyButton> {
 public:
  using ExtraDataByPromoId = Services::Promotions::LobbyButton::LobbyButtonExtraDataByPromoId;
  // Replaces the data of every promotion.
  void SetLobbyButtonExtraDataByPromoIds(ExtraDataByPromoId data) { data_ = std::move(data); }
  const ExtraDataByPromoId& ExtraData() const { return data_; }

 private:
  ExtraDataByPromoId data_;
};
