#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pagelore {

class ReadOnlyFile;

// Reads a file front to back in chunks. Each chunk is handed out with the
// bytes the caller carries over from the previous one copied just in front
// of it, so that a window spanning two reads is whole in memory.
class ChunkReader {
public:
    static constexpr std::size_t kCarryRoom = 16 * 1024;

    ChunkReader(ReadOnlyFile& file, std::uint64_t from, std::uint64_t to);

    bool atEnd() const { return m_next >= m_to; }
    // The carried bytes followed by the next chunk. Throws ProbeError.
    std::span<const std::uint8_t> next(std::span<const std::uint8_t> carry);

private:
    ReadOnlyFile& m_file;
    std::uint64_t m_next;
    std::uint64_t m_to;
    bool m_first = true;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace pagelore
