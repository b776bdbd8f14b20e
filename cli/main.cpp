// pagelore-scan: reports, for every InDesign document under the given files
// and folders, the release, edition and version its result window would show.
#include "DocumentWalk.h"
#include "ScanReport.h"

#include "PageloreVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <cstdio>
#include <unistd.h>

namespace {

// Writes raw bytes to stdout without conversion; report bytes are already UTF-8.
void writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Messages go to stderr in the local 8-bit encoding.
void writeErr(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// Exits with status 2 after the message and the help text, never returning to the caller.
[[noreturn]] void usageError(QCommandLineParser& parser, const QString& message)
{
    writeErr(QStringLiteral("pagelore-scan: %1\n\n").arg(message));
    writeErr(parser.helpText());
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pagelore-scan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PAGELORE_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reports which InDesign release, and which edition, last saved each document "
        "(*.indd) under the given files and folders."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("Report format: tsv (default), csv or json."), QStringLiteral("format"),
        QStringLiteral("tsv"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
        QStringLiteral("Documents probed at once (default: number of cores)."), QStringLiteral("N"),
        QString::number(QThread::idealThreadCount()));
    const QCommandLineOption quietOption(
        QStringLiteral("quiet"), QStringLiteral("No progress line on a terminal."));
    parser.addOptions({formatOption, jobsOption, quietOption});
    parser.addPositionalArgument(QStringLiteral("PATH"),
        QStringLiteral("Documents and folders to report on."), QStringLiteral("PATH..."));
    // parse is used rather than process, so help and version are handled below and parse errors go
    // through usageError with status 2.
    if (!parser.parse(app.arguments()))
        usageError(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(parser.helpText().toLocal8Bit());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut("pagelore-scan " PAGELORE_VERSION_TEXT "\n");
        return 0;
    }

    // Any format name other than tsv, csv or json exits here, so format is set on every path that
    // continues.
    const QString formatName = parser.value(formatOption);
    ReportFormat format;
    if (formatName == QLatin1String("tsv"))
        format = ReportFormat::Tsv;
    else if (formatName == QLatin1String("csv"))
        format = ReportFormat::Csv;
    else if (formatName == QLatin1String("json"))
        format = ReportFormat::Json;
    else
        usageError(parser, QStringLiteral("unknown format \"%1\"").arg(formatName));
    bool jobsOk = false;
    const int jobs = parser.value(jobsOption).toInt(&jobsOk);
    // The default is the ideal thread count; anything that is not a number from 1 to 1024 is
    // rejected.
    if (!jobsOk || jobs < 1 || jobs > 1024)
        usageError(parser, QStringLiteral("--jobs needs a number from 1 to 1024"));
    if (parser.positionalArguments().isEmpty())
        usageError(parser, QStringLiteral("no PATH given"));

    const DocumentWalk walk = DocumentWalk::of(parser.positionalArguments());
    // Walk problems make the exit status 1 but do not stop the scan of the documents that were
    // found.
    bool failed = !walk.problems.isEmpty();
    for (const QString& problem : walk.problems)
        writeErr(QStringLiteral("pagelore-scan: %1\n").arg(problem));

    // The progress line appears only when stderr is a terminal and --quiet is not set, so
    // redirected stderr gets no carriage returns or escape codes.
    const bool progress = !parser.isSet(quietOption) && ::isatty(STDERR_FILENO);
    QThreadPool pool;
    pool.setMaxThreadCount(jobs);
    // Documents are probed concurrently on a private pool capped at jobs threads, while results
    // keep the order of walk.documents.
    QFuture<ScanRow> rows = QtConcurrent::mapped(&pool, walk.documents, &ScanRow::inspect);

    ScanReport report(format);
    writeOut(report.begin());
    const qsizetype total = walk.documents.size();
    for (qsizetype i = 0; i < total; ++i) {
        // resultAt blocks until row i is ready, so output stays in walk order even when later
        // documents finish first.
        const ScanRow row = rows.resultAt(int(i));
        if (!row.facts) {
            failed = true;
            if (progress)
                writeErr(QStringLiteral("\r\033[K"));
            writeErr(QStringLiteral("pagelore-scan: %1: %2\n").arg(row.path, row.error));
        }
        writeOut(report.row(row));
        if (progress)
            writeErr(QStringLiteral("\r%1 / %2").arg(i + 1).arg(total));
    }
    // With no documents no progress line was ever written, so nothing needs erasing.
    if (progress && total > 0)
        writeErr(QStringLiteral("\r\033[K"));
    writeOut(report.end());
    std::fflush(stdout);
    // Status 1 if any path or document failed, else 0.
    return failed ? 1 : 0;
}
