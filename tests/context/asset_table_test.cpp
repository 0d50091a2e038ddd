/*
 * Checks the table that maps paths to compressed files: lookups, the shared production instance,
 * and the order of the policy hashes handed out for a path.
 */
#include "context/assets/asset_table.hpp"
#include "context/assets/brotli_codec.hpp"
#include "tests/support/bytes.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane::context {
namespace {

using ::testing::ElementsAre;

using testing::bytes_of;

TEST(AssetTable, TheProductionTableIsEmptyAndShared)
{
    const auto table = AssetTable::production();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->empty());
    EXPECT_EQ(table->get("/index.html"), std::nullopt);
    EXPECT_TRUE(table->csp_hashes("/index.html").empty());
    // Compares the pointers, so both calls must return the same object and not two equal empty
    // tables.
    EXPECT_EQ(AssetTable::production(), table);
    table->setup();
}

TEST(AssetTable, GetDecompressesTheEntryOnEveryCall)
{
    const std::string content(20000, 'z');
    AssetTable::Entries entries;
    entries.emplace("/big.txt", tools::brotli_compress(bytes_of(content)));
    const AssetTable table(std::move(entries));

    auto first = table.get("/big.txt");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, bytes_of(content));
    // Overwriting the result with three zero bytes would damage the next lookup if get() handed
    // out shared storage.
    first->assign(3, 0); // the caller owns its copy; the next call is unaffected
    EXPECT_EQ(table.get("/big.txt"), bytes_of(content));

    // Keys match exactly: neither a missing slash nor a difference in case is forgiven.
    EXPECT_EQ(table.get("big.txt"), std::nullopt); // keys begin with "/"
    EXPECT_EQ(table.get("/BIG.txt"), std::nullopt);
}

TEST(AssetTable, CspHashesAreTheGlobalOnesFollowedByTheFilesOwn)
{
    const CspHash global_script { CspHash::Kind::Script, "'sha256-g1'" };
    const CspHash global_style { CspHash::Kind::Style, "'sha256-g2'" };
    const CspHash own { CspHash::Kind::Script, "'sha256-own'" };
    AssetTable::PerFileHashes per_file;
    per_file["/index.html"] = { own };
    // The entries are empty, yet "/index.html" still gets its own hash, so hashes do not depend on
    // a file being present. A path without hashes of its own gets just the global ones.
    const AssetTable table({}, { global_script, global_style }, std::move(per_file));

    EXPECT_THAT(table.csp_hashes("/index.html"), ElementsAre(global_script, global_style, own));
    EXPECT_THAT(table.csp_hashes("/other.html"), ElementsAre(global_script, global_style));
}

} // namespace
} // namespace corvane::context
