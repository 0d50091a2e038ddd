/*
 * Reads Linux's /proc to tell tests about running processes: which web processes descend from a
 * shell, which mount namespace a process is in, and what its status file says. The search for
 * descendants works on one snapshot of the process table, while the other two read /proc directly.
 */
#include "tests/support/process_table.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace corvane::testing {

namespace {

struct ProcessEntry {
    pid_t parent = 0;
    std::string name; // /proc/<pid>/comm, at most 15 characters
    char state = '?';
};

std::map<pid_t, ProcessEntry> process_table()
{
    std::map<pid_t, ProcessEntry> table;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue; // gone meanwhile
        // "pid (comm) state ppid ...": the name may hold spaces and parentheses; it ends at the last ")".
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        // For "42 (a (b)) S 7", open is 3 and close is 9: the name is "a (b)", and reading goes on
        // at 11 with "S 7".
        if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size())
            continue;
        ProcessEntry process;
        process.name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        rest >> process.state >> process.parent;
        table.emplace(static_cast<pid_t>(std::stol(name)), process);
    }
    return table;
}

} // namespace

std::vector<pid_t> web_processes_of(pid_t shell)
{
    const auto table = process_table();
    std::vector<pid_t> found;
    for (const auto& [pid, process] : table) {
        // The kernel cuts the name to 15 characters, hence the missing last "s". A zombie has
        // already ended and is not counted.
        if (process.name != "WebKitWebProces" || process.state == 'Z')
            continue;
        // Climbs from parent to parent, so helpers between shell and web process do not matter. It
        // gives up at pid 1 or at a parent that is not in the snapshot.
        for (pid_t ancestor = process.parent; ancestor > 1;) {
            if (ancestor == shell) {
                found.push_back(pid);
                break;
            }
            auto up = table.find(ancestor);
            ancestor = up == table.end() ? 0 : up->second.parent;
        }
    }
    return found;
}

std::string mount_namespace(pid_t pid)
{
    std::error_code error;
    // Empty when the link cannot be read, so two equal results show a shared namespace only if
    // they are not empty.
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/ns/mnt", error).string();
}

std::string status_field(pid_t pid, std::string_view field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow directly, so that "Vm" does not match "VmPeak:".
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            const auto value = line.find_first_not_of(" \t", field.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

} // namespace corvane::testing
