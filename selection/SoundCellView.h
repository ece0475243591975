// The sound list's row: three sound tiles.
#pragma once

#include "catalogue/SoundConfig.h"
#include "selection/GridRowView.h"

class SoundCellView : public GridRowView<SoundConfig> {};
