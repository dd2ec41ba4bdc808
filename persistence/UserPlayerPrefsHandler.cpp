#include "persistence/UserPlayerPrefsHandler.h"

#include "core/extensions/StringExtensions.h"
#include "engine/Engine.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;
}

void UserPlayerPrefsHandler::ReadNewItemsList() {
  newItemsList_ = StringExtensions::GetIntsFromCSV(Prefs::GetString(kNewItemsKey, ""), ',');
}

void UserPlayerPrefsHandler::ReloadNewItemsList() {
  static const bool registered = (engine::OnEngineReset([] {
                                    newItemsList_.clear();
                                    reloadToken_ = 0;
                                  }),
                                  true);
  (void)registered;
  if (Prefs::IsUserDataInitialized() && Prefs::IsCurrentUserOk()) {
    ReadNewItemsList();
    return;
  }
  if (reloadToken_ != 0) return;  // one reload already waits for the files
  reloadToken_ = Prefs::OnUserDataLoaded().Subscribe([] {
    Prefs::OnUserDataLoaded().Unsubscribe(reloadToken_);
    reloadToken_ = 0;
    ReadNewItemsList();
  });
}
