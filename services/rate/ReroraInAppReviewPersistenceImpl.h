#pragma once
// The game's store of the in-app review counters: the shared preference
// store, which writes them with its next save.

#include "services/rate/inappreview/InAppReviewPersistence.h"

namespace Services::InAppReview {

class ReroraInAppReviewPersistenceImpl : public Plugins::Services::InAppReview::InAppReviewPersistenceImpl {
 public:
  Plugins::Services::InAppReview::Attributes LoadAttributes() override;
  void SaveAttributes(const Plugins::Services::InAppReview::Attributes& attributes) override;
};

}  // namespace Services::InAppReview
