#include <QApplication>
#include <QTest>
#include <QWidget>

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void windowHasTitleAndSize()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Quillbarrow"));
        window.setFixedSize(900, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillbarrow"));
        QCOMPARE(window.size(), QSize(900, 480));
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
