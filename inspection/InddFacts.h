#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pagelore {

enum class ScanState { NotScanned, NoTail, Found, Rescanned };
enum class Edition { Macintosh, Windows, Undetermined };

// What one probe of a document yields. Byte strings stay raw bytes: the
// version text is only turned into display text by the window texts.
struct InddFacts {
    bool bigEndian = false;
    std::optional<std::uint8_t> releaseCode;
    std::optional<std::uint8_t> minorCode;
    std::string majorText;
    std::string searchPrefix;
    ScanState scanState = ScanState::NotScanned;
    std::optional<std::string> versionText;
    std::optional<Edition> edition;
};

} // namespace pagelore
