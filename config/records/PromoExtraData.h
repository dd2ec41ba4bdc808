/*
 * Holds a table of flags per promotion id and answers a yes/no query for each flag. Setup replaces
 * the whole table, and the queries share Find, which looks up the row and picks the flag.
 */
#pragma once
// Flags of the game's promotions that the configuration adds, by promotion id.

#include <map>
#include <string>

class PromoExtraData {
 public:
  struct Info {
    Info(bool hasBubble_, bool blocksTierPromo_, bool isTimeframePromo_, bool isPomPromo_, bool popupCanBeDismissedOnTap_)
        : hasBubble(hasBubble_),
          blocksTierPromo(blocksTierPromo_),
          isTimeframePromo(isTimeframePromo_),
          isPomPromo(isPomPromo_),
          popupCanBeDismissedOnTap(popupCanBeDismissedOnTap_) {}
    // The constructor above sets all five flags, so the value an unknown promotion gets is the
    // literal its query passes to Find. Change both together.
    bool hasBubble = true;
    bool blocksTierPromo = true;
    bool isTimeframePromo = false;
    bool isPomPromo = false;
    bool popupCanBeDismissedOnTap = true;
  };

  void Setup(std::map<std::string, Info> data) { data_ = std::move(data); }
  const std::map<std::string, Info>& Data() const { return data_; }

  // An offer without a row keeps the defaults of a new row.
  bool PromoHasBubble(const std::string& promoId) const { return Find(promoId, &Info::hasBubble, true); }
  bool PromoBlocksTierPromo(const std::string& promoId) const { return Find(promoId, &Info::blocksTierPromo, true); }
  bool IsTimeframePromo(const std::string& promoId) const { return Find(promoId, &Info::isTimeframePromo, false); }
  bool PopupCanBeDismissedOnTap(const std::string& promoId) const {
    return Find(promoId, &Info::popupCanBeDismissedOnTap, true);
  }
  bool IsPomPromo(const std::string& promoId) const { return Find(promoId, &Info::isPomPromo, false); }

 private:
  // The pointer to member selects the flag, so one lookup serves all queries. An id without a row
  // gives true for hasBubble but false for isPomPromo.
  bool Find(const std::string& promoId, bool Info::*flag, bool absent) const {
    const auto found = data_.find(promoId);
    return found != data_.end() ? found->second.*flag : absent;
  }
  std::map<std::string, Info> data_;
};
