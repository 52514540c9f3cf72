/*
 * Converts a pilot record to a JSON object and applies such an object to a record. RecordToJson
 * puts each slot's value at the place its path names, then adds the unshown bytes as hex.
 * ApplyJson works on a copy of the record and checks the input against the JSON of an empty
 * record, which serves as the pattern of permitted keys and array lengths. Texts of enumerations
 * are set aside during that walk and settled afterwards by ReadTexts. The copy replaces the
 * caller's record at the very end, so a Problem thrown on the way leaves it unchanged.
 */
#include "cli/record_json.h"

#include <map>
#include <string>

#include "base/ascii.h"
#include "cli/field_value.h"
#include "cli/problem.h"
#include "cli/record_layout.h"
#include "pilot/field_table.h"

namespace cli {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Puts a value into the place its path names, making the arrays and objects on the way.
void Place(OrderedJson& root, const Slot& slot, OrderedJson value) {
  OrderedJson* at = &root[slot.key];
  // The path begins with the key, so the walk starts just behind it. For tour_score[2][13] it goes
  // from root["tour_score"] to element 2 and then to element 13 of that.
  std::size_t i = slot.key.size();
  const std::string& path = slot.path;
  while (i < path.size()) {
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      // A number as subscript turns a null value into an array and lengthens it as needed; the
      // name used below turns a null into an object.
      at = &(*at)[std::stoul(path.substr(i + 1, close - i - 1))];
      i = close + 1;
    } else {  // '.' and a table entry's name, the last part of a path
      at = &(*at)[path.substr(i + 1)];
      break;
    }
  }
  *at = std::move(value);
}

std::string TypeName(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_string()) return "a text";
  if (value.is_boolean()) return "true or false";
  if (value.is_null()) return "null";
  if (value.is_number_float()) return "a fraction";
  return "a number";
}

// The record as it changes while the JSON is read, and what it said about texts.
struct Reading {
  pilot::RecordBytes record{};
  // Tells ReadTexts whether a text has to agree with a number or sets the value itself.
  std::map<std::string, bool> numbers_given;  // by key
  std::map<std::string, std::string> texts;   // by key, the text of key + "_text"
};

// Walks the input beside the shape of the output: the same objects (a subset of their keys)
// and arrays (all of their elements), whole numbers at the leaves.
void ReadValue(const Json& input, const OrderedJson& shape, const std::string& path,
               Reading& reading) {
  if (shape.is_object()) {
    if (!input.is_object()) throw Problem(path + ": " + TypeName(input) + ", an object expected");
    for (const auto& [name, value] : input.items()) {
      if (!shape.contains(name)) throw Problem(path + ": unknown key \"" + name + "\"");
      ReadValue(value, shape.at(name), path + "." + name, reading);
    }
    return;
  }
  if (shape.is_array()) {
    if (!input.is_array()) throw Problem(path + ": " + TypeName(input) + ", an array expected");
    if (input.size() != shape.size()) {
      throw Problem(path + ": " + std::to_string(input.size()) + " values, " +
                    std::to_string(shape.size()) + " expected");
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
      ReadValue(input[i], shape[i], path + "[" + std::to_string(i) + "]", reading);
    }
    return;
  }
  // The path has grown in the spelling of Slot::path, with ".name" for objects and "[i]" for
  // arrays, so it finds the slot directly.
  const Slot* slot = FindSlot(path);
  if (slot == nullptr) throw Problem(path + ": unknown key");
  // 3.0 is a fraction to the JSON library and is refused, as true is.
  if (!input.is_number_integer()) {
    throw Problem(path + ": " + TypeName(input) + ", a whole number expected");
  }
  const ValueRange range = StorageRange(*slot);
  // The library keeps a parsed number without a minus sign as unsigned 64-bit. Read as int64_t,
  // 18446744073709551615 would turn into -1, so only negative numbers are compared as signed and
  // the others as unsigned.
  const bool negative = input.is_number_integer() && !input.is_number_unsigned() &&
                        input.get<int64_t>() < 0;
  if ((negative && input.get<int64_t>() < range.min) ||
      (!negative && input.get<uint64_t>() > static_cast<uint64_t>(range.max))) {
    throw Problem(path + ": " + input.dump() + " is out of range " + std::to_string(range.min) +
                  ".." + std::to_string(range.max));
  }
  SetSlotValue(*slot, reading.record, input.get<int64_t>());
}

void ReadUnshown(const Json& input, Reading& reading) {
  const std::string key(kUnshownKey);
  if (!input.is_object()) throw Problem(key + ": " + TypeName(input) + ", an object expected");
  for (const auto& [name, value] : input.items()) {
    const UnshownRun* run = nullptr;
    for (const UnshownRun& r : UnshownRuns()) {
      // Offsets are compared as text, so for a run at 16 the key "16" fits and "016" does not.
      if (std::to_string(r.offset) == name) run = &r;
    }
    if (run == nullptr)
      throw Problem(key + ": \"" + name + "\" is not the offset of an unshown run");
    const std::string path = key + "." + name;
    if (!value.is_string()) throw Problem(path + ": " + TypeName(value) + ", hex digits expected");
    const auto& hex = value.get_ref<const std::string&>();
    // Each byte takes two digits, so a run of 3 bytes needs exactly 6.
    if (hex.size() != 2 * run->size) {
      throw Problem(path + ": " + std::to_string(hex.size()) + " hex digits, " +
                    std::to_string(2 * run->size) + " expected");
    }
    for (std::size_t i = 0; i < run->size; ++i) {
      const int high = base::HexDigitValue(hex[2 * i]);
      const int low = base::HexDigitValue(hex[2 * i + 1]);
      if (high < 0 || low < 0) throw Problem(path + ": \"" + hex + "\" is not hex digits");
      // "1F" gives 1 * 16 + 15 = 31. A bad digit further on can leave earlier bytes written, but
      // only in the working copy.
      reading.record[run->offset + i] = static_cast<uint8_t>(high * 16 + low);
    }
  }
}

// An enumeration's text: the number's own text when the number was given too, else a value.
void ReadTexts(Reading& reading) {
  for (const auto& [key, text] : reading.texts) {
    // Not checked for null, because ApplyJson records a text only after finding its slot and
    // seeing that HasText holds.
    const Slot* slot = FindSlot(key);
    const std::string text_key = key + std::string(kTextSuffix);
    // With the number given, the text is only compared: pilot_rank 5 goes with "general" in any
    // case, and "LIEUTENANT" beside it is an error. Without the number, the text supplies the
    // value.
    if (reading.numbers_given[key]) {
      const std::string own = pilot::SteppingText(*slot->field, reading.record);
      if (!base::EqualsIgnoringCase(text, own)) {
        throw Problem(text_key + ": \"" + text + "\" does not match " + key + " " +
                      std::to_string(SlotValue(*slot, reading.record)) + " (\"" + own + "\")");
      }
      continue;
    }
    const auto value = ValueOfText(*slot, text);
    if (!value) throw Problem(text_key + ": \"" + text + "\" is not a text of " + key);
    SetSlotValue(*slot, reading.record, *value);
  }
}

}  // namespace

OrderedJson RecordToJson(const pilot::RecordBytes& record) {
  OrderedJson json = OrderedJson::object();
  // ordered_json keeps the order of insertion, so the keys come out in the order of Slots(), each
  // text right after its number.
  for (const Slot& slot : Slots()) {
    Place(json, slot, SlotValue(slot, record));
    if (HasText(slot)) {
      json[slot.key + std::string(kTextSuffix)] = pilot::SteppingText(*slot.field, record);
    }
  }
  OrderedJson& unshown = json[std::string(kUnshownKey)] = OrderedJson::object();
  for (const UnshownRun& run : UnshownRuns())
    unshown[std::to_string(run.offset)] = UnshownHex(record, run);
  return json;
}

void ApplyJson(const Json& json, pilot::RecordBytes& record) {
  if (!json.is_object()) throw Problem("the JSON is " + TypeName(json) + ", an object expected");
  // Built once, on the first call. Only its keys and array lengths are used, so the zeros in it do
  // not matter.
  static const OrderedJson shape = RecordToJson(pilot::RecordBytes{});
  Reading reading;
  reading.record = record;
  for (const auto& [key, value] : json.items()) {
    if (key == kUnshownKey) {
      ReadUnshown(value, reading);
      continue;
    }
    const std::string_view name(key);
    // "pilot_status_text" is cut to "pilot_status". When the rest is not the key of a slot with
    // texts, the whole key goes on to the ordinary lookup below and is refused there if the
    // pattern lacks it.
    if (name.size() > kTextSuffix.size() && name.ends_with(kTextSuffix)) {
      const std::string base(name.substr(0, name.size() - kTextSuffix.size()));
      const Slot* slot = FindSlot(base);
      if (slot != nullptr && HasText(*slot)) {
        if (!value.is_string()) throw Problem(key + ": " + TypeName(value) + ", a text expected");
        reading.texts[base] = value.get<std::string>();
        continue;
      }
    }
    if (!shape.contains(key)) throw Problem("unknown key \"" + key + "\"");
    ReadValue(value, shape.at(key), key, reading);
    reading.numbers_given[key] = true;
  }
  // Runs after the loop because it compares texts with numbers that must already be in the record.
  ReadTexts(reading);
  record = reading.record;
}

}  // namespace cli
