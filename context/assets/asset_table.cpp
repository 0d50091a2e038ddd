/*
 * Holds packaged files as Brotli data and hands out freshly decompressed copies, plus the hash
 * sources that belong to an HTML file. A missing key and an entry that cannot be decompressed look
 * the same to the caller of get(): both give nothing.
 */
#include "context/assets/asset_table.hpp"

#include "context/assets/brotli_codec.hpp"

#include <glib.h>

namespace corvane::context {

std::shared_ptr<const AssetTable> AssetTable::production()
{
    // The static is created on the first call, and C++ makes that initialisation thread-safe;
    // later calls share the same empty table.
    static const auto table = std::make_shared<const AssetTable>(Entries {});
    return table;
}

AssetTable::AssetTable(Entries entries, std::vector<CspHash> global_hashes, PerFileHashes per_file_hashes)
    : m_entries(std::move(entries))
    , m_global_hashes(std::move(global_hashes))
    , m_per_file_hashes(std::move(per_file_hashes))
{
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const
{
    const auto entry = m_entries.find(key);
    if (entry == m_entries.end())
        return std::nullopt;
    auto bytes = brotli_decompress(entry->second);
    if (!bytes) {
        // Only a table built from bad data gets here; to the page the file simply does not exist.
        g_debug("Asset `%.*s` cannot be decompressed: %s", static_cast<int>(key.size()), key.data(),
            bytes.error().message.c_str());
        return std::nullopt;
    }
    return std::move(bytes).value();
}

std::vector<CspHash> AssetTable::csp_hashes(std::string_view html_key) const
{
    // Works on a copy so the global list stays unchanged. Duplicates may remain here; add_hashes
    // skips a source the directive already has.
    std::vector<CspHash> hashes = m_global_hashes;
    if (const auto own = m_per_file_hashes.find(html_key); own != m_per_file_hashes.end())
        hashes.insert(hashes.end(), own->second.begin(), own->second.end());
    return hashes;
}

} // namespace corvane::context
