#pragma once

#include <filesystem>

namespace corvane::host {

// WebKit's text cookie file as libsoup keeps it: one cookie a line, each line written with its
// newline, new cookies appended at the end. A last line without its newline was cut by a write that
// never finished (power lost mid-write); libsoup would append the next cookie to it, and the joined
// line would be read back as neither cookie. Such a line is cut off, so the file ends with its last
// whole cookie: the cut one was never stored whole, and its value may be cut too.
//
// True when the file was mended; false when it ends with a whole line, is empty or missing, or
// cannot be mended (then it cannot be written at all, which website_data_loss reports).
bool mend_cut_cookie_line(const std::filesystem::path& file);

} // namespace corvane::host
