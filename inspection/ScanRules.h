#pragma once

#include "InddFacts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pagelore {

// Where the scan looks: windows of 6144 bytes from offset 40960 on, every
// 4096 bytes, so that neighbours overlap by 2048 bytes.
inline constexpr std::uint64_t kFirstWindow = 40960;
inline constexpr std::uint64_t kWindowLength = 6144;
inline constexpr std::uint64_t kWindowStep = 4096;

// The anchor text, in the document's byte order.
std::string anchorPattern(bool bigEndian);

// What the scan of one document is looking for, derived from its header.
struct ScanTarget {
    bool bigEndian = false;
    int releaseCode = 0; // 3..21
    std::optional<std::uint8_t> minorCode;
    std::string majorText; // "8."
    std::string searchPrefix; // 09 40 38 2E, 40 31 36 2E, ...
    std::string anchor;

    static ScanTarget forHeader(
        bool bigEndian, int releaseCode, std::optional<std::uint8_t> minorCode);
    // How many bytes before a prefix occurrence its platform byte lies.
    std::size_t editionDistance() const;
};

// A version record stored at a prefix occurrence: its text and where it lies.
struct RecordText {
    std::size_t textAt = 0;
    std::size_t length = 0;
};

// The record standing at the prefix occurrence `at` of `window`, if its
// length byte and its whole text lie inside the window and the text is the
// major text followed by three or four dot-separated numbers in all.
std::optional<RecordText> recordAt(
    std::span<const std::uint8_t> window, std::size_t at, const ScanTarget& target);

struct ScanOutcome {
    ScanState state = ScanState::NoTail;
    std::optional<std::string> versionText;
    Edition edition = Edition::Undetermined;
};

// Cuts the version record out of a window known to hold one: the last record
// of the document's own release and minor code, else the last record.
ScanOutcome cutRecord(
    std::span<const std::uint8_t> window, const ScanTarget& target, ScanState state);

// The cuts for documents without any version record: the tail behind the
// last prefix, and the platform byte counted back from that prefix (first
// scan) or forward from the start of the field before it (second scan).
ScanOutcome cutFirstScan(std::span<const std::uint8_t> window, const ScanTarget& target);
ScanOutcome cutSecondScan(std::span<const std::uint8_t> window, const ScanTarget& target);

Edition editionOf(std::optional<std::uint8_t> platformByte);

} // namespace pagelore
