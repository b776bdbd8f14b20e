/*
 * Probes each document into a row and formats the rows as TSV, CSV or a JSON array. Call begin,
 * then row for each document, then end; row records whether an element has been written yet, which
 * JSON needs in order to place commas and to close an empty array on one line. TSV and CSV carry
 * only path, release, edition and version, and they skip unreadable documents. JSON writes every
 * row, with unreadable ones carrying their error.
 */
#include "ScanReport.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pagelore;

namespace {

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// TSV cannot hold a tab or a line break inside a field: write them escaped.
QString tsvField(QString s)
{
    // Backslashes are doubled first, so the backslashes added for tabs and breaks are not doubled
    // again; a tab becomes \t, while a literal backslash followed by t becomes \\t.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return s;
}

QString csvField(QString s)
{
    // Quoting happens only for a comma, a quote or a line break; inner quotes are doubled, so a"b
    // becomes "a""b".
    if (s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"'))
        || s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))) {
        s.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

QString scanName(ScanState state)
{
    switch (state) {
    case ScanState::NotScanned:
        return QStringLiteral("notScanned");
    case ScanState::NoTail:
        return QStringLiteral("noTail");
    case ScanState::Found:
        return QStringLiteral("found");
    case ScanState::Rescanned:
        return QStringLiteral("rescanned");
    }
    // Reached only for a value outside the enumeration, which gets an empty name.
    return {};
}

QJsonValue codeValue(const std::optional<std::uint8_t>& code)
{
    // A missing code is written as JSON null rather than as a number.
    return code ? QJsonValue(int(*code)) : QJsonValue(QJsonValue::Null);
}

QJsonObject jsonRow(const ScanRow& row)
{
    QJsonObject o;
    o[QStringLiteral("path")] = row.path;
    o[QStringLiteral("name")] = QFileInfo(row.path).fileName();
    // An unreadable document gets only path, name and error.
    if (!row.facts) {
        o[QStringLiteral("error")] = row.error;
        return o;
    }
    o[QStringLiteral("release")] = fromUtf8(row.texts.release);
    o[QStringLiteral("edition")] = fromUtf8(row.texts.edition);
    o[QStringLiteral("version")] = fromUtf8(row.texts.version);
    o[QStringLiteral("badge")] = fromUtf8(row.texts.badge);
    o[QStringLiteral("application")] = fromUtf8(row.texts.application);
    o[QStringLiteral("byteOrder")]
        = row.facts->bigEndian ? QStringLiteral("big") : QStringLiteral("little");
    o[QStringLiteral("releaseCode")] = codeValue(row.facts->releaseCode);
    o[QStringLiteral("minorCode")] = codeValue(row.facts->minorCode);
    o[QStringLiteral("scan")] = scanName(row.facts->scanState);
    return o;
}

} // namespace

ScanRow ScanRow::inspect(const QString& path)
{
    ScanRow row;
    row.path = path;
    // Any std::exception from the probe is caught and kept in the row, so one bad document ends up
    // as an error row instead of ending the scan.
    try {
        InddFacts facts;
        row.texts = inspectDocument(QFile::encodeName(path).toStdString(), &facts);
        row.facts = facts;
    } catch (const std::exception& e) {
        row.error = QString::fromLocal8Bit(e.what());
    }
    return row;
}

QByteArray ScanReport::begin() const
{
    switch (m_format) {
    case ReportFormat::Tsv:
        return "path\trelease\tedition\tversion\n";
    case ReportFormat::Csv:
        return "path,release,edition,version\r\n";
    case ReportFormat::Json:
        return "[";
    }
    return {};
}

QByteArray ScanReport::row(const ScanRow& row)
{
    if (m_format == ReportFormat::Json) {
        const QByteArray object = QJsonDocument(jsonRow(row)).toJson(QJsonDocument::Compact);
        // The first element follows the opening bracket and later ones are preceded by a comma,
        // each on its own indented line.
        const QByteArray out = (m_first ? "\n  " : ",\n  ") + object;
        m_first = false;
        return out;
    }
    if (!row.facts)
        return {};
    const QStringList fields = {row.path, fromUtf8(row.texts.release), fromUtf8(row.texts.edition),
        fromUtf8(row.texts.version)};
    QStringList out;
    for (const QString& f : fields)
        out << (m_format == ReportFormat::Tsv ? tsvField(f) : csvField(f));
    if (m_format == ReportFormat::Tsv)
        return out.join(QLatin1Char('\t')).toUtf8() + '\n';
    return out.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray ScanReport::end() const
{
    // With no rows written the array closes right after the bracket as [], otherwise on a line of
    // its own.
    if (m_format == ReportFormat::Json)
        return m_first ? "]\n" : "\n]\n";
    return {};
}
