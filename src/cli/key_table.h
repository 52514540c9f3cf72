// The JSON keys of every field as a Markdown table, made from the field table, for
// docs/pilot-json.md (tools/docs/pilot_json_keys writes it there; a test checks it is current).
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The lines that open and close the generated part of the document.
inline constexpr std::string_view kKeyTableBegin =
    "<!-- The key table below is made by build/pilot_json_keys from the field table. -->";
inline constexpr std::string_view kKeyTableEnd = "<!-- End of the key table. -->";

// The table of every slot, then the unshown runs, between kKeyTableBegin and kKeyTableEnd.
std::string KeyTableMarkdown();

// The document with its generated part replaced by KeyTableMarkdown(); the document as it
// is when it has no such part.
std::string WithCurrentKeyTable(const std::string& document);

}  // namespace cli
