#pragma once
// The locale message the server connection sends with the session.

#include "protocol/session.pb.h"

class LocaleInfoUtil {
 public:
  // Language: the current language id (and lower-cased as the game language);
  // region: the device locale text.
  static protocol::locale_info GetLocaleInfo();
};
