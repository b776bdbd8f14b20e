/*
 * Tests only the last five characters of a file name against ".indd", folding ASCII A to Z to
 * lowercase, so "Report.INDD" passes and a four-character name fails before any comparison.
 */
#include "NameTest.h"

#include <algorithm>

namespace pagelore {

bool isInddName(std::string_view fileName)
{
    constexpr std::string_view suffix = ".indd";
    if (fileName.size() < suffix.size())
        return false;
    const auto tail = fileName.substr(fileName.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        const char lower = (a >= 'A' && a <= 'Z') ? char(a - 'A' + 'a') : a;
        return lower == b;
    });
}

} // namespace pagelore
