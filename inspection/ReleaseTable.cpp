/*
 * Maps a header's release code to a table row holding a product name and a badge picture name.
 * Codes 3 to 21 have rows, found by a linear search. Code 7 with minor code 5 gets its own row,
 * which is checked before the table.
 */
#include "ReleaseTable.h"

#include <array>

namespace pagelore {

namespace {

// Several consecutive codes share one badge name, so the badge alone cannot tell those releases
// apart.
constexpr std::array kReleases {
    Release {3, "Adobe InDesign CS", "cs"},
    Release {4, "Adobe InDesign CS2", "cs2"},
    Release {5, "Adobe InDesign CS3", "cs3"},
    Release {6, "Adobe InDesign CS4", "cs4"},
    Release {7, "Adobe InDesign CS5", "cs5"},
    Release {8, "Adobe InDesign CS6", "cs6"},
    Release {9, "Adobe InDesign CC", "cc"},
    Release {10, "Adobe InDesign CC 2014", "cc2014"},
    Release {11, "Adobe InDesign CC 2015", "cc2015"},
    Release {12, "Adobe InDesign CC 2017", "cc2017"},
    Release {13, "Adobe InDesign CC 2018", "cc2018"},
    Release {14, "Adobe InDesign CC 2019", "cc2018"},
    Release {15, "Adobe InDesign 2020", "cc2018"},
    Release {16, "Adobe InDesign 2021", "cc2018"},
    Release {17, "Adobe InDesign 2022", "cc2018"},
    Release {18, "Adobe InDesign 2023", "cc2018"},
    Release {19, "Adobe InDesign 2024", "cc2018"},
    Release {20, "Adobe InDesign 2025", "cc2018"},
    Release {21, "Adobe InDesign 2026", "id2026"},
};

constexpr Release kCs55 {7, "Adobe InDesign CS5.5", "cs55"};

} // namespace

std::optional<Release> releaseFor(int releaseCode, int minorCode)
{
    // This check comes first because the table's code-7 row would otherwise match; minor code 5
    // with any other release code falls through to the table.
    if (releaseCode == 7 && minorCode == 5)
        return kCs55;
    for (const Release& r : kReleases)
        if (r.code == releaseCode)
            return r;
    // Reached for codes outside 3 to 21, such as 0 for a missing header byte, or 22.
    return std::nullopt;
}

// Returns the same constant that releaseFor uses, so a caller overriding by version text gets an
// identical row.
Release cs55Release()
{
    return kCs55;
}

} // namespace pagelore
