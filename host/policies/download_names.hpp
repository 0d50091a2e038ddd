#pragma once

#include "context/support/result.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::host {

// The names a download may be saved under, as file managers name copies: "receipt.pdf", then
// "receipt (1).pdf", "receipt (2).pdf" ... GTK-free.

// A file name split where a copy's number goes: "receipt.pdf" is "receipt" and ".pdf"; a
// compressed archive keeps its double extension ("backup.tar.gz": "backup" and ".tar.gz"); a name
// without an extension, or whose only dot leads it (".profile") or ends it, is all stem.
struct FileNameParts {
    std::string stem;
    std::string extension; // with its dot, or empty
};
FileNameParts split_file_name(std::string_view name);

// The longest file name Linux file systems take, in bytes.
inline constexpr std::size_t k_name_max = 255;

// The name of copy `number` of `name` ("receipt (2).pdf"; 0 is `name` itself), at most `max_bytes`
// long: a stem too long for its number and extension is shortened, never in the middle of a UTF-8
// character; an extension that leaves no room for a stem is treated as part of it.
std::string numbered_file_name(std::string_view name, unsigned number, std::size_t max_bytes = k_name_max);

// The file name for a download that the page or the server suggests: "/" would leave the downloads
// folder and becomes "_", as WebKit's own choice makes it; no name, "." or ".." become "download".
std::string download_file_name(std::string_view suggested);

// At most this many numbered copies are tried before a download is given up.
inline constexpr unsigned k_most_copies = 9999;

// Claims the first free name for `file_name` in `directory` by creating it, empty and exclusively
// (O_EXCL): nothing that is already there is touched, and two downloads of one name started
// together get two files. The claimed file's path; or, when none can be made, the operating
// system's reason, naming the directory.
Result<std::filesystem::path> claim_download_file(
    const std::filesystem::path& directory, std::string_view file_name);

} // namespace corvane::host
