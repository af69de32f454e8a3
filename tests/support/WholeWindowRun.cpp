#include "support/WholeWindowRun.h"

#include "app/MenuBar1.h"
#include "support/RadioUnlikeFactory.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace qb::test {
namespace {

void choosePopup(WindowFixture &f, const char *popup, const QString &text)
{
    auto *box = f.control<QComboBox>(QLatin1String(popup));
    QVERIFY2(box && box->findText(text) >= 0, popup);
    box->setCurrentIndex(box->findText(text));
}

void setField(WindowFixture &f, const char *name, const QString &text)
{
    auto *field = f.control<QLineEdit>(QLatin1String(name));
    QVERIFY2(field, name);
    field->setText(text);
}

void clickButton(WindowFixture &f, const char *name)
{
    auto *button = f.control<QAbstractButton>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

void selectRow(WindowFixture &f, const char *list, int row)
{
    auto *box = f.control<qb::ListBox>(QLatin1String(list));
    QVERIFY2(box, list);
    box->setListIndex(row);
}

// The pages without "Reset" have a row edited and taken with "Use" before their write, so that
// the write has something to send.
void editMemory(WindowFixture &f)
{
    selectRow(f, "ListMem", 2);
    setField(f, "EditName", QStringLiteral("NEW"));
    setField(f, "EditQRG1", QStringLiteral("145612.5"));
    choosePopup(f, "PopMode1", QStringLiteral("FM"));
    choosePopup(f, "PopFilter1", QStringLiteral("2"));
    choosePopup(f, "PopTXSub1", QStringLiteral("88.5"));
    clickButton(f, "PushUse1");
}

void editRegister(WindowFixture &f)
{
    selectRow(f, "ListVFO", 13);
    setField(f, "EditQRG5", QStringLiteral("14100,5"));
    choosePopup(f, "PopMode5", QStringLiteral("CW"));
    choosePopup(f, "PopFilter5", QStringLiteral("3"));
    clickButton(f, "PushUse5");
}

// The pages with buttons; an empty reset: the page has none.
struct Page
{
    const char *caption;
    qb::Page page;
    const char *read;
    const char *reset;
    const char *write;
    void (*edit)(WindowFixture &);
};

const Page kPages[] = {
    {"Filter Width", qb::Page::FilterWidth, "PushRead2", "PushDefault2", "PushWrite2", nullptr},
    {"AGC Time", qb::Page::AgcTime, "PushRead3", "PushDefault3", "PushWrite3", nullptr},
    {"CW/RTTY", qb::Page::CwRtty, "PushRead4", "PushDefault4", "PushWrite4", nullptr},
    {"Audio", qb::Page::Audio, "PushRead7", "PushDefault7", "PushWrite7", nullptr},
    {"Setup", qb::Page::Setup, "PushRead6", "PushDefault", "PushWrite6", nullptr},
    {"VFO Register", qb::Page::VfoRegister, "PushRead5", "", "PushWrite5", editRegister},
    {"Memories", qb::Page::Memories, "PushRead1", "", "PushWrite1", editMemory},
};

// Longer than any run.
constexpr int kTimedPollsOffMs = 24 * 3600 * 1000;

// Stops the run once a step failed.
bool failed()
{
    return QTest::currentTestFailed();
}

} // namespace

void fillRadioForRun(sim::RadioState &radio)
{
    setRadioUnlikeFactory(radio, "REC");
    radio.memory(2, 12) = sim::splitChannel({.frequency = 145000000, .mode = sim::FM},
                                            {.frequency = 145600000, .mode = sim::FM}, "SPLIT");
    radio.memory(1, 41) =
        sim::simplexChannel({.frequency = 439100000, .mode = sim::FM, .duplex = 1}, "RPT");
}

void runWholeWindow(WindowFixture &f, const std::function<void(const QString &title)> &step)
{
    step(QStringLiteral("start"));

    // The "Real Time" page, shown once, lets the window learn the user's mode and filter. Its
    // timed polls (the S-meter's, the refresh) would add frames as many as the machine's speed
    // lets pass: they are put off beyond the run, and its state read alone goes.
    for (const char *name : {"TimerSMeter", "TimerReal"}) {
        auto *timer = f.control<qb::Timer>(QLatin1String(name));
        QVERIFY2(timer, name);
        timer->setPeriod(kTimedPollsOffMs);
    }
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    QVERIFY(tabs);
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    step(QStringLiteral("Real Time shown, then Filter Width"));

    for (const Page &page : kPages) {
        const QString caption = QLatin1String(page.caption);
        tabs->setValue(qb::tabOf(page.page));
        clickButton(f, page.read);
        if (failed())
            return;
        step(caption + QStringLiteral(": Read from TRX"));
        if (*page.reset)
            clickButton(f, page.reset);
        if (page.edit) {
            page.edit(f);
            if (failed())
                return;
            step(caption + QStringLiteral(": a row edited and used"));
        }
        clickButton(f, page.write);
        if (failed())
            return;
        step(caption + (*page.reset ? QStringLiteral(": Reset, then Write to TRX")
                                    : QStringLiteral(": Write to TRX")));
    }

    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY(menu);
    QVERIFY(menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
    step(QStringLiteral("Read all from TRX"));
    QVERIFY(menu->choose(QStringLiteral("TRCVRWritealltoTRX")));
    step(QStringLiteral("Write all to TRX"));
}

} // namespace qb::test
