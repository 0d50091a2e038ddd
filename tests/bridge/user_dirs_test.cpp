/*
 * Checks parse_user_dirs, which turns the text of a user-dirs file and a home directory into a map
 * from variable name to absolute path. The tests go from a complete file, through single lines
 * that are accepted or ignored, to repeated names and an empty home. A line that does not qualify
 * leaves no entry, and the other lines still count.
 */
#include "bridge/core/paths/user_dirs.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

TEST(UserDirs, ReadsTheFileThatXdgUserDirsWrites)
{
    constexpr std::string_view text = R"(# This file is written by xdg-user-dirs-update
# If you want to change or add directories, just edit the line you're
# interested in. All local changes will be retained on the next run.
# Format is XDG_xxx_DIR="$HOME/yyy", where yyy is a shell-escaped
# homedir-relative path, or XDG_xxx_DIR="/yyy", where /yyy is an
# absolute path. No other format is supported.
#
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_DOWNLOAD_DIR="$HOME/Downloads"
XDG_TEMPLATES_DIR="$HOME/"
XDG_PUBLICSHARE_DIR="/srv/public"
XDG_DOCUMENTS_DIR="$HOME/My \"Docs\""
XDG_MUSIC_DIR="$HOME/Music"
XDG_PICTURES_DIR="$HOME/Pictures"
XDG_VIDEOS_DIR="$HOME/Videos"
)";
    auto dirs = parse_user_dirs(text, "/home/u");
    // The whole map is compared, so the assignments quoted in the comment header must add no
    // entry. `$HOME/` becomes `/home/u`, without its trailing slash.
    const std::map<std::string, std::string, std::less<>> expected = {
        { "XDG_DESKTOP_DIR", "/home/u/Desktop" },
        { "XDG_DOWNLOAD_DIR", "/home/u/Downloads" },
        { "XDG_TEMPLATES_DIR", "/home/u" },
        { "XDG_PUBLICSHARE_DIR", "/srv/public" },
        { "XDG_DOCUMENTS_DIR", "/home/u/My \"Docs\"" },
        { "XDG_MUSIC_DIR", "/home/u/Music" },
        { "XDG_PICTURES_DIR", "/home/u/Pictures" },
        { "XDG_VIDEOS_DIR", "/home/u/Videos" },
    };
    EXPECT_EQ(dirs, expected);
}

struct LineCase {
    const char* line;
    const char* expected; // null: the line defines nothing
};

TEST(UserDirs, AcceptsShellAssignmentsAndIgnoresEverythingElse)
{
    // Quoting follows the shell: in the raw text `/a\\b\$c` each backslash escapes the character
    // after it, which leaves `/a\b$c`. A doubled slash after `$HOME` becomes a single one.
    const LineCase cases[] = {
        { R"(XDG_MUSIC_DIR="$HOME/Music")", "/home/u/Music" },
        { R"(  XDG_MUSIC_DIR="$HOME/Music"  # trailing comment)", "/home/u/Music" },
        { R"(XDG_MUSIC_DIR=$HOME/Music)", "/home/u/Music" }, // a bare shell word
        { R"(XDG_MUSIC_DIR="$HOME")", "/home/u" },
        { R"(XDG_MUSIC_DIR="$HOME//Music")", "/home/u/Music" },
        { R"(XDG_MUSIC_DIR="/media/music")", "/media/music" },
        { R"(XDG_MUSIC_DIR="/a\\b\$c")", "/a\\b$c" },
        { R"(XDG_MUSIC_DIR="Music")", nullptr }, // relative: not allowed
        { R"(XDG_MUSIC_DIR="$HOMEX/Music")", nullptr }, // not the $HOME variable
        { R"(XDG_MUSIC_DIR="$USER/Music")", nullptr },
        { R"(XDG_MUSIC_DIR="$HOME/Music)", nullptr }, // unterminated quote
        { R"(XDG_MUSIC_DIR="$HOME/Music" extra)", nullptr },
        { R"(# XDG_MUSIC_DIR="$HOME/Music")", nullptr },
        { R"(export XDG_MUSIC_DIR="$HOME/Music")", nullptr },
        { R"(XDG_MUSIC_DIR)", nullptr },
    };
    // Every line is parsed by a call of its own, so an entry from one case cannot hide a missing
    // one in the next.
    for (const auto& [line, expected] : cases) {
        auto dirs = parse_user_dirs(line, "/home/u");
        auto found = dirs.find("XDG_MUSIC_DIR");
        if (expected) {
            // Must be fatal: the next line reads through `found`, which is not allowed for end().
            ASSERT_NE(found, dirs.end()) << line;
            EXPECT_EQ(found->second, expected) << line;
        } else {
            EXPECT_EQ(found, dirs.end()) << line;
        }
    }
}

TEST(UserDirs, LaterLinesWinAndHomeRelativeValuesNeedAHome)
{
    // The carriage returns of the CRLF line ends must not become part of the value.
    auto dirs = parse_user_dirs("XDG_MUSIC_DIR=\"/first\"\r\nXDG_MUSIC_DIR=\"/second\"\r\n", "/home/u");
    EXPECT_EQ(dirs.at("XDG_MUSIC_DIR"), "/second");

    // With an empty home, `$HOME/Music` would turn into `/Music`, a wrong but absolute path, so
    // the entry is dropped; `/v` needs no home and stays.
    auto homeless = parse_user_dirs("XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_VIDEOS_DIR=\"/v\"\n", "");
    EXPECT_FALSE(homeless.contains("XDG_MUSIC_DIR"));
    EXPECT_EQ(homeless.at("XDG_VIDEOS_DIR"), "/v");
}

} // namespace
} // namespace corvane::bridge
