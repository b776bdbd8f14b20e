/*
 * Checks windowTextsFor, which turns probe facts into the badge, release, edition, version and
 * application strings, and inspectDocument, which probes a file and does the same. Facts are built
 * directly, either scanned or holding only a header code, so each text rule can be tested without
 * a file. The last test writes a real document to cover the path from file to texts.
 */
#include "InddBuilder.h"
#include "Probe.h"
#include "WindowTexts.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(pagelore::InddFacts)

using namespace pagelore;
using pagelore::fixtures::InddBuilder;

namespace {

// A null version leaves versionText absent. The minor code and edition are always set.
InddFacts scanned(
    int code, int minor, const char* version, Edition edition, ScanState state = ScanState::Found)
{
    InddFacts f;
    f.releaseCode = std::uint8_t(code);
    f.minorCode = std::uint8_t(minor);
    f.scanState = state;
    if (version)
        f.versionText = version;
    f.edition = edition;
    return f;
}

// Leaves everything but the release code at its default, as a header read without a scan would.
InddFacts header(std::optional<std::uint8_t> code)
{
    InddFacts f;
    f.releaseCode = code;
    return f;
}

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void everyRowOfTheTable_data();
    void everyRowOfTheTable();
    void inspectsAFile();
};

void TestWindowTexts::texts_data()
{
    QTest::addColumn<InddFacts>("facts");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("application");

    const auto Mac = Edition::Macintosh;
    const auto Win = Edition::Windows;
    const auto Und = Edition::Undetermined;
    // A code below the table and a header too short for any code both give the same "und" texts
    // with an empty edition.
    QTest::newRow("code 2") << header(2) << "und"
                            << "InDesign CSより下位"
                            << ""
                            << "サブバージョン不明"
                            << "";
    QTest::newRow("header too short") << header(std::nullopt) << "und"
                                      << "InDesign CSより下位"
                                      << ""
                                      << "サブバージョン不明"
                                      << "";
    // Above the table the release text carries the code itself, so 22 and 255 read differently.
    QTest::newRow("code 22") << header(22) << "und"
                             << "Ver.22 InDesign 2026より新しい"
                             << ""
                             << "サブバージョン不明"
                             << "";
    QTest::newRow("code 255") << header(255) << "und"
                              << "Ver.255 InDesign 2026より新しい"
                              << ""
                              << "サブバージョン不明"
                              << "";
    QTest::newRow("cs3 mac") << scanned(5, 0, "5.0.4.682", Mac) << "cs3"
                             << "Adobe InDesign CS3"
                             << "Macintosh Edition"
                             << "5.0.4.682"
                             << "Adobe InDesign CS3";
    QTest::newRow("cs5.5 from the header") << scanned(7, 5, "7.0.4.553", Win) << "cs55"
                                           << "Adobe InDesign CS5.5"
                                           << "Windows Edition"
                                           << "7.0.4.553"
                                           << "Adobe InDesign CS5.5";
    // Code 7 with minor 0 but text "7.5…" makes the release CS5.5 while the application stays CS5.
    // The release looks at the version text, the application only at the code.
    QTest::newRow("cs5.5 from the version text") << scanned(7, 0, "7.5.3.301", Mac) << "cs55"
                                                 << "Adobe InDesign CS5.5"
                                                 << "Macintosh Edition"
                                                 << "7.5.3.301"
                                                 << "Adobe InDesign CS5";
    QTest::newRow("code 4 with 5 as third byte") << scanned(4, 0, "4.5.0.100", Mac) << "cs55"
                                                 << "Adobe InDesign CS5.5"
                                                 << "Macintosh Edition"
                                                 << "4.5.0.100"
                                                 << "Adobe InDesign CS2";
    // Without a tail both the edition and the version show the unknown text, and the release still
    // comes from code 16.
    QTest::newRow("no tail") << scanned(16, 0, nullptr, Und, ScanState::NoTail) << "cc2018"
                             << "Adobe InDesign 2021"
                             << "不明"
                             << "不明"
                             << "Adobe InDesign 2021";
    QTest::newRow("undetermined edition") << scanned(21, 0, "21.0.0.209", Und) << "id2026"
                                          << "Adobe InDesign 2026"
                                          << "不明"
                                          << "21.0.0.209"
                                          << "Adobe InDesign 2026";
    // The control byte 0x01 and the lone 0xE3 byte are each shown as U+FFFD. The other characters
    // stay as they are.
    QTest::newRow("odd bytes shown as replacement")
        << scanned(10, 0, "2.\x01\xE3z", Mac) << "cc2014"
        << "Adobe InDesign CC 2014"
        << "Macintosh Edition"
        << "2.\uFFFD\uFFFDz"
        << "Adobe InDesign CC 2014";
}

void TestWindowTexts::texts()
{
    QFETCH(InddFacts, facts);
    QFETCH(QString, badge);
    QFETCH(QString, release);
    QFETCH(QString, edition);
    QFETCH(QString, version);
    QFETCH(QString, application);
    const WindowTexts t = windowTextsFor(facts);
    QCOMPARE(QString::fromStdString(t.badge), badge);
    QCOMPARE(QString::fromStdString(t.release), release);
    QCOMPARE(QString::fromStdString(t.edition), edition);
    QCOMPARE(QString::fromStdString(t.version), version);
    QCOMPARE(QString::fromStdString(t.application), application);
}

void TestWindowTexts::everyRowOfTheTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("badge");
    // Entries are indexed by code - 3, so code 3 is "CS" and code 21 is "2026". Codes 13 to 20 all
    // share the badge cc2018.
    const char* names[] = {"CS", "CS2", "CS3", "CS4", "CS5", "CS6", "CC", "CC 2014", "CC 2015",
        "CC 2017", "CC 2018", "CC 2019", "2020", "2021", "2022", "2023", "2024", "2025", "2026"};
    const char* badges[]
        = {"cs", "cs2", "cs3", "cs4", "cs5", "cs6", "cc", "cc2014", "cc2015", "cc2017", "cc2018",
            "cc2018", "cc2018", "cc2018", "cc2018", "cc2018", "cc2018", "cc2018", "id2026"};
    for (int code = 3; code <= 21; ++code)
        QTest::addRow("code %d", code)
            << code << QString("Adobe InDesign ") + names[code - 3] << QString(badges[code - 3]);
}

void TestWindowTexts::everyRowOfTheTable()
{
    QFETCH(int, code);
    QFETCH(QString, release);
    QFETCH(QString, badge);
    const std::string version = std::to_string(code) + ".0.0.1";
    const WindowTexts t = windowTextsFor(scanned(code, 0, version.c_str(), Edition::Macintosh));
    QCOMPARE(QString::fromStdString(t.release), release);
    QCOMPARE(QString::fromStdString(t.application), release);
    QCOMPARE(QString::fromStdString(t.badge), badge);
    QCOMPARE(QString::fromStdString(t.version), QString::fromStdString(version));
    QVERIFY(releaseInTable(code));
}

void TestWindowTexts::inspectsAFile()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("cs55.indd").toStdString();
    InddBuilder(7, 0).anchorAt(50000).recordAt(53900, "7.5.3.301", 1).size(60000).writeTo(path);
    InddFacts facts;
    // inspectDocument also fills the facts passed by pointer, so the scan state can be checked
    // next to the texts.
    const WindowTexts t = inspectDocument(path, &facts);
    QCOMPARE(QString::fromStdString(t.release), QString("Adobe InDesign CS5.5"));
    QCOMPARE(QString::fromStdString(t.application), QString("Adobe InDesign CS5"));
    QCOMPARE(QString::fromStdString(t.edition), QString("Windows Edition"));
    QCOMPARE(QString::fromStdString(t.version), QString("7.5.3.301"));
    QCOMPARE(facts.scanState, ScanState::Found);
    // The table ends on both sides: code 2 is below it and code 22 above it.
    QVERIFY(!releaseInTable(2) && !releaseInTable(22));
}

QTEST_GUILESS_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
