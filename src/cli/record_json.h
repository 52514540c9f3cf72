// The record as one JSON object, and back: every slot under its key (enumerations with their
// text beside them), the unshown runs under "unshown" as hex, so that a record written as JSON
// and applied again gives the same bytes.
#pragma once

#include <nlohmann/json.hpp>

#include "pilot/pilot_record.h"

namespace cli {

nlohmann::ordered_json RecordToJson(const pilot::RecordBytes& record);

// Changes the record as the JSON object says. A key that is missing keeps the record's value;
// an unknown key, a value of the wrong shape, or a value its bytes cannot hold is a Problem
// ("tour_score[0]: 11 values, 12 expected"), and the record is then unchanged. An
// enumeration's text may stand for its number; given with the number, it must agree with it.
void ApplyJson(const nlohmann::json& json, pilot::RecordBytes& record);

}  // namespace cli
