#include "host/web/cookie_file.hpp"

#include <array>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host {

namespace {

// The length of the file up to and including its last newline (0 when it has none), read backwards
// a block at a time: only the cut line is read, not the whole file. Nothing when it cannot be read.
std::optional<off_t> whole_lines_length(int file, off_t size)
{
    std::array<char, 4096> block {};
    off_t end = size;
    while (end > 0) {
        const off_t start
            = end > static_cast<off_t>(block.size()) ? end - static_cast<off_t>(block.size()) : 0;
        const auto length = static_cast<std::size_t>(end - start);
        if (pread(file, block.data(), length, start) != static_cast<ssize_t>(length))
            return std::nullopt;
        for (std::size_t index = length; index > 0; --index) {
            if (block[index - 1] == '\n')
                return start + static_cast<off_t>(index);
        }
        end = start;
    }
    return 0;
}

} // namespace

bool mend_cut_cookie_line(const std::filesystem::path& file)
{
    const int opened = open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return false;
    bool mended = false;
    struct stat info { };
    char last = '\n';
    if (fstat(opened, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        && pread(opened, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        if (auto length = whole_lines_length(opened, info.st_size))
            mended = ftruncate(opened, *length) == 0;
    }
    close(opened);
    return mended;
}

} // namespace corvane::host
