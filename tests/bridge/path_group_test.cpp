/*
 * Drives a PathGroup through its command interface and compares the whole answer text, so both
 * results and failures are checked as plain strings. The fixture builds a shell handle,
 * initializes the group with it, and sends each command through one helper that flattens the
 * answer. Three tests cover the path arithmetic, the wording of argument errors, and directory
 * lookups with a path appended. Initialization has to succeed before a command is sent.
 */
#include "bridge/groups/path_group.hpp"
#include "context/config/build_context.hpp"
#include "group_call.hpp"
#include "shell_without_display.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;

class PathGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here also keeps the test body from running, and the check comes before
        // the handle is dereferenced on the next step.
        m_handle = shell_without_display();
        ASSERT_TRUE(m_handle);
        ASSERT_TRUE(m_group.initialize(*m_handle, nullptr));
    }

    // Flattens an answer to its text. A command the group does not answer gives "no answer", which
    // differs from every expected string in the tables.
    std::string call(const std::string& command, BridgeBody body)
    {
        auto answer = testing::call_group(m_group, command, std::move(body));
        return answer ? answer->text : "no answer";
    }

    // Declared before the group, so it is destroyed after it and outlives everything the group
    // does.
    std::optional<host::ShellHandle> m_handle;
    PathGroup m_group { context::ShellEnv {} };
};

TEST_F(PathGroupTest, AnswersTheTextOperations)
{
    struct Case {
        const char* command;
        json args;
        std::string expected;
    };
    // In the first row the empty segment adds nothing and ".." cancels "b", so a, b/, ../c give
    // a/c. No segments at all give ".".
    const Case cases[] = {
        { "join", { { "paths", { "a", "", "b/", "../c" } } }, R"("a/c")" },
        { "join", { { "paths", json::array() } }, R"(".")" },
        { "join", { { "paths", { "/x", "y" } } }, R"("/x/y")" },
        { "normalize", { { "path", "a/./b/../c/" } }, R"("a/c/")" },
        { "normalize", { { "path", ".." } }, R"("..")" },
        { "normalize", { { "path", "" } }, R"("")" },
        { "normalize", { { "path", "/" } }, R"("//")" },
        { "resolve", { { "paths", { "/srv", "shop", "../www" } } }, R"("/srv/www")" },
        { "basename", { { "path", "/tmp/file.txt" }, { "ext", ".txt" } }, R"("file")" },
        { "basename", { { "path", "/tmp/file.txt" }, { "ext", nullptr } }, R"("file.txt")" },
        { "basename", { { "path", "/" } }, R"(error: "path does not have a basename")" },
        { "extname", { { "path", "/tmp/.bashrc" } }, R"(error: "path does not have an extension")" },
        { "extname", { { "path", "a/b.tar.gz" } }, R"("gz")" },
        { "dirname", { { "path", "/tmp/file.txt" } }, R"("/tmp")" },
        { "dirname", { { "path", "/" } }, R"(error: "path does not have a parent")" },
        { "is_absolute", { { "path", "/tmp" } }, "true" },
        { "is_absolute", { { "path", "tmp" } }, "false" },
        { "resolve_directory", { { "directory", 12 } },
            "\"" + std::string(g_getenv("TMPDIR") ? g_getenv("TMPDIR") : "/tmp") + "\"" },
        { "resolve_directory", { { "directory", 12 }, { "path", "/etc" } }, R"("/etc")" },
    };
    // The command and arguments are printed on a mismatch, because the loop itself does not say
    // which row failed.
    for (const auto& [command, args, expected] : cases)
        EXPECT_EQ(call(command, args), expected) << command << " " << args;
}

TEST_F(PathGroupTest, ArgumentErrorsNameTheKeyAndCommand)
{
    const std::string numbers = "expected one of: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
                                "18, 19, 20, 21, 22, 23";
    // Each row pairs a request, itself a command and body, with its error. A bytes body has no
    // keys to look up, yet its error still names the key that was wanted.
    const std::pair<std::pair<const char*, BridgeBody>, std::string> cases[] = {
        { { "normalize", json::object() },
            R"(error: "invalid args `path` for command `normalize`: command normalize missing required key path")" },
        { { "join", std::vector<std::uint8_t> { 1, 2 } },
            "error: \"invalid args `paths` for command `join`: command join expected a value for key paths "
            "but "
            "the IPC call used a bytes payload\"" },
        { { "join", json { { "paths", "a" } } },
            R"(error: "invalid args `paths` for command `join`: invalid type: string \"a\", expected a sequence")" },
        { { "resolve_directory", json { { "directory", 0 } } },
            "error: \"invalid args `directory` for command `resolve_directory`: invalid value: 0, " + numbers
                + "\"" },
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(call(request.first, request.second), expected) << request.first;
}

TEST_F(PathGroupTest, ResourcePathsStayUnderTheResourceDirectory)
{
    // This test runs from the build tree, so the resource directory is its executable's directory.
    std::string executable_dir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    // Dumping through json quotes and escapes the directory in the same way as a JSON string
    // answer.
    EXPECT_EQ(call("resolve_directory", json { { "directory", 11 } }), json(executable_dir).dump());
    // The leading ".." becomes a folder named _up_, so ../icons/a.png lands below the executable's
    // directory instead of beside it.
    EXPECT_EQ(call("resolve_directory", json { { "directory", 11 }, { "path", "../icons/a.png" } }),
        json(executable_dir + "/_up_/icons/a.png").dump());
}

} // namespace
} // namespace corvane::bridge
