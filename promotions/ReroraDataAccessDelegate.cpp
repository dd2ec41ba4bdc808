#include "promotions/ReroraDataAccessDelegate.h"

#include "economy/ZeviveDoVari.h"

bool ReroraDataAccessDelegate::UserIsPayer() {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return purchases != nullptr && purchases->UserIsPurchaser();
}

int32_t ReroraDataAccessDelegate::UserDlp() {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return purchases != nullptr ? purchases->Dlp() : 0;
}
