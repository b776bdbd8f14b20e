#pragma once

#include "InddFacts.h"

#include <filesystem>
#include <stdexcept>

namespace pagelore {

// A document that cannot be opened or read.
class ProbeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True for the release codes that have a row in the release table.
bool releaseInTable(int releaseCode);

// Whether the probe may open the file: anything but an existing non-regular
// file (a FIFO would block, a device would never end). A path that cannot be
// examined is left to the probe, which then reports why.
bool isProbeable(const std::filesystem::path& path);

// Reads the header and scans the document for its version record.
// Read-only; throws ProbeError when the file cannot be opened or read.
InddFacts probe(const std::filesystem::path& path);

} // namespace pagelore
