/*
 * Pins how a request path becomes a served asset: normalising the path, trying fallback keys,
 * choosing the MIME type, repairing HTML text and completing the content security policy. Most
 * tests look paths up in a small table built from literals. Table keys start with a slash, while
 * normalised paths and messages normally go without it. DiagnosticCapture collects the lookup's
 * log records and must exist before the lookup it observes. AssetTable::production() serves where
 * a lookup must miss, so those tests need it to hold neither the requested file nor /index.html.
 */
#include "context/assets/asset_lookup.hpp"
#include "context/assets/brotli_codec.hpp"
#include "tests/support/bytes.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <glib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace corvane::context {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testing::bytes_of;

// A table as the build would produce it: every file Brotli-compressed.
AssetTable table_of(std::initializer_list<std::pair<std::string, std::string_view>> files,
    std::vector<CspHash> global_hashes = {}, AssetTable::PerFileHashes per_file_hashes = {})
{
    AssetTable::Entries entries;
    // Compression is required, not optional: find_asset treats an entry that does not decompress
    // as missing.
    for (const auto& [key, content] : files)
        entries.emplace(key, tools::brotli_compress(bytes_of(content)));
    return AssetTable(std::move(entries), std::move(global_hashes), std::move(per_file_hashes));
}

// Records the lookup's diagnostics of the context library while it lives.
class DiagnosticCapture {
public:
    struct Record {
        GLogLevelFlags level;
        std::string message;
        // Equality lets ElementsAre match whole records, and the stream operator makes a mismatch
        // readable.
        friend bool operator==(const Record&, const Record&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Record& r)
        {
            return out << r.level << ' ' << r.message;
        }
    };

    // Takes over only debug and info messages of this one log domain; other levels keep their
    // usual handler. GLib stores `this`, which is why the destructor removes the handler.
    DiagnosticCapture()
        : m_handler(g_log_set_handler(
            "corvane-context", GLogLevelFlags(G_LOG_LEVEL_DEBUG | G_LOG_LEVEL_INFO), &record, this))
    {
    }
    ~DiagnosticCapture() { g_log_remove_handler("corvane-context", m_handler); }
    // A copy would remove the same handler a second time, and GLib would still write to the first
    // object. Deleting the copy operations also rules out moves.
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    // Declared before m_handler so that it is already constructed when the handler is installed.
    std::vector<Record> records;

private:
    // Static because GLib calls a plain C function; the object arrives through the user data
    // pointer.
    static void record(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self)
    {
        // GLib may add fatal or recursion flags to the level; the mask strips them so that records
        // compare equal to a plain level.
        static_cast<DiagnosticCapture*>(self)->records.push_back(
            { GLogLevelFlags(level & G_LOG_LEVEL_MASK), message });
    }
    guint m_handler;
};

DiagnosticCapture::Record debug(std::string message)
{
    return { G_LOG_LEVEL_DEBUG, std::move(message) };
}

TEST(NormaliseAssetPath, DropsOneTrailingAndOneLeadingSlashAndDecodes)
{
    // The rows fix the order of steps: drop a trailing slash, turn an empty result into
    // index.html, drop a leading slash, then decode. So "/" is empty after the first step and
    // becomes index.html, while "//" is still "/" there and ends up empty. The invalid byte FF
    // decodes to the UTF-8 replacement character.
    const std::pair<std::string_view, std::string_view> cases[] = {
        { "", "index.html" },
        { "/", "index.html" },
        { "/shop/", "shop" },
        { "/shop", "shop" },
        { "shop", "shop" },
        { "/a%20b", "a b" },
        { "/docs/guide/", "docs/guide" },
        { "//x", "/x" }, // only one leading slash goes
        { "/x//", "x/" }, // only one trailing slash goes
        { "//", "" }, // not empty before the leading slash is removed
        { "/x%2F", "x/" }, // the trailing slash test runs before decoding
        { "/%FF.js", "\xEF\xBF\xBD.js" },
    };
    for (const auto& [request_path, normalised] : cases)
        EXPECT_EQ(normalise_asset_path(request_path), normalised) << request_path;
}

TEST(FindAsset, TriesTheFallbacksInOrderAndRecordsEachOne)
{
    DiagnosticCapture capture;
    const auto result = find_asset(*AssetTable::production(), "/shop/");

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "asset not found: shop");
    // Four keys are tried and missed. Each of the three fallbacks is announced at debug level
    // before it is tried, and only the final miss is written at info level.
    EXPECT_THAT(capture.records,
        ElementsAre(debug("Asset `shop` not found; fallback to shop.html"),
            debug("Asset `shop` not found; fallback to shop/index.html"),
            debug("Asset `shop` not found; fallback to index.html"),
            DiagnosticCapture::Record { G_LOG_LEVEL_INFO, "asset not found: shop" }));
}

struct FallbackCase {
    std::vector<std::string> keys;
    std::string_view expected; // the content of the key that must win
    std::size_t fallbacks; // debug diagnostics written before the hit
};

TEST(FindAsset, TheFirstPresentKeyWins)
{
    // The last row lists its keys in reverse, showing that the fallback order decides and not the
    // order in which files were added.
    const FallbackCase cases[] = {
        { { "/shop", "/shop.html", "/shop/index.html", "/index.html" }, "/shop", 0 },
        { { "/shop.html", "/shop/index.html", "/index.html" }, "/shop.html", 1 },
        { { "/shop/index.html", "/index.html" }, "/shop/index.html", 2 },
        { { "/index.html" }, "/index.html", 3 },
        { { "/index.html", "/shop/index.html" }, "/shop/index.html", 2 },
    };
    for (const auto& [keys, expected, fallbacks] : cases) {
        AssetTable::Entries entries;
        for (const std::string& key : keys)
            entries.emplace(key, tools::brotli_compress(bytes_of(key))); // each file's content is its own key
        const AssetTable table(std::move(entries));

        // Created anew for each row, so the count starts at zero. The lookup that hits adds no
        // record of its own.
        DiagnosticCapture capture;
        const auto result = find_asset(table, "/shop/");
        ASSERT_TRUE(result) << expected;
        EXPECT_EQ(result->bytes, bytes_of(expected));
        EXPECT_EQ(result->mime_type, "text/html") << expected; // "shop" has no dot
        EXPECT_EQ(capture.records.size(), fallbacks) << expected;
    }
}

TEST(FindAsset, TheRootIsIndexHtml)
{
    for (const std::string_view path : { "", "/" }) {
        const auto missing = find_asset(*AssetTable::production(), path);
        ASSERT_FALSE(missing);
        EXPECT_EQ(missing.error().message, "asset not found: index.html");

        // The table is a temporary that ends with this statement, so the bytes in the result must
        // not point into it.
        const auto found = find_asset(table_of({ { "/index.html", "<!doctype html>" } }), path);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->bytes, bytes_of("<!doctype html>"));
        EXPECT_EQ(found->mime_type, "text/html");
    }
}

TEST(FindAsset, DecodesThePathBeforeLookingItUp)
{
    const auto table = table_of({ { "/a b", "spaced" }, { "/caf\xC3\xA9.txt", "accented" } });

    const auto spaced = find_asset(table, "/a%20b");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->bytes, bytes_of("spaced"));

    const auto accented = find_asset(table, "/caf%C3%A9.txt");
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->mime_type, "text/plain");

    const auto missing = find_asset(*AssetTable::production(), "/a%20b");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "asset not found: a b");
}

TEST(FindAsset, HtmlIsServedAsTextWithInvalidUtf8Replaced)
{
    // The stray FF becomes one replacement character. E2 82 is the start of a three-byte sequence
    // cut short, and both bytes together also become just one.
    const auto table = table_of({ { "/page.html", "<p>ok\xFF</p>\xE2\x82" }, { "/blob.bin", "raw\xFF" } });

    const auto page = find_asset(table, "/page.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bytes, bytes_of("<p>ok\xEF\xBF\xBD</p>\xEF\xBF\xBD"));
    EXPECT_EQ(page->mime_type, "text/html");
    EXPECT_EQ(page->content_security_policy, std::nullopt); // no policy configured

    const auto blob = find_asset(table, "/blob.bin");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes, bytes_of("raw\xFF")); // other files keep their bytes
    EXPECT_EQ(blob->mime_type, "application/octet-stream");
}

TEST(FindAsset, AConfiguredPolicyIsCompletedForHtmlOnly)
{
    AssetTable::PerFileHashes per_file;
    // Per-file hashes are keyed like the files, with the leading slash. The page's script hash and
    // the table's global style hash each end up in their own directive, and both directives start
    // from the sources of default-src.
    per_file["/page.html"] = { { CspHash::Kind::Script, "'sha256-page'" } };
    const auto table = table_of({ { "/page.html", "<script>1</script>" }, { "/app.js", "1" } },
        { { CspHash::Kind::Style, "'sha256-global'" } }, std::move(per_file));
    const AssetSecurityPolicy policy { "default-src 'self'", AssetSecurityPolicy::Completion::Allowed, {} };

    const auto page = find_asset(table, "/page.html", policy);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content_security_policy,
        "default-src 'self'; script-src 'self' 'sha256-page'; style-src 'self' 'sha256-global'");

    const auto script = find_asset(table, "/app.js", policy);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->content_security_policy, std::nullopt);
    EXPECT_EQ(script->mime_type, "text/javascript");
}

TEST(FindAsset, ACorruptEntryCountsAsMissing)
{
    AssetTable::Entries entries;
    // Stored uncompressed on purpose, so decoding fails. The lookup then continues through
    // /broken.js.html and /broken.js/index.html, which do not exist, and ends at /index.html.
    entries.emplace("/broken.js", bytes_of("not brotli at all"));
    entries.emplace("/index.html", tools::brotli_compress(bytes_of("home")));
    const AssetTable table(std::move(entries));

    const auto result = find_asset(table, "/broken.js");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bytes, bytes_of("home"));
}

} // namespace
} // namespace corvane::context
