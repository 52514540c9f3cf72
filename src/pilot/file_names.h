// The names that every system's file layer gives: a pilot file's backup, and the temporary
// files that a save writes before its content takes the pilot file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pilot {

inline constexpr std::string_view kPilotExtension = ".PLT";
inline constexpr std::string_view kBackupExtension = ".BAK";

// The name with its extension `from` (in any case) changed to `to` letter by letter, each
// letter in the case it had; nothing when the name does not end in `from`.
std::optional<std::string> ChangedExtension(const std::string& name, std::string_view from,
                                            std::string_view to);

// A temporary name for `target`: "." (out of sight), the target's name (cut so that the whole
// stays within a file name's 255 bytes), ".tmp-" and six random letters or digits. Each
// target has one pattern, which a save of it clears of leftovers.
std::string TemporaryStem(const std::string& target);
std::string TemporaryName(const std::string& target);
bool IsTemporaryOf(const std::string& stem, std::string_view name);
// The hidden file whose lock makes the saves of `target` take turns: ".NAME.lock".
std::string LockName(const std::string& target);

}  // namespace pilot
