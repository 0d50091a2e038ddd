/*
 * Fills the span in loops, because either source may deliver fewer bytes than asked for. Only
 * ENOSYS from getrandom leads to the device file; other failures, except interruption, are
 * returned. After an error the span may be partly filled, so its contents must not be used.
 */
#include "context/support/random_bytes.hpp"

#include "context/support/os_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <unistd.h>

namespace corvane::context {

namespace {

std::string os_error(std::string_view what, int code)
{
    return std::string(what) + ": " + os_error_text(code);
}

Result<void> fill_from_urandom(std::span<std::uint8_t> out)
{
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Error(os_error("failed to open /dev/urandom", errno));
    std::size_t filled = 0;
    while (filled < out.size()) {
        ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved before close, which may change errno. A read of 0 bytes sets no errno, so EIO
            // is reported for it.
            int code = n < 0 ? errno : EIO;
            ::close(fd);
            return Error(os_error("failed to read /dev/urandom", code));
        }
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return {};
}

} // namespace

Result<void> fill_random(std::span<std::uint8_t> out)
{
    std::size_t filled = 0;
    // An empty span succeeds without a system call.
    while (filled < out.size()) {
        ssize_t n = ::getrandom(out.data() + filled, out.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == ENOSYS) // kernels before 3.17
                return fill_from_urandom(out.subspan(filled));
            return Error(os_error("getrandom failed", errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    return {};
}

} // namespace corvane::context
