#include "Probe.h"

#include "ByteSearch.h"
#include "ChunkReader.h"
#include "ReadOnlyFile.h"
#include "ScanRules.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

namespace pagelore {

namespace {

// The first read covers the place where typical documents keep their
// records; later reads are larger so that big files stream at full speed.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kChunk = 256 * 1024;

struct SavedWindow {
    std::vector<std::uint8_t> bytes;
    bool present = false;

    void keep(std::span<const std::uint8_t> window)
    {
        bytes.assign(window.begin(), window.end());
        present = true;
    }
    std::span<const std::uint8_t> view() const { return bytes; }
};

// Evaluates every scan window in one pass over the file, remembering the
// windows that either way of ending the scan may need, and stops as soon as
// a window holds both the anchor and a version record.
class DocumentScan {
public:
    DocumentScan(ReadOnlyFile& file, const ScanTarget& target)
        : m_file(file)
        , m_target(target)
        , m_size(file.size())
    {
    }

    ScanOutcome run();

private:
    // Returns true when the window ends the scan.
    bool evaluate(std::uint64_t start, std::uint64_t end, bool last);
    ScanOutcome finish() const;
    std::span<const std::uint8_t> bytesAt(std::uint64_t start, std::uint64_t end) const
    {
        return m_view.subspan(std::size_t(start - m_viewStart), std::size_t(end - start));
    }

    ReadOnlyFile& m_file;
    const ScanTarget& m_target;
    std::uint64_t m_size;

    // The bytes in memory: the carried tail of the last read and the new read.
    std::span<const std::uint8_t> m_view;
    std::uint64_t m_viewStart = kFirstWindow;
    std::vector<std::uint64_t> m_prefixHits;

    std::optional<ScanOutcome> m_result;
    SavedWindow m_firstRecord;
    SavedWindow m_firstAnchorAndPrefix;
    SavedWindow m_firstPrefix;
    SavedWindow m_last;
    bool m_lastHasPrefix = false;
};

ScanOutcome DocumentScan::run()
{
    if (m_size <= kFirstWindow)
        return {}; // no byte to scan: no tail
    m_file.adviseSequential();
    ChunkReader reader(m_file, kFirstWindow, m_size);

    std::uint64_t window = 0;
    std::uint64_t searchFrom = kFirstWindow;
    std::vector<std::size_t> prefixHits;
    std::span<const std::uint8_t> carry;
    while (!reader.atEnd()) {
        const std::uint64_t viewStart = m_viewStart + m_view.size() - carry.size();
        m_view = reader.next(carry);
        m_viewStart = viewStart;
        const std::uint64_t end = m_viewStart + m_view.size();

        // Only the prefix is searched in the whole file: every way the scan can
        // end needs a prefix in the window, so the anchor is looked for only in
        // the few windows that hold one.
        prefixHits.clear();
        findPattern(m_view.data(), m_view.size(), std::size_t(searchFrom - m_viewStart),
            m_target.searchPrefix, prefixHits);
        for (std::size_t at : prefixHits)
            m_prefixHits.push_back(m_viewStart + at);
        // A prefix cut by the end of this read is found on the next one.
        searchFrom
            = std::max<std::uint64_t>(kFirstWindow, end - (m_target.searchPrefix.size() - 1));

        for (;;) {
            const std::uint64_t start = kFirstWindow + window * kWindowStep;
            const std::uint64_t stop = std::min(start + kWindowLength, m_size);
            if (stop > end)
                break;
            const bool last = start + kWindowLength >= m_size;
            if (evaluate(start, stop, last))
                return m_result ? *m_result : finish();
            ++window;
        }

        // Carry over only what the next windows and the next search still need.
        const std::uint64_t nextWindow = kFirstWindow + window * kWindowStep;
        const std::uint64_t keepFrom = std::min(nextWindow, searchFrom);
        carry = m_view.subspan(std::size_t(keepFrom - m_viewStart));
        auto dropBefore = [nextWindow](std::vector<std::uint64_t>& hits) {
            hits.erase(hits.begin(), std::lower_bound(hits.begin(), hits.end(), nextWindow));
        };
        dropBefore(m_prefixHits);
    }
    return finish();
}

bool DocumentScan::evaluate(std::uint64_t start, std::uint64_t end, bool last)
{
    auto inWindow = [&](const std::vector<std::uint64_t>& hits, std::size_t length) {
        auto first = std::lower_bound(hits.begin(), hits.end(), start);
        auto past = std::upper_bound(first, hits.end(), end - std::min<std::uint64_t>(end, length));
        return std::pair(first, past);
    };
    const auto [prefixFirst, prefixPast] = inWindow(m_prefixHits, m_target.searchPrefix.size());
    const bool hasPrefix = prefixFirst != prefixPast;
    const auto bytes = bytesAt(start, end);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool hasAnchor = hasPrefix && text.find(m_target.anchor) != std::string_view::npos;
    const bool hasRecord = std::any_of(prefixFirst, prefixPast, [&](std::uint64_t at) {
        return recordAt(bytes, std::size_t(at - start), m_target).has_value();
    });

    if (hasAnchor && hasRecord) {
        m_result = cutRecord(bytes, m_target, ScanState::Found);
        return true;
    }
    if (hasRecord && !m_firstRecord.present)
        m_firstRecord.keep(bytes);
    if (hasAnchor && hasPrefix && !m_firstAnchorAndPrefix.present)
        m_firstAnchorAndPrefix.keep(bytes);
    if (hasPrefix && !m_firstPrefix.present)
        m_firstPrefix.keep(bytes);
    if (last) {
        m_last.keep(bytes);
        m_lastHasPrefix = hasPrefix;
    }
    return last;
}

ScanOutcome DocumentScan::finish() const
{
    if (m_firstRecord.present)
        return cutRecord(m_firstRecord.view(), m_target, ScanState::Rescanned);
    // No version record anywhere: the scan takes the prefix as it comes.
    if (m_firstAnchorAndPrefix.present)
        return cutFirstScan(m_firstAnchorAndPrefix.view(), m_target);
    if (m_lastHasPrefix)
        return cutFirstScan(m_last.view(), m_target);
    if (m_firstPrefix.present)
        return cutSecondScan(m_firstPrefix.view(), m_target);
    return {};
}

} // namespace

bool releaseInTable(int releaseCode)
{
    return releaseCode >= 3 && releaseCode <= 21;
}

bool isProbeable(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return true;
    return std::filesystem::is_regular_file(status);
}

InddFacts probe(const std::filesystem::path& path)
{
    ReadOnlyFile file(path);
    std::array<std::uint8_t, 48> header {};
    const std::size_t headerLength = file.readAt(0, header.data(), header.size());
    auto byteAt = [&](std::size_t at) -> std::optional<std::uint8_t> {
        if (at < headerLength)
            return header[at];
        return std::nullopt;
    };

    InddFacts facts;
    facts.bigEndian = byteAt(24) == std::uint8_t(0x02);
    facts.releaseCode = byteAt(facts.bigEndian ? 32 : 29);
    facts.minorCode = byteAt(33);
    if (!facts.releaseCode || !releaseInTable(*facts.releaseCode))
        return facts;

    const auto target = ScanTarget::forHeader(facts.bigEndian, *facts.releaseCode, facts.minorCode);
    facts.majorText = target.majorText;
    facts.searchPrefix = target.searchPrefix;
    const ScanOutcome outcome = DocumentScan(file, target).run();
    facts.scanState = outcome.state;
    facts.versionText = outcome.versionText;
    facts.edition = outcome.edition;
    return facts;
}

} // namespace pagelore
