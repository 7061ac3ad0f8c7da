#pragma once
// "orrin prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset": reads and
// edits the stored settings of a data folder.
//   list   "KEY = VALUE" lines sorted by key; a float always shows a point ("5.0")
//   get    the value, 0 for an absent key
//   set    an integer when VALUE is a whole number, else a float; anything else is refused
//   reset  deletes every key
#include <iosfwd>
#include <string>
#include <vector>

namespace orrin::app {

// Arguments after "prefs". Returns 0, or 2 for bad usage, 1 when the folder or store is
// unusable or a set or reset did not reach the file (another process holding the store
// is waited for a few seconds first).
int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orrin::app
