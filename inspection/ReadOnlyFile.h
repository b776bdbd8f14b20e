#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pagelore {

// A document opened read-only; closed when the object goes. Throws
// ProbeError with the system's reason when opening or reading fails.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::uint64_t size() const { return m_size; }
    // Reads up to `length` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length);
    // Tells the system the file is read front to back once.
    void adviseSequential();

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::filesystem::path m_path;
};

} // namespace pagelore
