// The program's own boxes, as they come up: a text that a file or the radio gave (a stored value a
// "Not accepted: ..." message names, a channel name) is shown as it stands, every character of
// it, never laid out as markup, whichever box shows it.

#include "support/TestMain.h"
#include "ui/Notifier.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

enum class Box {
    Message,
    YesNo,
    IgnoreAbort,
    MessageWithDetails,
    YesNoWithDetails,
    OpenFile,
    SaveFile
};

// Every box and file dialog the program raises, by its name in a row.
const QList<std::pair<Box, const char *>> kEveryBox{
    {Box::Message, "message"},
    {Box::MessageWithDetails, "message with details"},
    {Box::YesNo, "Yes/No"},
    {Box::YesNoWithDetails, "Yes/No with details"},
    {Box::IgnoreAbort, "Ignore/Abort"},
    {Box::OpenFile, "open file"},
    {Box::SaveFile, "save file"},
};

// Where a box or file dialog came up: the window it belongs to and its frame.
struct Raised
{
    bool came = false;
    QWidget *owner = nullptr;
    QRect frame;
};

// Shows the program's window in a corner of the screen, where a box centred on the screen
// stands elsewhere; whether it came on the screen.
bool showInACorner(QMainWindow &window)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    window.setGeometry(screen.left() + 20, screen.top() + 40, screen.width() / 2,
                       screen.height() / 2);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// A row for every box and file dialog.
void addEveryBoxRow()
{
    QTest::addColumn<Box>("box");
    for (const auto &[box, name] : kEveryBox)
        QTest::newRow(name) << box;
}

// Raises the box or file dialog, looks at it once it shows, and closes it.
Raised raise(Box box)
{
    Raised raised;
    // It is modal: looked at and closed from the event loop it runs.
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        look.stop();
        raised = {true, shown->parentWidget(), shown->frameGeometry()};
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
    case Box::OpenFile:
        qb::notifier().openFileName("Open", "Documents (*.mem)");
        break;
    case Box::SaveFile:
        qb::notifier().saveFileName("Save", "IC-7000.mem", "Documents (*.mem)");
        break;
    }
    return raised;
}

// Whether the box stands centred on the place, within a few pixels, as far as the screen lets it
// (a file dialog is wider than a small window in a corner): what is wrong, or nothing.
QByteArray offCentre(const Raised &raised, const QRect &place)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QRect centred(QPoint(), raised.frame.size());
    centred.moveCenter(place.center());
    centred.moveLeft(
        std::max(screen.left(), std::min(centred.left(), screen.right() - centred.width() + 1)));
    centred.moveTop(
        std::max(screen.top(), std::min(centred.top(), screen.bottom() - centred.height() + 1)));
    const QPoint off = raised.frame.center() - centred.center();
    if (off.manhattanLength() <= 4)
        return {};
    return QStringLiteral("the centre is %1,%2 off").arg(off.x()).arg(off.y()).toUtf8();
}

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
    void aBoxWhileADialogIsOpenCentresOnTheDialog_data();
    void aBoxWhileADialogIsOpenCentresOnTheDialog();
    void aBoxWhileTheWindowIsHiddenCentresOnTheScreen_data();
    void aBoxWhileTheWindowIsHiddenCentresOnTheScreen();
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
    case Box::OpenFile:
    case Box::SaveFile:
        QFAIL("a file dialog shows no stored text");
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
        for (const auto &[box, name] : kEveryBox)
            QTest::addRow("%s, %s", name, when) << box << active;
    }
}

// Every box and file dialog opens over the program's window, centred on it, also while no window
// is active, as when an import's questions come right after its file dialog has closed.
void NotifierBoxesTest::everyBoxCentresOnTheWindow()
{
    QFETCH(Box, box);
    QFETCH(bool, active);
    QMainWindow window;
    QVERIFY(showInACorner(window));
    if (active) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    } else {
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::activeWindow());
    }
    const Raised raised = raise(box);
    QVERIFY2(raised.came, "nothing came up");
    QCOMPARE(raised.owner, &window);
    QVERIFY2(offCentre(raised, window.frameGeometry()).isEmpty(),
             offCentre(raised, window.frameGeometry()).constData());
}

void NotifierBoxesTest::aBoxWhileADialogIsOpenCentresOnTheDialog_data()
{
    addEveryBoxRow();
}

// A box raised while a dialog of the program is open (Preferences), and no window is active yet,
// opens over that dialog, centred on it: over the main window it would stand behind the dialog.
void NotifierBoxesTest::aBoxWhileADialogIsOpenCentresOnTheDialog()
{
    QFETCH(Box, box);
    QMainWindow window;
    QVERIFY(showInACorner(window));
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // In the other corner: centred on the window, a box stands elsewhere.
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.setGeometry(screen.center().x(), screen.center().y(), screen.width() / 3,
                       screen.height() / 3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!QApplication::activeWindow());
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    const Raised raised = raise(box);
    QVERIFY2(raised.came, "nothing came up");
    QCOMPARE(raised.owner, &dialog);
    QVERIFY2(offCentre(raised, dialog.frameGeometry()).isEmpty(),
             offCentre(raised, dialog.frameGeometry()).constData());
}

void NotifierBoxesTest::aBoxWhileTheWindowIsHiddenCentresOnTheScreen_data()
{
    addEveryBoxRow();
}

// A box raised while the program's window is hidden (not shown yet, or gone as the program ends)
// belongs to no window and centres on the screen: placed by a window that is not on the screen,
// it would stand where that window was last, or was never placed.
void NotifierBoxesTest::aBoxWhileTheWindowIsHiddenCentresOnTheScreen()
{
    QFETCH(Box, box);
    QMainWindow window;
    QVERIFY(showInACorner(window));
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    window.hide();
    QTRY_VERIFY(!QApplication::activeWindow());
    const Raised raised = raise(box);
    QVERIFY2(raised.came, "nothing came up");
    QCOMPARE(raised.owner, nullptr);
    QVERIFY2(offCentre(raised, screen).isEmpty(), offCentre(raised, screen).constData());
}

QB_TEST_MAIN(NotifierBoxesTest)
#include "test_notifier_boxes.moc"
