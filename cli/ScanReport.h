#pragma once

#include "InddFacts.h"
#include "WindowTexts.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One document's line in the report: what its result window would show, or
// why it could not be read.
struct ScanRow {
    QString path;
    std::optional<pagelore::InddFacts> facts;
    pagelore::WindowTexts texts;
    QString error;

    static ScanRow inspect(const QString& path);
};

enum class ReportFormat { Tsv, Csv, Json };

// Writes the report piece by piece, so that rows go out in walk order as soon
// as they are known.
class ScanReport {
public:
    explicit ScanReport(ReportFormat format)
        : m_format(format)
    {
    }
    QByteArray begin() const;
    QByteArray row(const ScanRow& row);
    QByteArray end() const;

private:
    ReportFormat m_format;
    bool m_first = true;
};
