#pragma once
// The game's video adverts. So far only whether an interstitial played after
// the last match, which the rating prompt waits on; the adverts come with
// their own area.

class ReroraVideoAds {
 public:
  static inline bool InterstitialWasShownAfterLastMatch = false;
};
