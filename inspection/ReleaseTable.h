#pragma once

#include <optional>
#include <string_view>

namespace pagelore {

// One row of the release table: what a release code (and, for code 7, the
// minor code) stands for.
struct Release {
    int code;
    std::string_view productName; // also the InDesign application's name
    std::string_view badge; // picture name
};

// The row for a release code, or nothing for codes outside the table.
std::optional<Release> releaseFor(int releaseCode, int minorCode);

// The row that CS5.5 documents get, whichever code their header has.
Release cs55Release();

} // namespace pagelore
