// Times what a user waits for, on a real display (run under xvfb-run):
//   gui_bench startup DOCUMENT   process start to the first result window shown
//   gui_bench folder FOLDER      folder walk to every result window shown
// The update check is left out: it waits on the network, not on us.
#include "App.h"
#include "Window1.h"
#include "WindowStack.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

using namespace pagelore;

namespace {

int exposedResultWindows()
{
    int n = 0;
    for (QWidget* w : App::instance()->windowStack().windows())
        if (qobject_cast<Window1*>(w) && w->windowHandle() && w->windowHandle()->isExposed())
            ++n;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3
        || (std::strcmp(argv[1], "startup") != 0 && std::strcmp(argv[1], "folder") != 0)) {
        std::fprintf(stderr, "usage: gui_bench startup DOCUMENT | gui_bench folder FOLDER\n");
        return 2;
    }
    const bool startup = std::strcmp(argv[1], "startup") == 0;
    QElapsedTimer clock;
    clock.start();
    App app(argc, argv);
    app.setUpdateCheckEnabled(false);
    const QString target = QString::fromLocal8Bit(argv[2]);
    int expected = 1;
    if (startup) {
        app.start({target});
    } else {
        QTimer::singleShot(0, &app, [&] {
            clock.restart();
            app.FolderIN(target);
            expected = app.windowStack().count();
        });
    }
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (exposedResultWindows() >= expected && app.windowStack().count() >= expected) {
            std::printf("%s: %d window(s) shown after %.3f s\n", argv[1], expected,
                clock.nsecsElapsed() / 1e9);
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    poll.start();
    return app.exec();
}
