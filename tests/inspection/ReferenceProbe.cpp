/*
 * A plain reference reading of an InDesign-like document, for comparison with the real probe: it
 * reads header bytes, chooses a scan target from the release code, cuts the rest of the document
 * into windows of kWindowLength bytes every kWindowStep bytes from kFirstWindow, and flags what
 * each window holds. It then takes the outcome from the earliest window that meets the
 * highest-ranked test, in a fixed order of five tests. The header and the tail are read from the
 * same string, but header bytes count only within the first 48.
 */
#include "ReferenceProbe.h"

#include "Probe.h"
#include "ScanRules.h"

#include <algorithm>
#include <span>
#include <vector>

using namespace pagelore;

namespace {

// One slice of the document plus what was found in it: the anchor text, at least one search-prefix
// hit, and whether any hit yields a record.
struct Window {
    std::span<const std::uint8_t> bytes;
    bool anchor = false;
    bool prefix = false;
    bool record = false;
};

} // namespace

InddFacts referenceProbe(const std::string& document)
{
    InddFacts facts;
    const auto* data = reinterpret_cast<const std::uint8_t*>(document.data());
    // Header bytes exist only below 48 and below the document size, so a byte past either limit is
    // nullopt even when the document is longer.
    auto byteAt = [&](std::size_t at) -> std::optional<std::uint8_t> {
        if (at < std::min<std::size_t>(document.size(), 48))
            return data[at];
        return std::nullopt;
    };
    // A missing byte 24 compares unequal to 2, so a short header reads as little-endian.
    facts.bigEndian = byteAt(24) == std::uint8_t(2);
    // The release byte sits at 32 for big-endian and at 29 otherwise; a header of three bytes
    // leaves it nullopt and returns at the next check with the default state.
    facts.releaseCode = byteAt(facts.bigEndian ? 32 : 29);
    facts.minorCode = byteAt(33);
    if (!facts.releaseCode || !releaseInTable(*facts.releaseCode))
        return facts;
    const auto target = ScanTarget::forHeader(facts.bigEndian, *facts.releaseCode, facts.minorCode);
    facts.majorText = target.majorText;
    facts.searchPrefix = target.searchPrefix;
    facts.scanState = ScanState::NoTail;
    facts.edition = Edition::Undetermined;
    // With nothing past the first window there are no windows to flag: the result is NoTail with
    // an undetermined edition.
    if (document.size() <= kFirstWindow)
        return facts;

    std::vector<Window> windows;
    for (std::uint64_t start = kFirstWindow;; start += kWindowStep) {
        // The last window is cut short at the document end instead of reaching past it.
        const std::uint64_t end = std::min<std::uint64_t>(start + kWindowLength, document.size());
        Window w;
        w.bytes = {data + start, std::size_t(end - start)};
        const std::string_view text(document.data() + start, end - start);
        w.anchor = text.find(target.anchor) != std::string_view::npos;
        // Searching again from at + 1 also catches prefix hits that overlap, and a window counts
        // as holding a record if any one hit yields one.
        for (auto at = text.find(target.searchPrefix); at != std::string_view::npos;
             at = text.find(target.searchPrefix, at + 1)) {
            w.prefix = true;
            w.record = w.record || recordAt(w.bytes, at, target).has_value();
        }
        windows.push_back(w);
        // The loop stops once a window reaches the document end, so it always pushes at least one
        // window.
        if (start + kWindowLength >= document.size())
            break;
    }

    auto first
        = [&](auto predicate) { return std::find_if(windows.begin(), windows.end(), predicate); };
    auto apply = [&](const ScanOutcome& o) {
        facts.scanState = o.state;
        facts.versionText = o.versionText;
        facts.edition = o.edition;
        return facts;
    };
    // Outcomes by priority: anchor and record in one window gives Found; any record gives
    // Rescanned; anchor with a prefix gives a first-scan cut; then the last window's prefix; then
    // any prefix gives a second-scan cut.
    if (auto w = first([](const Window& w) { return w.anchor && w.record; }); w != windows.end())
        return apply(cutRecord(w->bytes, target, ScanState::Found));
    if (auto w = first([](const Window& w) { return w.record; }); w != windows.end())
        return apply(cutRecord(w->bytes, target, ScanState::Rescanned));
    if (auto w = first([](const Window& w) { return w.anchor && w.prefix; }); w != windows.end())
        return apply(cutFirstScan(w->bytes, target));
    // Never empty here, since the loop pushed at least one window before breaking.
    if (windows.back().prefix)
        return apply(cutFirstScan(windows.back().bytes, target));
    if (auto w = first([](const Window& w) { return w.prefix; }); w != windows.end())
        return apply(cutSecondScan(w->bytes, target));
    // No prefix anywhere keeps the NoTail and Undetermined values set above.
    return facts;
}
