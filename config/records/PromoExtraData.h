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
    bool hasBubble = true;
    bool blocksTierPromo = true;
    bool isTimeframePromo = false;
    bool isPomPromo = false;
    bool popupCanBeDismissedOnTap = true;
  };

  void Setup(std::map<std::string, Info> data) { data_ = std::move(data); }
  const std::map<std::string, Info>& Data() const { return data_; }

 private:
  std::map<std::string, Info> data_;
};
