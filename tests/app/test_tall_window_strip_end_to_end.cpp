// The status strip keeps its distance from the bottom edge as "Show more Controls" makes the
// window 580 pixels high and 480 again, against the simulated radio: the live page's reads show
// their progress in the strip each time (the page's reload on entering it, the extra rows' reads
// on ticking the box), and after each the link status, the count, the progress text, "Stop" and
// the bar stand 100 pixels lower at 580 than at 480, above the Power and CW sliders' row, not over
// it. A progress text wider than its place keeps the width its words need as the window grows.

#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ControlBuilder.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

// The strip's controls and their tops in the 480-pixel window.
struct StripTop
{
    const char *control;
    int top;
};
constexpr StripTop kTops[] = {{"StaticStatus", 443},
                              {"ProgressMem", 446},
                              {"StaticCount", 443},
                              {"StaticBarText", 443},
                              {"PushStop", 442}};

QStringList misplaced(WindowFixture &f, int lower)
{
    QStringList wrong;
    for (const StripTop &strip : kTops) {
        const QWidget *control = f.control<QWidget>(QString::fromLatin1(strip.control));
        if (!control)
            wrong << QString::fromLatin1(strip.control) + QStringLiteral(" missing");
        else if (control->geometry().top() != strip.top + lower)
            wrong << QStringLiteral("%1 at %2, not %3")
                         .arg(QLatin1String(strip.control))
                         .arg(control->geometry().top())
                         .arg(strip.top + lower);
    }
    return wrong;
}

} // namespace

class TallWindowStripTest : public QObject
{
    Q_OBJECT

private slots:
    void stripFollowsTheBottomEdge();
    void aWidenedStripStaysSoAsTheWindowGrows();
};

void TallWindowStripTest::stripFollowsTheBottomEdge()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    // The page's reload shows its progress at 480 first.
    f.control<qb::TabPanel>(QStringLiteral("TabMain"))->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    auto *more = f.control<QCheckBox>(QStringLiteral("CheckSlider"));
    struct Step
    {
        bool tick;
        int height;
    };
    for (const Step step : {Step{true, 580}, Step{false, 480}, Step{true, 580}}) {
        if (more->isChecked() != step.tick)
            more->click();
        QCOMPARE(f.window().contentHeight(), step.height);
        // While its reads show their progress, and once they are done.
        QStringList wrong = misplaced(f, step.height - 480);
        QVERIFY(f.drain());
        wrong += misplaced(f, step.height - 480);
        wrong.removeDuplicates();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("at %1: ").arg(step.height) +
                                             wrong.join(QStringLiteral(", "))));
    }
}

// A command's progress widens the strip's text for its words, "Stop" left of it; the window made
// taller meanwhile keeps the strip so at its new height, before the next progress says anything.
void TallWindowStripTest::aWidenedStripStaysSoAsTheWindowGrows()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    f.control<qb::TabPanel>(QStringLiteral("TabMain"))->setValue(qb::tabOf(qb::Page::Memories));
    QVERIFY(f.drain());
    auto *text = f.control<QLabel>(QStringLiteral("StaticBarText"));
    auto *stop = f.control<QWidget>(QStringLiteral("PushStop"));
    f.control<QPushButton>(QStringLiteral("PushRead1"))->click();
    QTRY_VERIFY(stop->isVisible() && !text->text().isEmpty());
    const int needed = QFontMetrics(text->font()).horizontalAdvance(text->text());
    // The words need more than the text's own place, and have it.
    QVERIFY2(needed > qb::anchoredPlace(text).width(), qPrintable(text->text()));
    QVERIFY2(text->width() >= needed, qPrintable(text->text()));
    f.window().setContentHeight(580);
    QCOMPARE(text->geometry().top(), 443 + 100);
    QVERIFY2(text->width() >= needed,
             qPrintable(QStringLiteral("%1 px for %2 px").arg(text->width()).arg(needed)));
    QVERIFY(stop->geometry().right() < text->geometry().left());
    f.window().setContentHeight(480);
    QVERIFY(f.drain(60000));
}

QB_TEST_MAIN(TallWindowStripTest)
#include "test_tall_window_strip_end_to_end.moc"
