#pragma once

// How the frame's layout pass arranges the work area; each part places its own controls for it.
// Narrow: the editor buttons stand in a column beside the record list, the sheet below it.
// Side panel: a wide window, the side panel right of the banners and the forum and news lists
// below the record list.
enum class Arrangement { narrow, side_panel };
