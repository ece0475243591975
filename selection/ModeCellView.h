// The category list's row: two category tiles.
#pragma once

#include "catalogue/ModeSound.h"
#include "selection/GridRowView.h"

class ModeCellView : public GridRowView<ModeSound> {};
