/*
 * Pins down the results of the path functions with tables of inputs and expected texts.
 * Normalising, joining and resolving are compared directly. The functions that can fail share a
 * helper in which an empty expectation stands for failure with one fixed message. Apart from the
 * test that starts from the process's current directory, the results depend only on the texts
 * given.
 */
#include "bridge/core/paths/path_algorithms.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::bridge {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// A ".." removes the name before it if there is one: in `a/../../b` the first cancels `a`, the
// second has nothing left to cancel and stays, giving `../b`. A backslash at the end also counts
// as a trailing separator, but it is kept as part of the name, so `a\` becomes `a\/`.
TEST(PathNormalize, CollapsesDotsAndKeepsTheTrailingSeparator)
{
    const TextCase cases[] = {
        { "a/./b/../c/", "a/c/" },
        { "..", ".." },
        { ".", "." },
        { "", "" },
        { "/", "//" }, // the root, then the kept trailing separator
        { "/a//b///c", "/a/b/c" },
        { "/a/b/..", "/a" },
        { "/..", "/" }, // nothing above the root
        { "/../a", "/a" },
        { "../a", "../a" }, // a relative path keeps the ".." it cannot remove
        { "../../x", "../../x" },
        { "../../..", "../../.." },
        { "../../../x", "../../../x" },
        { "../../../../x/..", "../../../.." },
        { "a/../../b", "../b" },
        { "../a/..", ".." },
        { "./../a", "../a" },
        { "./a/b", "a/b" },
        { "a\\", "a\\/" },
        { "a/..", "." }, // cancelled out: stays relative
        { "a/../", "./" },
        { "../", "../" },
        { "./", "./" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalize_path(input), expected) << input;
}

// The elements in order, and the single path they must give.
struct ListCase {
    std::vector<std::string> paths;
    std::string expected;
};

// Differs from normalising a single path in its edge cases: nothing to join gives "." instead of
// an empty text, "/" stays "/" instead of becoming "//", and a trailing separator is dropped, as
// in `a/` and `./b/` giving `a/b`.
TEST(PathJoin, JoinsWithSeparatorsAndNormalises)
{
    const ListCase cases[] = {
        { { "a", "", "b/", "../c" }, "a/c" },
        { {}, "." },
        { { "/x", "y" }, "/x/y" },
        { { "a", "/b" }, "a/b" }, // an absolute element does not replace
        { { "a", ".." }, "." },
        { { "..", "a" }, "../a" }, // a relative path keeps its leading ".."
        { { "a", "..", "..", "b" }, "../b" },
        { { "../../..", "x" }, "../../../x" },
        { { "..", "..", "..", ".." }, "../../../.." },
        { { "/", "..", "a" }, "/a" }, // nothing above the root
        { { "", "" }, "." },
        { { "/" }, "/" },
        { { "a/", "./b/" }, "a/b" },
    };
    for (const auto& [paths, expected] : cases)
        EXPECT_EQ(join_paths(paths), expected) << ::testing::PrintToString(paths);
}

// The directory is passed in, so the results do not depend on where the tests run. From /home/u,
// `../..` leads to the root, the next `..` stays there, and `tmp` gives /tmp.
TEST(PathResolve, AppliesElementsOntoTheCurrentDirectory)
{
    const ListCase cases[] = {
        { {}, "/home/u" },
        { { "a", "b" }, "/home/u/a/b" },
        { { "a", "/etc", "x" }, "/etc/x" }, // an absolute element replaces what came before
        { { "../..", "..", "tmp" }, "/tmp" },
        { { "./a/./b/" }, "/home/u/a/b" },
        { { "" }, "/home/u" },
    };
    for (const auto& [paths, expected] : cases)
        EXPECT_EQ(resolve_paths("/home/u", paths), expected) << ::testing::PrintToString(paths);
}

// This form finds the current directory itself and so returns a result that can fail.
TEST(PathResolve, StartsFromTheProcessCurrentDirectory)
{
    // The absolute first element replaces the current directory, so the expected text is known
    // wherever the test runs.
    auto resolved = resolve_paths(std::vector<std::string> { "/a", "b", "..", "c" });
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, "/a/c");
    auto here = resolve_paths(std::vector<std::string> {});
    ASSERT_TRUE(here);
    // The actual directory differs from run to run, so only its leading slash is checked.
    EXPECT_TRUE(here->starts_with('/'));
}

struct FallibleCase {
    std::string input;
    std::optional<std::string> expected; // empty: the operation fails
};

// Takes a plain function pointer, so an operation with more parameters needs a wrapper such as
// `basename_only`. All failing cases of one call must give the same `failure` text. An ASSERT that
// fails leaves this function, so the cases after it are not tried.
void expect_cases(const char* what, Result<std::string> (*operation)(std::string_view),
    std::initializer_list<FallibleCase> cases, const std::string& failure)
{
    for (const auto& [input, expected] : cases) {
        auto answer = operation(input);
        // Tests whether an expectation is present, not whether it is empty: "" means success with
        // an empty text, as for the dirname of `a`.
        if (expected) {
            ASSERT_TRUE(answer) << what << " " << input << ": " << answer.error().message;
            EXPECT_EQ(*answer, *expected) << what << " " << input;
        } else {
            ASSERT_FALSE(answer) << what << " " << input << " gave " << *answer;
            EXPECT_EQ(answer.error().message, failure) << what << " " << input;
        }
    }
}

// A trailing separator does not count as a component, so `/tmp/dir/` gives `/tmp`. A single
// relative name has the empty text as its parent, while the root and the empty path have none and
// fail.
TEST(PathDirname, DropsTheLastComponent)
{
    expect_cases("dirname", path_dirname,
        {
            { "/tmp/file.txt", "/tmp" },
            { "/tmp/dir/", "/tmp" },
            { "/a", "/" },
            { "a", "" },
            { "a/b", "a" },
            { "./a", "." },
            { "../a", ".." },
            { "a/./b", "a" },
            { "/", std::nullopt },
            { "", std::nullopt },
        },
        "path does not have a parent");
}

// A name ending in a dot has an empty extension, which is a success, while a name without a dot
// fails. A leading dot does not begin an extension, so `.bashrc` has none, and a dot in a
// directory's name is not looked at.
TEST(PathExtname, IsTheTextAfterTheLastDotOfTheName)
{
    expect_cases("extname", path_extname,
        {
            { "/tmp/file.txt", "txt" },
            { "archive.tar.gz", "gz" },
            { "a.", "" },
            { "dir.d/file", std::nullopt },
            { "/tmp/.bashrc", std::nullopt },
            { "noext", std::nullopt },
            { "a/..", std::nullopt },
            { "/", std::nullopt },
            { "", std::nullopt },
        },
        "path does not have an extension");
}

// Fixes the second parameter to "no ending", which gives `path_basename` the signature
// `expect_cases` needs.
Result<std::string> basename_only(std::string_view path)
{
    return path_basename(path, std::nullopt);
}

// The root, ".", and a path ending in ".." have no last name and fail, while a trailing separator
// is passed over.
TEST(PathBasename, IsTheLastName)
{
    expect_cases("basename", basename_only,
        {
            { "/tmp/file.txt", "file.txt" },
            { "/tmp/dir/", "dir" },
            { "a", "a" },
            { "/", std::nullopt },
            { "", std::nullopt },
            { "a/..", std::nullopt },
            { ".", std::nullopt },
        },
        "path does not have a basename");
}

// The ending is compared as plain text, not as an extension: `txt` without its dot leaves `a.`,
// and `.txt` taken from a file of that name leaves an empty text. Only one copy goes, so
// `a.txt.txt` becomes `a.txt`, and an ending that does not match changes nothing.
TEST(PathBasename, RemovesTheGivenEndingOnce)
{
    struct Case {
        std::string path;
        std::string ext;
        std::string expected;
    };
    const Case cases[] = {
        { "/tmp/file.txt", ".txt", "file" },
        { "a.txt", ".txt", "a" },
        { ".txt", ".txt", "" },
        { "a.txt.txt", ".txt", "a.txt" },
        { "a.txt", ".md", "a.txt" },
        { "a.txt", "txt", "a." },
    };
    for (const auto& [path, ext, expected] : cases) {
        auto answer = path_basename(path, ext);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(*answer, expected) << path << " " << ext;
    }
}

// Only a leading slash counts, so the empty path and one beginning with "./" are both relative.
TEST(PathIsAbsolute, MeansBeginningWithTheRoot)
{
    EXPECT_TRUE(path_is_absolute("/"));
    EXPECT_TRUE(path_is_absolute("/a/b"));
    EXPECT_FALSE(path_is_absolute("a/b"));
    EXPECT_FALSE(path_is_absolute(""));
    EXPECT_FALSE(path_is_absolute("./a"));
}

} // namespace
} // namespace corvane::bridge
