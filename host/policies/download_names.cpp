/*
 * Turns a suggested download name into a newly created file. download_file_name first makes the
 * suggestion a single path component; claim_download_file then tries numbered_file_name with 0, 1,
 * 2 and so on, which uses split_file_name to put the number before the extension. Only the claim
 * touches the file system.
 */
#include "host/policies/download_names.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::host {

namespace {

// Compression suffixes after which the archive's own extension stays with it (".tar.gz").
constexpr std::array<std::string_view, 8> k_compression_suffixes { ".gz", ".bz2", ".xz", ".zst", ".lz",
    ".lzma", ".Z", ".br" };
// An inner extension is short and names a format: letters and digits, with at least one letter.
constexpr std::size_t k_longest_inner_extension = 5;

bool is_inner_extension(std::string_view suffix)
{
    // The sizes include the dot, so 2 to 6 bytes pass. An all-digit part fails below:
    // "report.2024.gz" splits into "report.2024" and ".gz".
    if (suffix.size() < 2 || suffix.size() > k_longest_inner_extension + 1)
        return false;
    const std::string_view word = suffix.substr(1);
    const auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::ranges::all_of(word, [&](char c) { return is_letter(c) || is_digit(c); })
        && std::ranges::any_of(word, is_letter);
}

// At most `bytes` of `text`, not ending inside a UTF-8 character.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    // text[end] is the first byte left out; while it is a continuation byte, the cut would split a
    // character. "aé" is 3 bytes: with a limit of 2, end steps back to 1 and "a" remains.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

FileNameParts split_file_name(std::string_view name)
{
    // A leading dot marks a hidden file, not an extension.
    const std::size_t last = name.size() > 1 ? name.rfind('.') : std::string_view::npos;
    if (last == std::string_view::npos || last == 0 || last + 1 == name.size())
        return { std::string(name), {} };
    std::size_t start = last;
    const std::string_view suffix = name.substr(last);
    if (std::ranges::find(k_compression_suffixes, suffix) != k_compression_suffixes.end()) {
        // last is above 0 here, so last - 1 cannot wrap. In "backup.tar.gz" last is 10 and inner
        // is 6, so the extension starts at 6.
        const std::size_t inner = name.rfind('.', last - 1);
        if (inner != std::string_view::npos && inner > 0
            && is_inner_extension(name.substr(inner, last - inner)))
            start = inner;
    }
    return { std::string(name.substr(0, start)), std::string(name.substr(start)) };
}

std::string numbered_file_name(std::string_view name, unsigned number, std::size_t max_bytes)
{
    FileNameParts parts = split_file_name(name);
    const std::string counter = number == 0 ? std::string() : " (" + std::to_string(number) + ")";
    if (parts.extension.size() + counter.size() >= max_bytes) {
        parts.stem += parts.extension;
        parts.extension.clear();
    }
    // The test keeps the unsigned subtraction from wrapping. With 255 bytes, " (12)" and ".pdf"
    // leave 246 for the stem.
    const std::size_t room = max_bytes > counter.size() + parts.extension.size()
        ? max_bytes - counter.size() - parts.extension.size()
        : 0;
    return std::string(utf8_prefix(parts.stem, room)) + counter + parts.extension;
}

std::string download_file_name(std::string_view suggested)
{
    std::string name(suggested);
    std::ranges::replace(name, '/', '_');
    if (name.empty() || name == "." || name == "..")
        return "download";
    return name;
}

// `file_name` must be a single relative component: joining an absolute path would discard
// `directory`.
Result<std::filesystem::path> claim_download_file(
    const std::filesystem::path& directory, std::string_view file_name)
{
    for (unsigned number = 0; number <= k_most_copies; ++number) {
        std::filesystem::path candidate = directory / numbered_file_name(file_name, number);
        // Checking and creating are one step, so no other program can take the name in between.
        // The descriptor is closed at once because the file's existence alone holds the name.
        const int created = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0) {
            close(created);
            return candidate;
        }
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the search.
        if (errno != EEXIST)
            return Error("cannot save in " + directory.string() + ": " + std::strerror(errno));
    }
    return Error("no free name for " + std::string(file_name) + " in " + directory.string());
}

} // namespace corvane::host
