/*
 * Wraps a POSIX descriptor for read-only access. The constructor opens the file, checks that it is
 * a regular file and caches its size. readAt loops over pread until the range is filled or the
 * file ends. Every failure becomes a ProbeError carrying strerror's text, and the descriptor is
 * closed by the destructor, or by the constructor itself before it throws.
 */
#include "ReadOnlyFile.h"

#include "Probe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pagelore {

namespace {

[[noreturn]] void fail(const char* what)
{
    // errno must still hold the failing call's code here, which is why the constructor restores it
    // after its own close.
    throw ProbeError(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
    : m_path(path)
{
    // O_NONBLOCK keeps a FIFO that slipped past the caller's check from
    // blocking the open; it changes nothing for regular files.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        fail("cannot open");
    struct stat st { };
    if (::fstat(m_fd, &st) != 0) {
        // close may overwrite errno, so fstat's code is saved and put back before fail formats the
        // message.
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
        fail("cannot examine");
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(m_fd);
        throw ProbeError("not a regular file");
    }
    // size() reports this value from here on, even if the file changes later.
    m_size = std::uint64_t(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, std::uint8_t* into, std::size_t length)
{
    std::size_t done = 0;
    while (done < length) {
        // pread takes an absolute offset, so each call leaves the descriptor's position untouched
        // and never depends on earlier reads.
        const ssize_t got = ::pread(m_fd, into + done, length - done, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read");
        }
        // Zero means end of file; for example, asking for 48 bytes of a 30-byte file returns 30.
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

void ReadOnlyFile::adviseSequential()
{
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

} // namespace pagelore
