#pragma once

#include <memory>

#include "downloads/RYAssetBundles/RAMHandlingCriteria.h"
#include "engine/FieldVisitor.h"

namespace Quillon::RYAssetBundles {

// What every declared bundle gets unless the caller says otherwise.
class DefaultBehaviours {
 public:
  bool autoDownload = false;
  bool autoLoad = false;
  std::shared_ptr<RAMHandlingCriteria> ramHandlingCriteria;

  // Scene data may give the criteria; without them the record keeps none.
  void Fields(engine::FieldVisitor& v) {
    v.Field("autoDownload", autoDownload);
    v.Field("autoLoad", autoLoad);
    if (!v.IsReading() && !ramHandlingCriteria) return;
    RAMHandlingCriteria criteria(ramHandlingCriteria.get());
    if (!v.BeginField("ramHandlingCriteria")) return;
    v.Visit(criteria);
    v.EndField();
    if (v.IsReading()) ramHandlingCriteria = std::make_shared<RAMHandlingCriteria>(criteria);
  }
};

}  // namespace Quillon::RYAssetBundles
