/*
 * Sends commands to an initialised AppGroup without a window or a running loop and compares the
 * answers with the application's compiled facts. A granted command without a handler must be
 * answered with an error, not silence.
 */
#include "bridge/groups/app_group.hpp"
#include "context/config/build_context.hpp"
#include "group_call.hpp"

#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

TEST(AppGroup, AnswersTheApplicationsFacts)
{
    auto context = context::build_context();
    ASSERT_TRUE(context);
    host::ShellHandle handle(std::make_shared<host::ShellManager>(
        std::make_shared<const context::ShellContext>(std::move(*context)), host::LoopProxy {}, nullptr));
    AppGroup group;
    ASSERT_TRUE(group.initialize(handle, nullptr));

    // Expected answers are raw JSON text, so strings keep their quotes and the boolean has none.
    // Refusals are written with an error: prefix.
    const std::pair<const char*, const char*> cases[] = {
        { "version", R"("1.0.3")" },
        { "name", R"("Corvane E-Commerce")" },
        { "identifier", R"("com.corvane.ecommerce")" },
        { "runtime_version", R"("2.11.5")" },
        { "bundle_type", R"("deb")" },
        { "supports_multiple_windows", "true" },
        // Granted, but without a handler on this platform.
        { "register_listener", R"(error: "Command register_listener not found")" },
        { "remove_listener", R"(error: "Command remove_listener not found")" },
    };
    for (const auto& [command, expected] : cases) {
        auto answer = testing::call_group(group, command, nlohmann::json::object());
        ASSERT_TRUE(answer) << command;
        // The thread id shows that the answer was produced by this thread and not handed to
        // another one.
        EXPECT_EQ(answer->text, expected) << command;
        // Facts are answered at once, on the calling thread.
        EXPECT_EQ(answer->thread, std::this_thread::get_id()) << command;
    }
    // knows() follows the handlers, not the grants: register_listener is refused above and unknown
    // here.
    EXPECT_TRUE(group.knows("version"));
    EXPECT_FALSE(group.knows("register_listener"));
}

} // namespace
} // namespace corvane::bridge
