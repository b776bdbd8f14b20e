/*
 * Turns one probe's facts into the result window's texts. The release row sets the badge, release
 * and application texts. The scan state and the raw version bytes then decide the version and
 * edition texts, and a version pattern may swap the badge and release. inspectDocument runs the
 * probe and then this conversion, optionally handing the raw facts back too.
 */
#include "WindowTexts.h"

#include "Probe.h"
#include "ReleaseTable.h"

namespace pagelore {

std::string editionText(Edition edition)
{
    switch (edition) {
    case Edition::Macintosh:
        return "Macintosh Edition";
    case Edition::Windows:
        return "Windows Edition";
    case Edition::Undetermined:
        break;
    }
    return kUnknown;
}

std::string displayVersion(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    // Each byte outside 0x20 to 0x7E becomes the three-byte UTF-8 form of U+FFFD, so the text can
    // grow; "8.\x01" becomes five bytes.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F)
            text.push_back(char(c));
        else
            text += "\xEF\xBF\xBD";
    }
    return text;
}

WindowTexts windowTextsFor(const InddFacts& facts)
{
    WindowTexts texts;
    texts.version = kVersionUnknown;
    // A header too short to hold the release code counts as code 0.
    const int code = facts.releaseCode.value_or(0);
    const auto release = releaseFor(code, facts.minorCode.value_or(0));
    // A code without a row gets a fixed text when it is below 3, or a text naming the code when it
    // is above the table. The application and edition stay empty, and the version stays the
    // initial unknown text.
    if (!release) {
        texts.badge = "und";
        texts.release = code < 3 ? std::string("InDesign CSより下位")
                                 : "Ver." + std::to_string(code) + " InDesign 2026より新しい";
        return texts;
    }
    texts.badge = release->badge;
    texts.release = release->productName;
    texts.application = release->productName;
    // NoTail, or a scan that found no version bytes, shows the unknown text for both version and
    // edition while keeping the release row's names.
    if (facts.scanState == ScanState::NoTail || !facts.versionText) {
        texts.version = kUnknown;
        texts.edition = kUnknown;
        return texts;
    }
    texts.version = displayVersion(*facts.versionText);
    // A version text with 5 after the major digit is CS5.5's, whatever the
    // header said; the application to address stays the header's.
    if (facts.versionText->size() >= 3 && (*facts.versionText)[2] == '5') {
        texts.badge = cs55Release().badge;
        texts.release = cs55Release().productName;
    }
    texts.edition = editionText(facts.edition.value_or(Edition::Undetermined));
    return texts;
}

WindowTexts inspectDocument(const std::filesystem::path& path, InddFacts* factsOut)
{
    const InddFacts facts = probe(path);
    // A null factsOut skips the copy; the texts are returned either way.
    if (factsOut)
        *factsOut = facts;
    return windowTextsFor(facts);
}

} // namespace pagelore
