// What becomes of the customer's website data when the disk lets it down: a cookie file cut short
// by a lost write keeps the next cookie, and a data directory or cookie file that cannot be written
// is said once on standard error, naming the path, while the store is still shown.
#include "context/config/product.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A mount of the test's own, in the session's private mount namespace (see isolated_session.sh),
// lazily taken down again with the test.
class ScopedMount {
public:
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ~ScopedMount()
    {
        if (!m_target.empty())
            ::umount2(m_target.c_str(), MNT_DETACH);
    }

    // `target` bound onto itself, read-only.
    static std::unique_ptr<ScopedMount> read_only(const fs::path& target)
    {
        if (::mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            ADD_FAILURE() << "cannot bind " << target << ": " << std::strerror(errno);
            return nullptr;
        }
        auto made = std::unique_ptr<ScopedMount>(new ScopedMount(target));
        if (::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ADD_FAILURE() << "cannot make " << target << " read-only: " << std::strerror(errno);
            return nullptr;
        }
        return made;
    }

    // A file system of one page at `target`, filled up.
    static std::unique_ptr<ScopedMount> full(const fs::path& target)
    {
        if (::mount("corvane-full", target.c_str(), "tmpfs", 0, "size=4k,mode=0700") != 0) {
            ADD_FAILURE() << "cannot mount a tmpfs on " << target << ": " << std::strerror(errno);
            return nullptr;
        }
        auto made = std::unique_ptr<ScopedMount>(new ScopedMount(target));
        std::ofstream filler(target / "filler", std::ios::binary);
        const std::string page(4096, 'f');
        filler << page << page;
        return made;
    }

private:
    explicit ScopedMount(fs::path target)
        : m_target(std::move(target))
    {
    }

    fs::path m_target;
};

class WebsiteDataTest : public ShellTest {
protected:
    fs::path data_directory() const { return home() / ".local" / "share" / context::product::identifier; }
    fs::path cookie_file() const { return data_directory() / "cookies"; }

    void make_data_directory() const
    {
        fs::create_directories(data_directory());
        fs::permissions(data_directory(), fs::perms::owner_all);
    }
};

// libsoup appends each new cookie to the file; appended to a line cut short, it would make one
// line that is read back as neither cookie.
TEST_F(WebsiteDataTest, ACookieFileCutMidLineKeepsItsWholeCookiesAndTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(make_data_directory());
    const std::string host = "127.0.0.1";
    const std::string cart = host + "\tFALSE\t/\tFALSE\t1999999999\tcorvane_cart\tlamp-3\n";
    const std::string cut = host + "\tFALSE\t/\tFALSE\t1999999999\tcorvane_pending\tcheck";
    std::ofstream(cookie_file(), std::ios::binary) << cart << cut;

    store().add_handler("/", [this](const StoreRequest&) {
        if (store().request_count("/") == 1)
            return StoreResponse::redirect("/set-cookie?name=corvane_session&value=signed-in-42");
        return store().file_response("/index.html").value();
    });
    ShellProcess* first = launch();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(wait_for_page("/set-cookie")) << output_of(*first);
    ASSERT_TRUE(wait_until(
        [&] { return file_text(cookie_file()).find("corvane_session") != std::string::npos; }, k_wait_bound))
        << file_text(cookie_file()) << output_of(*first);
    first->end();

    const std::string kept = file_text(cookie_file());
    EXPECT_TRUE(kept.starts_with(cart)) << kept;
    EXPECT_THAT(kept, Not(HasSubstr("corvane_pending"))) << kept;

    ShellProcess* next = launch();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(wait_for_page("/")) << output_of(*next);
    const auto requests = store().requests("/");
    ASSERT_FALSE(requests.empty());
    const std::string sent = requests.back().header("cookie");
    EXPECT_THAT(sent, HasSubstr("corvane_session=signed-in-42"));
    EXPECT_THAT(sent, HasSubstr("corvane_cart=lamp-3"));
    EXPECT_THAT(sent, Not(HasSubstr("corvane_pending")));
}

// What stands in the way of the data directory or its cookie file, and the warning it gets.
struct UnwritableCase {
    const char* name;
    // Readies the obstacle; returns the mount to keep for the run, when it needs one.
    std::unique_ptr<ScopedMount> (*obstruct)(const fs::path& data_directory);
    bool cookie_file_named; // else the data directory is named
    int error;
};

void PrintTo(const UnwritableCase& unwritable, std::ostream* out)
{
    *out << unwritable.name;
}

class UnwritableWebsiteDataTest : public WebsiteDataTest,
                                  public ::testing::WithParamInterface<UnwritableCase> { };

TEST_P(UnwritableWebsiteDataTest, IsSaidOnceNamingThePathAndTheStoreIsStillShown)
{
    const UnwritableCase& unwritable = GetParam();
    ASSERT_NO_FATAL_FAILURE(make_data_directory());
    auto mount = unwritable.obstruct(data_directory());
    ASSERT_FALSE(::testing::Test::HasFailure());

    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());
    const std::string warning = unwritable.cookie_file_named
        ? "cookies are not kept: " + cookie_file().string()
            + " cannot be written: " + std::strerror(unwritable.error)
        : "website data is not kept: " + data_directory().string()
            + " cannot be written: " + std::strerror(unwritable.error);
    const std::string output = shell->process->stderr_text();
    EXPECT_THAT(output, HasSubstr(warning));
    EXPECT_EQ(output.find(warning), output.rfind(warning)) << "said more than once" << output;
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnwritableWebsiteDataTest,
    ::testing::Values(
        UnwritableCase { "ReadOnlyDirectory",
            [](const fs::path& directory) { return ScopedMount::read_only(directory); }, false, EROFS },
        UnwritableCase { "FullDisk", [](const fs::path& directory) { return ScopedMount::full(directory); },
            false, ENOSPC },
        UnwritableCase { "ReadOnlyCookieFile",
            [](const fs::path& directory) {
                std::ofstream(directory / "cookies")
                    << "127.0.0.1\tFALSE\t/\tFALSE\t1999999999\tcart\tlamp\n";
                return ScopedMount::read_only(directory / "cookies");
            },
            true, EROFS },
        UnwritableCase { "CookieFileIsADirectory",
            [](const fs::path& directory) {
                fs::create_directory(directory / "cookies");
                return std::unique_ptr<ScopedMount> {};
            },
            true, EISDIR }),
    [](const ::testing::TestParamInfo<UnwritableCase>& param_info) {
        return std::string(param_info.param.name);
    });

} // namespace
} // namespace corvane::testing
