#pragma once
// The in-stadium SDK's ad space on one advert object: it loads its surface's
// advert while it is shown and not paused during a session, and says so once.
// A copy synchronised with another ad space shows that one's advert and
// loads with it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace FrameplaySDK {

class FrameplayAdSpace : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  std::string surfaceId;

  bool isPaused = false;
  engine::Event<FrameplayAdSpace*> OnAdLoaded;

  bool IsLoaded() const { return loaded_; }
  // `copy` shows this ad space's advert from now on.
  void Synch(FrameplayAdSpace* copy);
  const FrameplayAdSpace* master() const { return master_.get(); }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void MarkLoaded();

  bool loaded_ = false;
  double shownSeconds_ = 0.0;
  engine::Ref<FrameplayAdSpace> master_;
  std::vector<engine::Ref<FrameplayAdSpace>> copies_;
};

}  // namespace FrameplaySDK
