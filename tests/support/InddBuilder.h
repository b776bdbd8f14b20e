#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pagelore::fixtures {

// Builds synthetic InDesign documents byte by byte: the header fields the
// probe reads, the anchor text, and version records laid out as InDesign
// stores them (length byte, "@", text; platform byte 13 bytes before the
// length byte). Everything not written is zero.
class InddBuilder {
public:
    explicit InddBuilder(int releaseCode, int minorCode = 0, bool bigEndian = false);
    // A bare file of the given bytes, for headers that are not a document's.
    static InddBuilder raw(std::string_view bytes);

    InddBuilder& size(std::size_t length);
    InddBuilder& bytesAt(std::size_t offset, std::string_view bytes);
    InddBuilder& anchorAt(std::size_t offset);
    // A version record whose search-prefix occurrence starts at `prefixAt`.
    InddBuilder& recordAt(std::size_t prefixAt, std::string_view text, std::uint8_t platform);
    // The search prefix alone, followed by `tail`: no record, just the pattern.
    InddBuilder& prefixAt(std::size_t offset, std::string_view tail);

    std::string searchPrefix() const;
    const std::string& bytes() const { return m_bytes; }
    void writeTo(const std::filesystem::path& path) const;

private:
    InddBuilder() = default;
    void ensure(std::size_t length);

    int m_code = 0;
    bool m_bigEndian = false;
    std::string m_bytes;
};

inline constexpr std::size_t kTypicalRecordAt = 53900;

} // namespace pagelore::fixtures
