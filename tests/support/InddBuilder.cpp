/*
 * Assembles a document image in one std::string. The constructor writes a 48-byte header. Chained
 * calls then write bytes at given offsets, growing the string with zeros as needed, until writeTo
 * saves it. searchPrefix and recordAt both follow the release code and byte order chosen at
 * construction, so a record written by recordAt lies where a search for searchPrefix would look.
 */
#include "InddBuilder.h"

#include <fstream>
#include <stdexcept>

namespace pagelore::fixtures {

namespace {
// The 16-byte GUID every InDesign document starts with.
constexpr std::string_view kGuid(
    "\x06\x06\xED\xF5\xD8\x1D\x46\xE5\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D", 16);
} // namespace

InddBuilder::InddBuilder(int releaseCode, int minorCode, bool bigEndian)
    : m_code(releaseCode)
    , m_bigEndian(bigEndian)
{
    // 48 zero bytes hold the header fields: GUID at 0, "DOCUMENT" at 16, byte-order flag at 24,
    // release code at 29 or 32, minor code at 33.
    m_bytes.assign(48, '\0');
    m_bytes.replace(0, 16, kGuid);
    m_bytes.replace(16, 8, "DOCUMENT");
    m_bytes[24] = bigEndian ? 2 : 1;
    // The release code goes at 29 for little-endian and at 32 for big-endian; the minor code is
    // always at 33.
    m_bytes[bigEndian ? 32 : 29] = char(releaseCode);
    m_bytes[33] = char(minorCode);
}

InddBuilder InddBuilder::raw(std::string_view bytes)
{
    // m_code stays 0 and the order little-endian, so later recordAt or searchPrefix calls use the
    // below-10 layout.
    InddBuilder b;
    b.m_bytes.assign(bytes);
    return b;
}

void InddBuilder::ensure(std::size_t length)
{
    if (m_bytes.size() < length)
        m_bytes.resize(length, '\0');
}

InddBuilder& InddBuilder::size(std::size_t length)
{
    // Truncates as well as grows, so it can cut off anything written past length.
    m_bytes.resize(length, '\0');
    return *this;
}

InddBuilder& InddBuilder::bytesAt(std::size_t offset, std::string_view bytes)
{
    // Grows the string first, because std::string::replace throws when the offset lies past the
    // end.
    ensure(offset + bytes.size());
    m_bytes.replace(offset, bytes.size(), bytes);
    return *this;
}

InddBuilder& InddBuilder::anchorAt(std::size_t offset)
{
    // The UTF-16 text U+4E0D U+660E U+306A U+30E6 in the document's byte order.
    return bytesAt(offset,
        m_bigEndian ? std::string_view("\x4E\x0D\x66\x0E\x30\x6A\x30\xE6", 8)
                    : std::string_view("\x0D\x4E\x0E\x66\x6A\x30\xE6\x30", 8));
}

std::string InddBuilder::searchPrefix() const
{
    const std::string major = std::to_string(m_code) + ".";
    // For example, release 21 gives "@21.", while release 8 gives "\t@8." little-endian and
    // "@\t8." big-endian.
    if (m_code >= 10)
        return "@" + major;
    return (m_bigEndian ? std::string("@\t") : std::string("\t@")) + major;
}

InddBuilder& InddBuilder::recordAt(
    std::size_t prefixAt, std::string_view text, std::uint8_t platform)
{
    if (text.size() > 255)
        throw std::invalid_argument("record text longer than 255 bytes");
    const char length = char(text.size());
    std::size_t lengthAt = 0;
    if (m_bigEndian) {
        lengthAt = prefixAt + 1;
        bytesAt(prefixAt, std::string("@") + length + std::string(text));
    } else if (m_code >= 10) {
        lengthAt = prefixAt - 1;
        bytesAt(lengthAt, std::string(1, length) + "@" + std::string(text));
    } else {
        lengthAt = prefixAt;
        bytesAt(prefixAt, std::string(1, length) + "@" + std::string(text));
    }
    return bytesAt(lengthAt - 13, std::string(1, char(platform)));
}

InddBuilder& InddBuilder::prefixAt(std::size_t offset, std::string_view tail)
{
    return bytesAt(offset, searchPrefix() + std::string(tail));
}

void InddBuilder::writeTo(const std::filesystem::path& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(m_bytes.data(), std::streamsize(m_bytes.size()));
    // One check after the write covers both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace pagelore::fixtures
