#include "app/MainWindow.h"
#include "ui/WindowStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbarrow"));
    QApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    qb::installWindowStyle();

    // Builds the window with all its controls and runs its start-up.
    qb::MainWindow &window = qb::WinMain();
    // However the program ends (the close box, the Quit command), the close handler runs once.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        if (qb::MainWindow *open = qb::existingWinMain())
            open->Event_Close();
    });
    window.show();
    const int result = app.exec();
    // The window and its controls go before the application object.
    delete qb::existingWinMain();
    return result;
}
