#pragma once
// Path helpers of the document commands. Paths are byte strings; the page
// sees them as UTF-8 text.
#include <optional>
#include <string>
#include <string_view>

namespace nestkeep::files {

inline constexpr std::string_view kDocumentExtension = "nestkeep";
inline constexpr std::string_view kFallbackFileName = "Nestkeep.nestkeep";

// True when the last component's extension (the text after its last dot; a
// dot that begins the name does not count) is valid UTF-8 and equals
// "nestkeep" in any ASCII letter case. Reads nothing from the disk.
bool is_vorevi_file_path(std::string_view path);

// The last component of the path ("a/b/" and "a/b/." give "b"); none for a
// root, an empty path or one ending in "..".
std::optional<std::string> path_file_name(std::string_view path);

// The name a document result carries: the last component when it is valid
// UTF-8, else "Nestkeep.nestkeep".
std::string vorevi_file_name(std::string_view path);

// The path as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string path_to_display_string(std::string_view path);

// A path handed over as standard padded Base64 of its UTF-8 bytes: the
// decoded text when it is valid UTF-8 and holds at least one character that is
// not white space (returned untrimmed); none otherwise.
std::optional<std::string> decode_dialog_path(std::string_view text);

}  // namespace nestkeep::files
