/*
 * Holds the per-document search rules and the ways of cutting a version text and platform byte out
 * of one window. ScanTarget::forHeader derives the majorText, prefix and anchor from the header.
 * recordAt tests whether a prefix occurrence starts a well-formed version record. cutRecord picks
 * among such records. cutFirstScan and cutSecondScan fall back to fixed-length tails and fixed
 * offsets when no record exists. All offsets are relative to the window passed in, and every cut
 * returns an outcome even when nothing is found.
 */
#include "ScanRules.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace pagelore {

namespace {

std::vector<std::size_t> prefixOccurrences(
    std::span<const std::uint8_t> window, std::string_view prefix)
{
    std::vector<std::size_t> found;
    const auto* begin = reinterpret_cast<const char*>(window.data());
    const std::string_view bytes(begin, window.size());
    // The search resumes past each hit, so occurrences never overlap and come out in ascending
    // order.
    for (auto at = bytes.find(prefix); at != std::string_view::npos;
         at = bytes.find(prefix, at + prefix.size()))
        found.push_back(at);
    return found;
}

bool isDigit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

// Three or four dot-separated numbers, each at least one digit.
bool isVersionNumber(std::string_view text)
{
    int groups = 1;
    bool digitsInGroup = false;
    for (char c : text) {
        if (c == '.') {
            if (!digitsInGroup)
                return false;
            ++groups;
            digitsInGroup = false;
        } else if (isDigit(std::uint8_t(c))) {
            digitsInGroup = true;
        } else {
            return false;
        }
    }
    return digitsInGroup && (groups == 3 || groups == 4);
}

std::string textOf(std::span<const std::uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string versionFromTail(std::span<const std::uint8_t> tail, const ScanTarget& target)
{
    const std::size_t take = (tail.size() > 6 && isDigit(tail[6])) ? 7 : 6;
    return target.majorText + textOf(tail.first(std::min(take, tail.size())));
}

} // namespace

std::string anchorPattern(bool bigEndian)
{
    // The explicit length of 7 makes the string take every byte of the literal as it stands.
    return bigEndian ? std::string("\x4E\x0D\x66\x0E\x30\x6A\x30", 7)
                     : std::string("\x4E\x0E\x66\x6A\x30\xE6\x30", 7);
}

ScanTarget ScanTarget::forHeader(
    bool bigEndian, int releaseCode, std::optional<std::uint8_t> minorCode)
{
    ScanTarget t;
    t.bigEndian = bigEndian;
    t.releaseCode = releaseCode;
    t.minorCode = minorCode;
    t.majorText = std::to_string(releaseCode) + ".";
    // Codes up to 9 use two fixed bytes, ordered by the header's byte order, before majorText.
    // Higher codes use one character; for example, code 16 gives majorText "16." and prefix
    // "@16.".
    if (releaseCode <= 9)
        t.searchPrefix
            = (bigEndian ? std::string("\x40\x09", 2) : std::string("\x09\x40", 2)) + t.majorText;
    else
        t.searchPrefix = "@" + t.majorText;
    t.anchor = anchorPattern(bigEndian);
    return t;
}

std::size_t ScanTarget::editionDistance() const
{
    // The ternary binds looser than +, so big-endian is always 12, while little-endian is 11 plus
    // majorText's length: 13 for "8.", 14 for "16.".
    return bigEndian ? 12 : 11 + majorText.size();
}

std::optional<RecordText> recordAt(
    std::span<const std::uint8_t> window, std::size_t at, const ScanTarget& target)
{
    std::size_t lengthAt = 0;
    std::size_t textAt = 0;
    if (target.releaseCode <= 9) {
        // The prefix holds the length byte: 09 40 (little) or 40 09 (big).
        lengthAt = target.bigEndian ? at + 1 : at;
        textAt = at + 2;
    } else {
        // For codes from 10 up, the length byte sits just before the prefix, so an occurrence at
        // offset 0 has none, and big-endian documents never yield a record.
        if (target.bigEndian || at == 0)
            return std::nullopt;
        lengthAt = at - 1;
        textAt = at + 1;
    }
    if (lengthAt >= window.size())
        return std::nullopt;
    const std::size_t length = window[lengthAt];
    // The text must end inside the window; a record cut by the window's end is rejected here, not
    // truncated.
    if (textAt + length > window.size())
        return std::nullopt;
    const auto* chars = reinterpret_cast<const char*>(window.data()) + textAt;
    const std::string_view text(chars, length);
    // Both the leading majorText and the number shape are required, so a length byte pointing at
    // unrelated digits of another release is refused.
    if (!text.starts_with(target.majorText) || !isVersionNumber(text))
        return std::nullopt;
    return RecordText {textAt, length};
}

ScanOutcome cutRecord(
    std::span<const std::uint8_t> window, const ScanTarget& target, ScanState state)
{
    std::optional<std::size_t> chosenAt;
    std::optional<RecordText> chosen;
    std::string ownRelease;
    if (target.minorCode)
        ownRelease = target.majorText + std::to_string(*target.minorCode) + ".";
    bool chosenIsOwn = false;
    for (std::size_t at : prefixOccurrences(window, target.searchPrefix)) {
        const auto record = recordAt(window, at, target);
        if (!record)
            continue;
        const auto* chars = reinterpret_cast<const char*>(window.data()) + record->textAt;
        const bool own = !ownRelease.empty()
            && std::string_view(chars, record->length).starts_with(ownRelease);
        // The last record of the document's own release wins over any other.
        if (own || !chosenIsOwn) {
            chosen = record;
            chosenAt = at;
            chosenIsOwn = own;
        }
    }
    ScanOutcome out;
    out.state = state;
    if (!chosen)
        return out;
    out.versionText = textOf(window.subspan(chosen->textAt, chosen->length));
    const std::size_t back = target.editionDistance();
    // The platform byte is read only when it lies inside the window; otherwise the edition stays
    // Undetermined.
    if (*chosenAt >= back)
        out.edition = editionOf(window[*chosenAt - back]);
    return out;
}

ScanOutcome cutFirstScan(std::span<const std::uint8_t> window, const ScanTarget& target)
{
    const auto found = prefixOccurrences(window, target.searchPrefix);
    ScanOutcome out;
    out.state = ScanState::Found;
    if (found.empty())
        return out;
    const std::size_t last = found.back();
    // The field is taken to start just after the second-to-last occurrence, or at the window's
    // start when there is only one.
    const std::size_t fieldStart
        = found.size() >= 2 ? found[found.size() - 2] + target.searchPrefix.size() : 0;
    out.versionText = versionFromTail(window.subspan(last + target.searchPrefix.size()), target);
    const std::size_t back = target.editionDistance();
    // The byte must fall inside that field; for example, occurrences at 100 and 400 with a 4-byte
    // prefix and distance 13 give a field start of 104 and read byte 387.
    if (last >= fieldStart + back)
        out.edition = editionOf(window[last - back]);
    return out;
}

ScanOutcome cutSecondScan(std::span<const std::uint8_t> window, const ScanTarget& target)
{
    const auto found = prefixOccurrences(window, target.searchPrefix);
    ScanOutcome out;
    out.state = ScanState::Rescanned;
    std::span<const std::uint8_t> tail = window;
    std::span<const std::uint8_t> field = window;
    // Without any occurrence, the whole window serves as both tail and field, so the version comes
    // from the window's first bytes.
    if (!found.empty()) {
        const std::size_t last = found.back();
        const std::size_t fieldStart
            = found.size() >= 2 ? found[found.size() - 2] + target.searchPrefix.size() : 0;
        tail = window.subspan(last + target.searchPrefix.size());
        field = window.subspan(fieldStart, last - fieldStart);
    }
    out.versionText = versionFromTail(tail, target);
    // Here the platform byte is counted forward a fixed distance from the field's start rather
    // than back from the prefix.
    const std::size_t at = target.bigEndian ? 22 : 18;
    if (at < field.size())
        out.edition = editionOf(field[at]);
    return out;
}

Edition editionOf(std::optional<std::uint8_t> platformByte)
{
    // A missing byte and every value other than 0, 1 and 3 map to Undetermined.
    if (!platformByte)
        return Edition::Undetermined;
    switch (*platformByte) {
    case 0x00:
        return Edition::Macintosh;
    case 0x01:
    case 0x03:
        return Edition::Windows;
    default:
        return Edition::Undetermined;
    }
}

} // namespace pagelore
