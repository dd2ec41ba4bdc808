#include "economy/panels/UIPiggyBankInfoPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPiggyBankInfoPanel, UIDynamic::UIDynamicPanel);
