#include "ChunkReader.h"

#include "Probe.h"
#include "ReadOnlyFile.h"

#include <algorithm>
#include <cstring>

namespace pagelore {

namespace {
// The first read covers the place where typical documents keep their
// records. Later reads stay small enough for the bytes to be searched while
// they are still in the processor's cache after the copy from the system.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kChunk = 256 * 1024;
} // namespace

ChunkReader::ChunkReader(ReadOnlyFile& file, std::uint64_t from, std::uint64_t to)
    : m_file(file)
    , m_next(from)
    , m_to(to)
    , m_bytes(kCarryRoom + kChunk)
{
}

std::span<const std::uint8_t> ChunkReader::next(std::span<const std::uint8_t> carry)
{
    if (carry.size() > kCarryRoom)
        throw ProbeError("internal error: carried bytes exceed their room");
    // The carry lies in this same buffer, behind the room: move it first.
    std::uint8_t* front = m_bytes.data() + kCarryRoom - carry.size();
    if (!carry.empty())
        std::memmove(front, carry.data(), carry.size());

    const std::size_t length
        = std::size_t(std::min<std::uint64_t>(m_first ? kFirstChunk : kChunk, m_to - m_next));
    m_first = false;
    const std::size_t got = m_file.readAt(m_next, m_bytes.data() + kCarryRoom, length);
    if (got < length)
        throw ProbeError("the file became shorter while it was read");
    m_next += length;
    return {front, carry.size() + length};
}

} // namespace pagelore
