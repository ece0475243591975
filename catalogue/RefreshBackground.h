// The broker message the background store publishes when the selection changes; the current-background
// view and the background grids re-read the selection on it.
#pragma once

class RefreshBackground {};
