#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbarrow"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbarrow"));
    window.setFixedSize(900, 480);
    window.show();
    return app.exec();
}
