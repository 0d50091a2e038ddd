// Starts a program whose getrandom(2) fails: `failing_random_source EIO|ENOSYS program [args...]`
// installs a seccomp filter that answers every getrandom call with that error, then execs the
// program (the filter survives exec and is inherited by everything the program starts). Used by
// the whole-program tests to make the shell's random source fail for real.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
constexpr unsigned k_audit_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned k_audit_arch = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture constant for this target"
#endif

int error_number(std::string_view name)
{
    if (name == "EIO")
        return EIO;
    if (name == "ENOSYS")
        return ENOSYS;
    return 0;
}

bool fail_getrandom_with(int error)
{
    // Calls of another architecture (an x32 or i386 entry on x86_64) are refused outright, so the
    // number comparison below is always made in the right table.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, k_audit_arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter { static_cast<unsigned short>(std::size(program)), program };
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        std::perror("prctl(PR_SET_NO_NEW_PRIVS)");
        return false;
    }
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        std::perror("prctl(PR_SET_SECCOMP)");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int error = argc >= 3 ? error_number(argv[1]) : 0;
    if (error == 0) {
        std::fprintf(
            stderr, "usage: %s EIO|ENOSYS program [args...]\n", argc > 0 ? argv[0] : "failing_random_source");
        return 2;
    }
    if (!fail_getrandom_with(error))
        return 1;
    execv(argv[2], argv + 2);
    std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[2], std::strerror(errno));
    return 127;
}
