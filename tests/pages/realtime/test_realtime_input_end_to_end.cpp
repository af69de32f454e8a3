// The keyboard, the wheel and fast clicks on the Real Time page, end to end: the main window
// against the simulated IC-7000, in serial and in router mode, with the frames the radio got.
// The arrow keys tune whatever has the focus, but for the menu bar driven by the keyboard and an
// open list; the wheel tunes over the page and changes a popup or a slider only while it has the
// focus, the window active or not; five fast clicks on "Up" move the radio five steps at any
// poll time.

#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>

using qb::test::frequencySetText;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

constexpr int kStart = 14074000;

// Notches of the wheel over the middle of a control, delivered as the window system delivers
// them: a control that does not take the turn passes it on to its parents.
void turnWheel(QWidget *over, int notches)
{
    const QPointF local(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent turn(local, over->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(over, &turn);
}

// A key typed with the keyboard focus on `target`, as the window system delivers it.
void typeKey(QWidget *target, Qt::Key key)
{
    target->setFocus(Qt::OtherFocusReason);
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, key);
}

// The window shown and active, so that its controls can hold the keyboard focus.
bool activate(WindowFixture &f)
{
    f.window().show();
    f.window().activateWindow();
    return QTest::qWaitForWindowActive(&f.window());
}

// The window on the Real Time page with the radio on 14.074 MHz USB, 1 kHz steps, every read
// of the page's opening done and the frames received so far forgotten.
bool openRealTime(WindowFixture &f)
{
    auto radio = f.radio().state();
    radio->vfo[0] = {};
    radio->vfo[0].frequency = kStart;
    radio->vfo[0].mode = qb::sim::USB;
    if (!f.start())
        return false;
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    f.control<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
    // At long poll times the page's refresh keeps the queue from ever running empty: wait for
    // the radio's frequency to be shown.
    if (!QTest::qWaitFor([&f] { return f.window().state().frequ == kStart; }, 30000))
        return false;
    // At short ones the opening reads are all answered first.
    if (f.window().pollPeriod() <= 20 && !f.drain())
        return false;
    f.radio().clearReceived();
    return true;
}

} // namespace

class RealTimeInputEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void arrowKeysTuneWhateverHasTheFocus_data();
    void arrowKeysTuneWhateverHasTheFocus();
    void arrowKeysLeaveATextFieldAndOtherPagesAlone();
    void arrowKeysStayWithTheMenuBar();
    void arrowKeysStayInAnOpenList_data();
    void arrowKeysStayInAnOpenList();
    void wheelTunesOverThePage_data();
    void wheelTunesOverThePage();
    void wheelChangesAFocusedControl();
    void wheelOverTheSetupPageChangesNothing();
    void fiveFastClicksFiveSteps_data();
    void fiveFastClicksFiveSteps();
};

void RealTimeInputEndToEndTest::arrowKeysTuneWhateverHasTheFocus_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("focus");
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
        for (const char *focus : {"tab bar", "PushUp", "SliderAF", "PopModeReal"})
            QTest::addRow("%s, %s", modeName, focus) << mode << QString::fromLatin1(focus);
    }
}

void RealTimeInputEndToEndTest::arrowKeysTuneWhateverHasTheFocus()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, focus);
    WindowFixture f(mode);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    QWidget *target = focus == QLatin1String("tab bar") ? tabs->findChild<QTabBar *>()
                                                        : f.control<QWidget>(focus);
    QVERIFY(target);
    auto *af = f.control<QSlider>("SliderAF");
    auto *modes = f.control<QComboBox>("PopModeReal");
    const int afBefore = af->value();
    const int modeBefore = modes->currentIndex();

    QVERIFY(activate(f));
    typeKey(target, Qt::Key_Right);
    QVERIFY(f.drain());
    typeKey(target, Qt::Key_Right);
    QVERIFY(f.drain());
    typeKey(target, Qt::Key_Left);
    QVERIFY(f.drain());
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
        typeKey(target, key);
    QVERIFY(f.drain());

    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList({frequencySetText(14075000), frequencySetText(14076000),
                          frequencySetText(14075000)}));
    QCOMPARE(f.radio().state()->vfo[0].frequency, 14075000);
    QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.075.000"));
    // Still on the Real Time page, no level, mode or step written.
    QCOMPARE(tabs->value(), qb::tabOf(qb::Page::RealTime));
    QCOMPARE(af->value(), afBefore);
    QCOMPARE(modes->currentIndex(), modeBefore);
    QCOMPARE(f.control<QComboBox>("PopTS")->currentIndex(), 2);
    QVERIFY(f.radio().receivedHex(QStringLiteral("14 01")).isEmpty());
    QVERIFY(f.radio().receivedHex(QStringLiteral("06")).isEmpty());
    QCOMPARE(f.radio().state()->vfo[0].mode, int(qb::sim::USB));
}

void RealTimeInputEndToEndTest::arrowKeysLeaveATextFieldAndOtherPagesAlone()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    auto *bar = tabs->findChild<QTabBar *>();
    QVERIFY(activate(f));
    // A text field being typed in keeps its cursor keys.
    auto *field = f.control<QLineEdit>("EditName");
    QVERIFY(field);
    field->setEnabled(true);
    field->setText(QStringLiteral("CALL"));
    {
        // The field is on the Memories page: shown for the moment of typing in it.
        QWidget *page = field->parentWidget();
        while (page && !page->objectName().startsWith(QLatin1String("TabMain.page")))
            page = page->parentWidget();
        QVERIFY(page);
        page->show();
        typeKey(field, Qt::Key_Left);
        QCOMPARE(field->cursorPosition(), 3);
        page->hide();
    }
    QVERIFY(f.drain());
    QVERIFY2(f.radio().receivedHex(QStringLiteral("00")).isEmpty(),
             qPrintable(f.radio().receivedHex(QStringLiteral("00")).join(u'|')));
    // On another page the tab bar switches tabs as before, and nothing tunes.
    tabs->setValue(qb::tabOf(qb::Page::Setup));
    QVERIFY(f.drain());
    f.radio().clearReceived();
    typeKey(bar, Qt::Key_Left);
    QCOMPARE(tabs->value(), qb::tabOf(qb::Page::Setup) - 1);
    QVERIFY(f.drain());
    QVERIFY(f.radio().receivedHex(QStringLiteral("00")).isEmpty());
    QCOMPARE(f.radio().state()->vfo[0].frequency, kStart);
}

// The menu bar driven by the keyboard keeps its arrow keys: they move from menu to menu, and
// nothing tunes.
void RealTimeInputEndToEndTest::arrowKeysStayWithTheMenuBar()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    QVERIFY(activate(f));
    auto *up = f.control<QPushButton>("PushUp");
    up->setFocus(Qt::TabFocusReason);
    QVERIFY(up->hasFocus());

    // Alt pressed and let go alone.
    QMenuBar *bar = f.window().menuBar();
    QVERIFY(bar);
    const QList<QAction *> menus = bar->actions();
    QVERIFY(menus.size() >= 3);
    QTest::keyPress(up, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(up, Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), menus.at(0));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), menus.at(1));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), menus.at(2));
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(bar->activeAction(), menus.at(1));
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(up->hasFocus());

    QVERIFY(f.drain());
    QVERIFY2(f.radio().receivedHex(QStringLiteral("00")).isEmpty(),
             qPrintable(f.radio().receivedHex(QStringLiteral("00")).join(u'|')));
    QCOMPARE(f.radio().state()->vfo[0].frequency, kStart);
}

void RealTimeInputEndToEndTest::arrowKeysStayInAnOpenList_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"PopModeReal", "PopMem", "PopTS"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// An open popup list is a window of its own: the arrow keys move its highlighted row, Esc
// closes it unchanged, and nothing tunes.
void RealTimeInputEndToEndTest::arrowKeysStayInAnOpenList()
{
    QFETCH(QString, name);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    QVERIFY(activate(f));
    auto *popup = f.control<QComboBox>(name);
    QVERIFY(popup);
    const int row = popup->currentIndex();
    QVERIFY(row >= 0 && row + 1 < popup->count());
    popup->setFocus(Qt::TabFocusReason);
    popup->showPopup();
    QAbstractItemView *list = popup->view();
    QTRY_VERIFY(list->isVisible());
    QWidget *open = QApplication::activePopupWidget();
    QVERIFY(open);
    QCOMPARE(list->window(), open);
    QVERIFY(open != &f.window());
    // Where the window system hands the key: the open list's focus widget.
    const auto inList = [open] {
        QWidget *focus = open->focusWidget();
        return focus ? focus : open;
    };
    QCOMPARE(list->currentIndex().row(), row);
    QTest::keyClick(inList(), Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), row + 1);
    QTest::keyClick(inList(), Qt::Key_Right);
    QTest::keyClick(inList(), Qt::Key_Left);
    QCOMPARE(list->currentIndex().row(), row + 1);
    QTest::keyClick(inList(), Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), row);
    QTest::keyClick(inList(), Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(popup->currentIndex(), row);

    QVERIFY(f.drain());
    QVERIFY2(f.radio().receivedHex(QStringLiteral("00")).isEmpty(),
             qPrintable(f.radio().receivedHex(QStringLiteral("00")).join(u'|')));
    QCOMPARE(f.radio().state()->vfo[0].frequency, kStart);
    QCOMPARE(f.radio().state()->vfo[0].mode, int(qb::sim::USB));
}

void RealTimeInputEndToEndTest::wheelTunesOverThePage_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("active");
    static const char *const overs[] = {"StaticQRG",   "SliderDelta", "PopModeReal", "PopPre",
                                        "PopBankReal", "PopMem",      "PopTS",       "SliderAF"};
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
        for (const char *over : overs)
            QTest::addRow("%s, %s", modeName, over) << mode << QString::fromLatin1(over) << false;
    }
    // Shown and active, as the user has it: only then can the wheel itself hand out the focus.
    for (const char *over : overs)
        QTest::addRow("serial, window active, %s", over)
            << LinkMode::Serial << QString::fromLatin1(over) << true;
}

void RealTimeInputEndToEndTest::wheelTunesOverThePage()
{
    // A control the user has not chosen does not take the wheel: the turn tunes, as over the
    // display.
    QFETCH(LinkMode, mode);
    QFETCH(QString, over);
    QFETCH(bool, active);
    WindowFixture f(mode);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    QWidget *control = f.control<QWidget>(over);
    QVERIFY2(control, qPrintable(over));
    if (active) {
        QVERIFY(activate(f));
        // The focus is elsewhere on the page.
        auto *up = f.control<QPushButton>("PushUp");
        up->setFocus(Qt::TabFocusReason);
        QVERIFY(up->hasFocus());
    }
    const auto *popup = qobject_cast<QComboBox *>(control);
    const auto *slider = qobject_cast<QSlider *>(control);
    const int before = popup ? popup->currentIndex() : slider ? slider->value() : 0;

    turnWheel(control, 1);
    QVERIFY(f.drain());
    turnWheel(control, 1);
    QVERIFY(f.drain());
    turnWheel(control, -1);
    QVERIFY(f.drain());

    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList({frequencySetText(14075000), frequencySetText(14076000),
                          frequencySetText(14075000)}));
    QCOMPARE(f.radio().state()->vfo[0].frequency, 14075000);
    QCOMPARE(f.radio().state()->vfo[0].mode, int(qb::sim::USB));
    QVERIFY(!f.radio().state()->memoryMode);
    if (popup)
        QCOMPARE(popup->currentIndex(), before);
    if (slider)
        QCOMPARE(slider->value(), before);
    QVERIFY(!control->hasFocus());
    // No set of mode, attenuator, preamplifier, AF level or memory channel: only reads.
    static const QRegularExpression set(
        QStringLiteral("^FE FE 70 00 (01|06|08|11|16 02|14 01) (?!FD$)"));
    for (const QString &frame : f.radio().receivedHex())
        QVERIFY2(!set.match(frame).hasMatch(), qPrintable(frame));
    QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.075.000"));
}

void RealTimeInputEndToEndTest::wheelChangesAFocusedControl()
{
    // Chosen on purpose (the focus), the popup and the slider take the wheel.
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    f.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    auto *steps = f.control<QComboBox>("PopTS");
    steps->setFocus(Qt::TabFocusReason);
    QVERIFY(steps->hasFocus());
    turnWheel(steps, -1);
    QCOMPARE(steps->currentIndex(), 3); // 5KHz
    auto *af = f.control<QSlider>("SliderAF");
    const int level = af->value();
    af->setFocus(Qt::TabFocusReason);
    turnWheel(af, 1);
    QVERIFY(af->value() != level);
    QVERIFY(f.drain());
    QVERIFY(!f.radio().receivedHex(QStringLiteral("14 01")).isEmpty());
    f.window().hide();
}

void RealTimeInputEndToEndTest::wheelOverTheSetupPageChangesNothing()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::Setup));
    QVERIFY(f.drain());
    f.radio().clearReceived();
    int turned = 0;
    for (auto *popup : f.window().content().findChildren<QComboBox *>()) {
        if (!popup->isVisibleTo(&f.window()) || popup->count() < 2)
            continue;
        const int row = popup->currentIndex();
        turnWheel(popup, row > 0 ? 1 : -1);
        QCOMPARE(popup->currentIndex(), row);
        ++turned;
    }
    for (auto *slider : f.window().content().findChildren<QSlider *>()) {
        if (!slider->isVisibleTo(&f.window()))
            continue;
        const int value = slider->value();
        turnWheel(slider, value > slider->minimum() ? -1 : 1);
        QCOMPARE(slider->value(), value);
        ++turned;
    }
    QVERIFY2(turned >= 20, qPrintable(QString::number(turned)));
    QVERIFY(f.drain());
    QVERIFY(f.radio().receivedFrames().isEmpty());
}

void RealTimeInputEndToEndTest::fiveFastClicksFiveSteps_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("pollMs");
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
        for (const int poll : {10, 200, 500})
            QTest::addRow("%s, poll %d ms", modeName, poll) << mode << poll;
    }
}

void RealTimeInputEndToEndTest::fiveFastClicksFiveSteps()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, pollMs);
    WindowFixture f(mode, pollMs);
    QVERIFY2(openRealTime(f), qPrintable(f.errorString()));
    auto *up = f.control<QPushButton>("PushUp");
    for (int click = 0; click < 5; ++click) {
        if (click > 0)
            QTest::qWait(100 + 5 * click);
        QTest::mouseClick(up, Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.radio().state()->vfo[0].frequency, 14079000, 30000);
    QTest::qWait(3 * pollMs + 200);
    QCOMPARE(f.radio().state()->vfo[0].frequency, 14079000);
    QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.079.000"));
    // Every set the radio got was a step further than the one before; the last one the fifth.
    const QStringList sets = f.radio().receivedHex(QStringLiteral("00"));
    QVERIFY(!sets.isEmpty());
    QCOMPARE(sets.last(), frequencySetText(14079000));
    qint64 previous = kStart;
    for (const QString &set : sets) {
        bool matched = false;
        for (qint64 hz = previous + 1000; hz <= 14079000; hz += 1000) {
            if (set == frequencySetText(hz)) {
                previous = hz;
                matched = true;
                break;
            }
        }
        QVERIFY2(matched, qPrintable(sets.join(u'|')));
    }
    if (pollMs == 10) {
        QCOMPARE(sets, QStringList({frequencySetText(14075000), frequencySetText(14076000),
                                    frequencySetText(14077000), frequencySetText(14078000),
                                    frequencySetText(14079000)}));
    }
}

QB_TEST_MAIN(RealTimeInputEndToEndTest)
#include "test_realtime_input_end_to_end.moc"
