// The dialogs of the field editor in the message panel: the number entry with its blinking
// cursor, and the name flow that follows an accepted name.
#pragma once

#include <string>

#include "edit/entry_line.h"

namespace edit {

// Reads one key as ReadKey gives it: an extended key's scan code is read right after its 0.
EntryKey ReadEntryKey();

// Runs the entry line for a field showing `shown`, until Enter or Esc. Enter: `shown` becomes
// the typed text and the result is true. Esc: `shown` stays, false. InsertMode carries over.
// The panel is cleared before and after; the text style is left as it was.
bool RunNumberEntry(std::string& shown);

// After a name was accepted: PilotName := name; an existing pilot file may be loaded (Y) or
// only renamed to (N); for a missing one the record is kept (K) or erased (E). Sets
// RefreshPass so that the fields after the name are shown anew.
void RunNameEntry(const std::string& name);

// After LOAD's new-pilot prompt gave the new pilot `name`: when that names an existing pilot
// file, asks as the name entry does whether to edit it. Y loads it into PilotRecord; N keeps
// the record (the new, empty pilot) under that name. The panel is cleared afterwards.
void OfferExistingPilot(const std::string& name);

}  // namespace edit
