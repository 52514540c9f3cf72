// Values as a user types them for one slot: a number in decimal or $hex, or for enumerations
// and flags their screen text in any case ("general", "alive", "yes", "n").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/record_layout.h"
#include "pilot/pilot_record.h"

namespace cli {

// The texts an enumeration's values show, from 0 to its maximum, or a flag's YES, NO, Y, N;
// none for a number.
std::vector<std::string> TextsOf(const Slot& slot);

// The value of an enumeration's or a flag's text, or nothing when the text is none of its.
// Flags take YES, NO, Y and N alike.
std::optional<int64_t> ValueOfText(const Slot& slot, std::string_view text);

// The value a text gives the slot within the editor's limits (EditorRange). Throws a Problem
// ("pilot_rank: 6 is out of range 0..5") when it is not a value of the slot.
int64_t ParseSlotValue(const Slot& slot, const std::string& text);

// The slot named by a path as a user writes it: without regard to case or blanks.
const Slot* FindSlotByName(std::string_view name);

// Applies one "FIELD=VALUE" to the record. Throws a Problem for an unknown field or a value
// the field cannot take; the record is then unchanged.
void AssignField(pilot::RecordBytes& record, const std::string& assignment);

}  // namespace cli
