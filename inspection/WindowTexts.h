#pragma once

#include "InddFacts.h"

#include <filesystem>
#include <string>

namespace pagelore {

// What a result window shows for one document, as UTF-8 texts.
struct WindowTexts {
    std::string badge; // picture name of the release badge
    std::string release; // Label2
    std::string edition; // Label3
    std::string version; // Label4
    std::string application; // InDVer: the InDesign application to address
};

// The texts a result window shows before anything is filled in.
inline constexpr const char* kVersionUnknown = "サブバージョン不明";
inline constexpr const char* kUnknown = "不明";

// Turns the facts of a probe into the window's texts.
WindowTexts windowTextsFor(const InddFacts& facts);

// Probes the document and returns its window texts; throws ProbeError.
WindowTexts inspectDocument(const std::filesystem::path& path, InddFacts* factsOut = nullptr);

std::string editionText(Edition edition);
// Version bytes as display text: printable ASCII as is, anything else U+FFFD.
std::string displayVersion(const std::string& bytes);

} // namespace pagelore
