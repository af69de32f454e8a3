// The program's own boxes, as they come up: a text that a file or the radio gave (a stored value a
// "Not accepted: ..." message names, a channel name) is shown as it stands, every character of
// it, never laid out as markup, whichever box shows it.

#include "support/TestMain.h"
#include "ui/Notifier.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

enum class Box { Message, YesNo, IgnoreAbort, MessageWithDetails, YesNoWithDetails };

// What the first box that comes up showed: its text as the screen reader has it, and whether
// the label's room holds the text's every character.
struct Seen
{
    bool found = false;
    QString read;
    int width = 0;
    int needed = 0;
};

} // namespace

class NotifierBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void storedMarkupIsShownAsItStands_data();
    void storedMarkupIsShownAsItStands();
    void aLongListKeepsEveryLineBehindDetails_data();
    void aLongListKeepsEveryLineBehindDetails();
    void everyBoxCentresOnTheWindow_data();
    void everyBoxCentresOnTheWindow();
};

void NotifierBoxesTest::storedMarkupIsShownAsItStands_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");
    const QString notAccepted = R"(Not accepted: EditMyCall is "<b>x</b>")";
    QTest::newRow("message, bold") << Box::Message << notAccepted;
    QTest::newRow("message, heading")
        << Box::Message << R"(Not accepted: EditName is "<h1>BIG</h1>")";
    QTest::newRow("message, image")
        << Box::Message << R"(Not accepted: EditName is "<img src="x.png">")";
    QTest::newRow("Yes/No, bold") << Box::YesNo << "Replace <b>x</b>?";
    QTest::newRow("Ignore/Abort, bold") << Box::IgnoreAbort << "Name not valid: <b>x</b>";
}

void NotifierBoxesTest::storedMarkupIsShownAsItStands()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    Seen seen;
    // The box is modal: it is looked at and answered with its default button from the event
    // loop it runs.
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, this, [&look, &seen] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        look.stop();
        if (const auto *label = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.found = true;
            if (QAccessibleInterface *reader =
                    QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label)))
                seen.read = reader->text(QAccessible::Name);
            seen.width = label->sizeHint().width();
            seen.needed = label->fontMetrics().horizontalAdvance(label->text());
        }
        QAbstractButton *answer = shown->defaultButton();
        if (!answer && !shown->buttons().isEmpty())
            answer = shown->buttons().constFirst();
        if (answer)
            answer->click();
        else
            shown->done(0);
    });
    look.start();
    switch (box) {
    case Box::Message:
        qb::notifier().message(text);
        break;
    case Box::YesNo:
        QCOMPARE(qb::notifier().askYesNo(text), qb::Notifier::Answer::No);
        break;
    case Box::IgnoreAbort:
        QCOMPARE(qb::notifier().askIgnoreAbort(text), qb::Notifier::Answer::Ignore);
        break;
    case Box::MessageWithDetails:
    case Box::YesNoWithDetails:
        QFAIL("the boxes with details are read by their own test");
    }
    look.stop();
    QVERIFY2(seen.found, "no box came up");
    // What the user reads is the text with its angle brackets, not the words markup makes of
    // it; and the label is wide enough for all of its characters.
    QCOMPARE(seen.read, text);
    QVERIFY2(seen.width >= seen.needed,
             qPrintable(QString("%1 < %2").arg(seen.width).arg(seen.needed)));
}

void NotifierBoxesTest::aLongListKeepsEveryLineBehindDetails_data()
{
    QTest::addColumn<bool>("gathered");
    QTest::newRow("said at once") << false;
    QTest::newRow("said at the end of a command") << true;
}

// A box that shows the first lines of a long list says "(Show Details...)": the button is there
// and behind it stands every line.
void NotifierBoxesTest::aLongListKeepsEveryLineBehindDetails()
{
    QFETCH(bool, gathered);
    const QString text = "Not read, these channels:\nBank A, channel 5: no answer\n"
                         "... and 2 more (Show Details...)";
    const QString details = "Bank A, channel 5: no answer\nBank A, channel 6: no answer\n"
                            "Bank A, channel 7: no answer";
    QString shownText;
    QString shownDetails;
    bool detailsButton = false;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        look.stop();
        shownText = shown->text();
        shownDetails = shown->detailedText();
        for (QAbstractButton *button : shown->buttons())
            detailsButton |= shown->buttonRole(button) == QMessageBox::ActionRole;
        shown->done(0);
    });
    look.start();
    if (gathered) {
        qb::GatheredMessages oneBox;
        qb::notifier().message("Memories: Write to TRX ended.");
        qb::notifier().messageWithDetails(text, details);
    } else {
        qb::notifier().messageWithDetails(text, details);
    }
    look.stop();
    QVERIFY2(shownText.contains("... and 2 more (Show Details...)"), qPrintable(shownText));
    QVERIFY2(detailsButton, "the box has no Show Details button");
    QVERIFY2(shownDetails.contains(details), qPrintable(shownDetails));
    if (gathered)
        QVERIFY(shownText.startsWith("Memories: Write to TRX ended.\n\n"));
}

void NotifierBoxesTest::everyBoxCentresOnTheWindow_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("active");
    for (const bool active : {true, false}) {
        const char *when = active ? "the window active" : "no window active yet";
        QTest::addRow("message, %s", when) << Box::Message << active;
        QTest::addRow("message with details, %s", when) << Box::MessageWithDetails << active;
        QTest::addRow("Yes/No, %s", when) << Box::YesNo << active;
        QTest::addRow("Yes/No with details, %s", when) << Box::YesNoWithDetails << active;
        QTest::addRow("Ignore/Abort, %s", when) << Box::IgnoreAbort << active;
    }
}

// Every box opens over the program's window, centred on it, also while no window is active, as
// when an import's questions come right after its file dialog has closed.
void NotifierBoxesTest::everyBoxCentresOnTheWindow()
{
    QFETCH(Box, box);
    QFETCH(bool, active);
    QMainWindow window;
    // In a corner of the screen: a box centred on the screen stands elsewhere.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    window.setGeometry(screen.left() + 20, screen.top() + 40, screen.width() / 2,
                       screen.height() / 2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (active) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    } else {
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::activeWindow());
    }
    QWidget *owner = nullptr;
    QPoint boxCentre;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        look.stop();
        owner = shown->parentWidget();
        boxCentre = shown->frameGeometry().center();
        shown->done(0);
    });
    look.start();
    switch (box) {
    case Box::Message:
        qb::notifier().message("Not loaded.");
        break;
    case Box::MessageWithDetails:
        qb::notifier().messageWithDetails("Not loaded.", "The whole of it.");
        break;
    case Box::YesNo:
        qb::notifier().askYesNo("Import the line?");
        break;
    case Box::YesNoWithDetails:
        qb::notifier().askYesNo("Import the line?", "The whole line.");
        break;
    case Box::IgnoreAbort:
        qb::notifier().askIgnoreAbort("Line 2: the Mode cell is empty.");
        break;
    }
    look.stop();
    QCOMPARE(owner, &window);
    const QPoint offCentre = boxCentre - window.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 4,
             qPrintable(QString("the box's centre is %1,%2 off the window's")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));
}

QB_TEST_MAIN(NotifierBoxesTest)
#include "test_notifier_boxes.moc"
