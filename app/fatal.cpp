/*
 * Writes fatal-error reports to stderr and, in fatal(), ends the process. A thread's name is
 * stored both in a thread-local string and in the kernel, and reports prefer the first.
 */
#include "app/fatal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

namespace corvane::app {

namespace {
// The thread's full name: the kernel keeps only 15 bytes, so the names we give are kept here too.
thread_local std::string t_thread_name;

std::string current_thread_name()
{
    if (!t_thread_name.empty())
        return t_thread_name;
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0])
        return name;
    return "<unnamed>";
}
} // namespace

void name_current_thread(const char* name)
{
    t_thread_name = name;
    // pthread_setname_np refuses a longer name instead of cutting it, so "generated context
    // creation" is passed as "generated conte".
    std::string truncated(name, std::min<std::size_t>(std::char_traits<char>::length(name), 15));
    pthread_setname_np(pthread_self(), truncated.c_str());
}

void report_fatal(std::string_view message, SourcePlace where)
{
    std::string report = "fatal error on thread '" + current_thread_name() + "' at " + where.file + ":"
        + std::to_string(where.line) + ":" + std::to_string(where.column) + ":\n" + std::string(message)
        + "\n";
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}

void fatal(std::string_view message, SourcePlace where)
{
    report_fatal(message, where);
    // _Exit does not flush stdio, so pending output is written here. It also skips static
    // destructors, which could otherwise run under threads still at work.
    std::fflush(stdout);
    std::_Exit(101);
}

} // namespace corvane::app
