#pragma once
// What the widget harnesses share beside the tests' window (support/PagesWindow.h): one
// offscreen application with a private preferences folder, a scratch folder, and the one window
// of the process, made on the first input and reset for every input after it.

#include "support/PagesWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <utility>

namespace qb::fuzz {

using test::PagesWindow;

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The application, made on first use: offscreen, with the preferences folder in a temporary
// folder of its own, so that the harness never reads or writes the user's files.
inline QApplication &application()
{
    static QTemporaryDir config;
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "quillbarrow-fuzz";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

// A folder for the files a harness writes, kept for the process's life.
inline QString scratchFile(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// The window of the process, made on the first call and as it was made on every call after: a
// reset that leaves a control as it was not fails the input.
inline PagesWindow &windowForInput()
{
    application();
    static PagesWindow window;
    static bool first = true;
    if (!std::exchange(first, false))
        require(window.reset());
    return window;
}

} // namespace qb::fuzz
