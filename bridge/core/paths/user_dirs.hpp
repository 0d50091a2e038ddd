#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The XDG user directories read from the text of a user-dirs.dirs file, keyed by their variable
// name ("XDG_MUSIC_DIR"). The file is shell syntax: lines `XDG_NAME_DIR="value"`, comments after
// "#". A value is "$HOME" or "$HOME/…" (made absolute with `home`) or an absolute path; anything
// else, and lines that are not such assignments, are ignored. A later line wins, as in a shell.
std::map<std::string, std::string, std::less<>> parse_user_dirs(std::string_view text, std::string_view home);

} // namespace corvane::bridge
