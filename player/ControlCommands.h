// The script commands that work the app's controls as a user would: tap, press, release, toggle and
// choose, each naming its control by object name or by a path "Parent/Child".
#pragma once

#include <string>
#include <string_view>

namespace player {

// Runs `line` (comment already removed) when it is one of these commands and answers true; `error`
// is then set when the command failed. Answers false for any other command.
//   tap NAME             a full press (down, up, click) on the button, toggle or dropdown NAME
//   press NAME           pointer down alone
//   release NAME         pointer up alone
//   toggle NAME on|off   the user switches the toggle NAME
//   choose NAME INDEX    the user picks option INDEX (from 0) of the dropdown NAME
//   scroll LIST ROW      brings row ROW (from 0) of the recycling list LIST into view as a swipe
//                        would, so its tiles exist
// NAME is the first active control of that name in creation order; "A/B" names a B whose parent is
// an A. A name may hold blanks ("Cell 0 to 1/Left"): it runs to the end of the line, or to the last
// word for toggle, choose and scroll; double quotes around a part are allowed and dropped
// ("Cell 2 to 3"/ModeCellItem1/openButton). A segment LIST[N] names the tile of entry N of the
// recycling list LIST, and what follows it a child of that tile (SelectModeView/scroller[3]/openButton).
// A name that matches nothing, a control that is not active, one of another kind, a tile whose row is
// not on screen, or one that a shown popup covers (it is not inside the popup on top) fails the command.
bool RunControlCommand(std::string_view line, std::string& error);

}  // namespace player
