// The script command that opens a catalogue sound on the play view, as its tile on the sound list
// does, so that scripts reach the play view however the lists above it are laid out.
#pragma once

#include <string>
#include <string_view>

namespace player {

// Runs `line` (comment already removed) when it is this command and answers true; `error` is then set
// when the command failed. Answers false for any other command.
//   open CATEGORY ID   the sound ID of the category CATEGORY (a sound type's name, as FARTING): the
//                      shown screen views hide at once, the play view is given the sound and shows
// A category or sound the catalogue lacks, a locked sound, or a play view not loaded yet or not hidden
// fails it.
bool RunSoundCommand(std::string_view line, std::string& error);

}  // namespace player
