#include "host/web/data_directory.hpp"

#include <glib.h>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace {

// Why a new file cannot be written into `directory`, as WebKit writes its databases there: a small
// file is made, written and removed again.
std::optional<int> directory_write_error(const std::filesystem::path& directory)
{
    std::string probe = (directory / ".corvane-write-check-XXXXXX").string();
    const int file = mkostemp(probe.data(), O_CLOEXEC);
    if (file < 0)
        return errno;
    // A full disk may still give a new, empty file; the first byte is what it refuses.
    const bool written = write(file, "\n", 1) == 1;
    const int write_error = errno;
    close(file);
    unlink(probe.c_str());
    if (!written)
        return write_error;
    return std::nullopt;
}

// Why libsoup could not write an existing cookie file: it opens it to append or to rewrite it.
// (Without blocking: something that is no file, such as a pipe, must not hold up the start.)
std::optional<int> file_write_error(const std::filesystem::path& file)
{
    const int opened = open(file.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return errno == ENOENT ? std::nullopt : std::optional<int>(errno);
    close(opened);
    return std::nullopt;
}

} // namespace

Result<void> ensure_directory(const std::filesystem::path& directory)
{
    constexpr mode_t k_private = 0700;
    constexpr mode_t k_others = 0077;
    if (g_mkdir_with_parents(directory.c_str(), k_private) != 0)
        return Error("cannot create the data directory " + directory.string() + ": " + g_strerror(errno));
    // Made before this run, perhaps by an older version that created it 0777 before the umask.
    struct stat info { };
    if (stat(directory.c_str(), &info) == 0 && (info.st_mode & k_others) != 0
        && chmod(directory.c_str(), info.st_mode & 07777 & ~k_others) != 0)
        g_warning(
            "The data directory %s stays open to other users: %s", directory.c_str(), g_strerror(errno));
    return {};
}

std::optional<std::string> website_data_loss(const std::filesystem::path& directory)
{
    if (auto error = directory_write_error(directory))
        return "website data is not kept: " + directory.string()
            + " cannot be written: " + g_strerror(*error);
    const std::filesystem::path cookies = directory / "cookies";
    if (auto error = file_write_error(cookies))
        return "cookies are not kept: " + cookies.string() + " cannot be written: " + g_strerror(*error);
    return std::nullopt;
}

} // namespace corvane::host
