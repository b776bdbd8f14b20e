// Takes the screenshots in docs/ from the real app: result windows, the
// menus, the About window, the update window, and the copied rows as a
// spreadsheet reads them. Run under a display: scripts/screenshots.
#include "App.h"
#include "InddBuilder.h"
#include "MainMenuBar.h"
#include "Prompts.h"
#include "UpdateWin.h"
#include "Window1.h"
#include "Window2.h"
#include "WindowStack.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pagelore;
using pagelore::fixtures::InddBuilder;

namespace {

// Messages are not shown: the screenshots are of the windows.
struct QuietPrompts : Prompts {
    // Every dialog answers as cancelled, with an empty string.
    void message(const QString&) override { }
    QString openFile(const FileType&) override { return {}; }
    QString selectFolder() override { return {}; }
    QString chooseFolder(const FolderRequest&) override { return {}; }
};

// A file that cannot be written stops the program.
void save(const QPixmap& pixmap, const QString& path)
{
    if (!pixmap.save(path))
        qFatal("cannot write %s", qPrintable(path));
    qInfo("wrote %s", qPrintable(path));
}

// Runs the event loop for 300 ms so windows are painted and placed before they are grabbed.
void settle()
{
    QTest::qWait(300);
}

} // namespace

int main(int argc, char** argv)
{
    App app(argc, argv);
    // No update check, so no network is involved in the pictures.
    app.setUpdateCheckEnabled(false);
    app.setPrompts(std::make_unique<QuietPrompts>());
    // Writes into the first argument's folder, or into docs when none is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);

    QTemporaryDir dir;
    struct Doc {
        const char* name;
        int code;
        int minor;
        const char* version;
        std::uint8_t platform;
    };
    // File names in Japanese and Latin script, one with platform byte 1, and one with release code
    // 25.
    const Doc docs[] = {
        {"チラシ_表面.indd", 8, 0, "8.0.0.370", 1},
        {"catalogue-2026.indd", 21, 0, "21.0.0.209", 0},
        {"会社案内.indd", 16, 4, "16.4.3.166", 0},
        {"from-the-future.indd", 25, 0, "25.0.0.1", 0},
    };
    QList<Window1*> windows;
    int index = 0;
    for (const Doc& d : docs) {
        const QString path = dir.filePath(QString::fromUtf8(d.name));
        // encodeName turns the name into local 8-bit bytes, so non-ASCII names reach the file
        // system intact.
        InddBuilder(d.code, d.minor)
            .anchorAt(50000)
            .recordAt(53900, d.version, d.platform)
            .size(60000)
            .writeTo(QFile::encodeName(path).toStdString());
        // Each check opens a result window, and the code takes index 0 of the window stack as the
        // one just opened.
        app.VersionCheck(path);
        auto* w = qobject_cast<Window1*>(app.windowStack().at(0));
        // Three windows per row in 300 by 200 steps; for example, index 3 goes to (20, 220).
        w->move(20 + 300 * (index % 3), 20 + 200 * (index / 3));
        ++index;
        windows << w;
    }
    settle();
    save(windows.first()->grab(), out + "/result-window.png");
    save(windows.last()->grab(), out + "/result-unknown-release.png");

    // The Edit menu open over the frontmost window.
    Window1* front = windows.last();
    front->activateWindow();
    settle();
    // The Edit menu is found by its object name.
    QMenu* edit = front->menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"));
    // Making the menu's action active opens the menu.
    front->menuBar()->setActiveAction(edit->menuAction());
    settle();
    const QRect area(0, 0, 940, 420);
    // The open menu is a separate popup, so the desktop area is grabbed rather than the window
    // alone.
    save(QGuiApplication::primaryScreen()->grabWindow(
             0, area.x(), area.y(), area.width(), area.height()),
        out + "/menus.png");
    edit->hide();

    // The copied rows as a spreadsheet reads them (Python's csv module).
    app.EditAllCopy();
    QProcess python;
    // Python's csv reader splits the clipboard's tab-separated text into rows and prints them as
    // JSON, showing how another program splits the copy.
    python.start("python3",
        {"-c",
            "import csv, sys, json; print(json.dumps(list(csv.reader(sys.stdin, "
            "delimiter='\\t'))))"});
    python.waitForStarted();
    python.write(QGuiApplication::clipboard()->text().toUtf8());
    python.closeWriteChannel();
    python.waitForFinished();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // Four columns. A row with fewer fields fills the rest with empty strings, since toString() on
    // a missing entry gives "".
    QTableWidget table(int(rows.size()), 4);
    table.setHorizontalHeaderLabels({"A", "B", "C", "D"});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[r].toArray()[c].toString()));
    table.resizeColumnsToContents();
    // Sized to the headers plus all contents, with 4 pixels for the frame.
    table.resize(table.horizontalHeader()->length() + table.verticalHeader()->width() + 4,
        table.verticalHeader()->length() + table.horizontalHeader()->height() + 4);
    table.show();
    settle();
    save(table.grab(), out + "/copied-rows.png");
    table.hide();

    Window2::showShared();
    settle();
    save(Window2::shared()->grab(), out + "/about.png");
    Window2::shared()->close();

    // The update window reads this name for its texts.
    app.newversionFile = QStringLiteral("Pagelore-3.1.0.dmg");
    UpdateWin::showShared();
    UpdateWin* update = UpdateWin::shared();
    // The progress bar is shown and set to 40 of 100 so the picture includes it.
    update->DownloadProgress()->setVisible(true);
    update->showProgress(40, 100);
    settle();
    save(update->grab(), out + "/update-window.png");
    return 0;
}
