// Windows speaks UTF-16 at its calls; TALMERON's texts are UTF-8. The conversions, and the
// system's words for an error.
#pragma once

#include <string>

namespace pilot::windows {

// Invalid UTF-8 becomes U+FFFD, as the system itself would show it.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
// The system's message for an error code of GetLastError(), in one line.
std::string SystemWords(unsigned long error);

}  // namespace pilot::windows
