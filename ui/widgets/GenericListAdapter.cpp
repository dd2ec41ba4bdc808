#include "ui/widgets/GenericListAdapter.h"

#include "engine/TypeRegistry.h"

// Lists of one row kind use it as it is, straight from scene data.
ENGINE_REGISTER_TYPE_AS("GenericListAdapter", GenericListAdapter<>, engine::ui::RecyclingListView);
