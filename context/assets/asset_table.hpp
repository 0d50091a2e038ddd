#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// A content-security-policy hash source of one inline script or style, e.g. "'sha256-…'".
struct CspHash {
    enum class Kind { Script, Style };

    Kind kind;
    std::string source;

    friend bool operator==(const CspHash&, const CspHash&) = default;
};

// The front-end files packaged into the program, fixed at build time and read-only afterwards,
// so it is shared between the UI thread and the workers without locks.
class AssetTable {
public:
    // Key: the file's path below the front-end root, beginning with "/". Value: the file, Brotli-compressed.
    using Entries = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;
    using PerFileHashes = std::map<std::string, std::vector<CspHash>, std::less<>>;

    // The table of this build: the store's front end is remote, so nothing is packaged.
    static std::shared_ptr<const AssetTable> production();

    explicit AssetTable(
        Entries entries, std::vector<CspHash> global_hashes = {}, PerFileHashes per_file_hashes = {});

    // The decompressed bytes of an entry, or nothing. Decompresses on every call: entries stay
    // compressed to keep the program small, and there is no cache.
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
    bool contains(std::string_view key) const { return m_entries.contains(key); }

    // The hash sources for an HTML file: the global ones followed by the file's own.
    std::vector<CspHash> csp_hashes(std::string_view html_key) const;

    // Run once when the shell starts; a table fixed at build time has nothing to prepare.
    void setup() const { }

    bool empty() const { return m_entries.empty(); }

private:
    Entries m_entries;
    std::vector<CspHash> m_global_hashes;
    PerFileHashes m_per_file_hashes;
};

} // namespace corvane::context
