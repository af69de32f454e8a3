// The About window: its controls, its two links reaching the URL opener once each, and
// closing on "Okay" and on any key.

#include "app/AboutWindow.h"
#include "app/UrlOpener.h"
#include "support/TestMain.h"
#include "ui/ControlBuilder.h"
#include "ui/LineWidget.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qb;

// Tests that only look at the window make it on the stack; those that click or close it take it
// from accessor(), because closing destroys that one.
class AboutWindowTest : public QObject
{
    Q_OBJECT

    QList<QUrl> opened_;

private slots:
    // Runs before every test function and every data row. The opener put in here only records the
    // URL and reports success, so no browser or mail program starts.
    void init()
    {
        opened_.clear();
        setUrlOpener([this](const QUrl &url) {
            opened_ << url;
            return true;
        });
    }

    // Runs even after a failed check. The recorder captures this object, so it is taken out again,
    // and a window left open, as linksOpenOnceEach() leaves it, is deleted so that the next
    // accessor() call starts afresh.
    void cleanup()
    {
        setUrlOpener({});
        if (AboutWindow *open = AboutWindow::current())
            delete open;
    }

    void window()
    {
        AboutWindow about;
        QCOMPARE(about.windowTitle(), QString("About Quillbarrow"));
        QCOMPARE(about.size(), QSize(394, 254));
        QCOMPARE(about.minimumSize(), about.maximumSize()); // not resizable
        const Qt::WindowFlags flags = about.windowFlags();
        QVERIFY(flags & Qt::Window);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!about.isModal());
    }

    // Rectangles are in the window's own coordinates. The four lines frame its 394 by 254 area:
    // Line2 ends at 244 + 10 = 254 and Line4 at 384 + 10 = 394, so a new window size means moving
    // them too.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Canvas1") << "Canvas1" << QRect(175, 179, 190, 20);
        QTest::newRow("StaticText1") << "StaticText1" << QRect(15, 13, 365, 51);
        QTest::newRow("StaticText2") << "StaticText2" << QRect(20, 150, 239, 27);
        QTest::newRow("StaticLink") << "StaticLink" << QRect(179, 180, 190, 20);
        QTest::newRow("StaticText4") << "StaticText4" << QRect(281, 64, 110, 20);
        QTest::newRow("StaticText3") << "StaticText3" << QRect(20, 82, 269, 26);
        QTest::newRow("PushOkay") << "PushOkay" << QRect(39, 212, 69, 20);
        QTest::newRow("Line1") << "Line1" << QRect(0, 0, 391, 10);
        QTest::newRow("Line2") << "Line2" << QRect(0, 244, 390, 10);
        QTest::newRow("Line3") << "Line3" << QRect(0, 0, 10, 241);
        QTest::newRow("Line4") << "Line4" << QRect(384, 1, 10, 250);
        QTest::newRow("Canvas2") << "Canvas2" << QRect(206, 113, 160, 20);
        QTest::newRow("StaticText5") << "StaticText5" << QRect(210, 112, 160, 20);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        AboutWindow about;
        auto *control = about.get<QWidget>(name);
        QVERIFY(control);
        // geometry() is relative to the parent, so the rectangles hold only for direct children of
        // the window.
        QCOMPARE(control->parentWidget(), &about);
        QCOMPARE(control->geometry(), rect);
        if (name.startsWith("Canvas")) // click areas take no focus
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    // The registry must list the controls in this order, the same as the rows of controls_data().
    // Both click areas come before the text that belongs to them.
    void creationOrder()
    {
        AboutWindow about;
        QStringList names;
        for (QObject *control : about.registry().all())
            names << control->objectName();
        QCOMPARE(names, (QStringList{"Canvas1", "StaticText1", "StaticText2", "StaticLink",
                                     "StaticText4", "StaticText3", "PushOkay", "Line1", "Line2",
                                     "Line3", "Line4", "Canvas2", "StaticText5"}));
    }

    void texts()
    {
        AboutWindow about;
        const auto text = [&about](const char *name) { return about.get<QLabel>(name)->text(); };
        // Version, web address, credit line and contact address are compared through their macros
        // and follow a change there; the other texts are literals and have to be changed here as
        // well.
        QCOMPARE(text("StaticText1"), "Quillbarrow " + QString(QB_VERSION));
        QCOMPARE(text("StaticText2"), QString("For further information  see:"));
        QCOMPARE(text("StaticLink"), QString(QB_WEB_ADDRESS));
        QCOMPARE(text("StaticText4"), QString("31-Jan-2009"));
        QCOMPARE(text("StaticText3"), QString(QB_CREDIT_LINE));
        QCOMPARE(text("StaticText5"), "e-mail: " + QString(QB_CONTACT_ADDRESS));
        QCOMPARE(about.get<QPushButton>("PushOkay")->text(), QString("Okay"));
        QVERIFY(about.get<QPushButton>("PushOkay")->isDefault());

        const QColor linkBlue(0x0C, 0x1F, 0xB9);
        for (const char *name : {"StaticLink", "StaticText5"}) {
            auto *label = about.get<QLabel>(name);
            QVERIFY(label->font().underline());
            QCOMPARE(label->palette().color(QPalette::WindowText), linkBlue);
        }
        for (const char *name : {"StaticText1", "StaticText2", "StaticText4", "StaticText3"}) {
            auto *label = about.get<QLabel>(name);
            QVERIFY(!label->font().underline());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QVERIFY(about.get<QLabel>("StaticText1")->font().bold());
        // pixelSize() gives -1 for a font sized in points, so the size must be set in pixels.
        QCOMPARE(about.get<QLabel>("StaticText1")->font().pixelSize(), 28);
        // The mask leaves out the vertical flags, so only the horizontal centring is checked.
        QCOMPARE(about.get<QLabel>("StaticText1")->alignment() & Qt::AlignHCenter,
                 Qt::AlignHCenter);
        for (const char *name : {"Line1", "Line2", "Line3", "Line4"}) {
            auto *line = about.get<LineWidget>(name);
            QCOMPARE(line->color(), QColor(0xBE, 0xC8, 0xE7));
            QCOMPARE(line->lineWidth(), 10);
        }
    }

    void urls()
    {
        QCOMPARE(AboutWindow::mailUrl().toString(), "mailto:" + QString(QB_CONTACT_ADDRESS));
        QVERIFY(AboutWindow::mailUrl().isValid());
        QVERIFY(!AboutWindow::mailUrl().toString().contains(' '));
        QCOMPARE(AboutWindow::mailUrl().scheme(), QString("mailto"));
        QCOMPARE(AboutWindow::mailUrl().path(), QString(QB_CONTACT_ADDRESS));
        QVERIFY(AboutWindow::webUrl().isValid());
        // fromUserInput() adds a scheme where the address has none, so the address can be shown
        // without one and still open.
        QCOMPARE(AboutWindow::webUrl(), QUrl::fromUserInput(QB_WEB_ADDRESS));
    }

    // A click on a link line goes through the text to its click area, opens the URL once and
    // leaves the window open.
    void linksOpenOnceEach()
    {
        AboutWindow *about = AboutWindow::accessor();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));

        // The text's centre is (273, 189), which also lies inside Canvas1. childAt() finds the
        // widget a real click would reach there, and mapFrom() turns the point into that widget's
        // coordinates, (98, 10), as mouseClick() expects.
        const QPoint onWebText = about->get<QWidget>("StaticLink")->geometry().center();
        QTest::mouseClick(about->childAt(onWebText), Qt::LeftButton, {},
                          about->childAt(onWebText)->mapFrom(about, onWebText));
        QCOMPARE(about->childAt(onWebText), about->get<QWidget>("Canvas1"));
        QCOMPARE(opened_, QList<QUrl>{AboutWindow::webUrl()});

        const QPoint onMailText = about->get<QWidget>("StaticText5")->geometry().center();
        QCOMPARE(about->childAt(onMailText), about->get<QWidget>("Canvas2"));
        QTest::mouseClick(about->childAt(onMailText), Qt::LeftButton, {},
                          about->childAt(onMailText)->mapFrom(about, onMailText));
        // The whole list is compared, so a link that opened twice, or in the wrong order, fails
        // here.
        QCOMPARE(opened_, (QList<QUrl>{AboutWindow::webUrl(), AboutWindow::mailUrl()}));
        QVERIFY(about->isVisible());
    }

    void closesOnOkay()
    {
        // QPointer turns null when the window is destroyed, which is how the test sees that
        // closing also deletes it.
        QPointer<AboutWindow> about = AboutWindow::accessor();
        about->show();
        QTest::mouseClick(about->get<QPushButton>("PushOkay"), Qt::LeftButton);
        // The deletion may come only after the click has returned, so this keeps the event loop
        // running until the pointer is null or the time is up.
        QTRY_VERIFY(!about);
        QVERIFY(!AboutWindow::current());
        QVERIFY(opened_.isEmpty());
    }

    // Return, Space, Tab and the arrows would normally press a button or move the focus, and here
    // they have to close the window like any letter. The keys travel as int and are cast back
    // before use.
    void closesOnAnyKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("letter") << int(Qt::Key_Q);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("arrow") << int(Qt::Key_Left);
        QTest::newRow("tab") << int(Qt::Key_Tab);
    }

    void closesOnAnyKey()
    {
        QFETCH(int, key);
        QPointer<AboutWindow> about = AboutWindow::accessor();
        about->show();
        about->activateWindow();
        // Keys go to the active window, so the test waits for that before it sends one.
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Nothing in the window takes the keys first.
        QCOMPARE(about->focusWidget(), nullptr);
        // A modifier alone is no key.
        QTest::keyClick(about->windowHandle(), Qt::Key_Shift);
        // The pointer is tested first because a window closed by Shift would already be gone.
        QVERIFY(about && about->isVisible());
        // Sent to the native window rather than to a widget, so the key takes the usual delivery
        // path, including shortcuts and focus.
        QTest::keyClick(about->windowHandle(), Qt::Key(key));
        QTRY_VERIFY(!about);
        QVERIFY(opened_.isEmpty());
    }

    void accessorKeepsOneWindow()
    {
        QWidget owner;
        AboutWindow *first = AboutWindow::accessor(&owner);
        QCOMPARE(AboutWindow::accessor(&owner), first);
        QCOMPARE(first->parentWidget(), &owner);
        // The guard proves that the first window is gone. Comparing first with second would not,
        // since a new window may get the same address.
        QPointer<AboutWindow> guard(first);
        first->close();
        QTRY_VERIFY(!guard);
        AboutWindow *second = AboutWindow::accessor(&owner);
        QVERIFY(second);
        QCOMPARE(AboutWindow::current(), second);
    }
};

QB_TEST_MAIN(AboutWindowTest)
#include "test_about_window.moc"
