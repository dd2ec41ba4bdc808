#pragma once
// While an ActivationBatch is alive, Awake/OnEnable of newly created objects
// and components wait; when the outermost batch ends they run in creation
// order (for those whose object is then active). Scene loading and template
// instantiation build the whole tree, set its fields, then end the batch.

namespace engine {

class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;

  // True while any batch is open.
  static bool IsOpen();
};

}  // namespace engine
