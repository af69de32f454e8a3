// A value the user chooses or types is set, whatever it equals, end to end: the main window
// against the simulated IC-7000, in serial and in router mode. The radio refuses the read of an
// item, so its control keeps the window's value, marked unread; the user then chooses that very
// value as a user does, with the mouse or the keys on the real control (a popup's row clicked or
// taken with Return in its open list, a slider's Home key at its end, the text typed over, a box
// clicked off and on again). The mark goes, the next write sends the value, and a read shows
// that the radio now holds it.

#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "support/sim/Bcd.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// How the user chooses the value the control shows.
enum class Way {
    ClickedInList, // the popup opened with a click, its row on show clicked
    ReturnInList,  // the popup opened with F4, its row on show taken with Return
    KeyToItsEnd,   // Home (End) on a slider at its lowest (highest) position
    TypedOver,     // all of the text selected and the same text typed
    ClickedTwice,  // a box clicked off and on again
};

struct Chosen
{
    const char *control;
    int index;
    Way way;
};

struct ChoiceCase
{
    const char *name;
    const char *read;
    const char *write;
    // Pressed before the read, to give the controls values of the page's own; nullptr: none.
    const char *before;
    // The read bodies the radio refuses (hex, no blanks).
    std::vector<QByteArray> refused;
    // The radio's values of the items, unlike what the page shows.
    std::function<void(sim::RadioState &)> give;
    // The items' values in the radio, compared before and after the write.
    std::function<QString(const sim::RadioState &)> inRadio;
    // The frames of the write that set the items (hex with blanks, as the radio received them).
    const char *set;
    std::vector<Chosen> chosen;
};

std::size_t g(sim::ModeGroup group)
{
    return static_cast<std::size_t>(group);
}

QString hex(const sim::Bytes &data)
{
    return QString::fromStdString(sim::toHex(data));
}

std::function<QString(const sim::RadioState &)> setModeItem(int item)
{
    return [item](const sim::RadioState &radio) { return hex(radio.setMode.at(item)); };
}

const std::vector<ChoiceCase> &cases()
{
    static const std::vector<ChoiceCase> rows{
        {"CW/RTTY popup clicked",
         "PushRead4",
         "PushWrite4",
         nullptr,
         {"1A050014"},
         [](sim::RadioState &radio) {
             radio.setMode[14] = {0x01, 0x00};
         }, // 800 Hz
         setModeItem(14),
         "1A 05 00 14",
         {{"PopPitch", qb::kNoIndex, Way::ClickedInList}}},
        {"Setup popup taken with Return",
         "PushRead6",
         "PushWrite6",
         nullptr,
         {"1A050022"},
         [](sim::RadioState &radio) { radio.setMode[22] = {0x02}; },
         setModeItem(22),
         "1A 05 00 22",
         {{"PopDisplay", 6, Way::ReturnInList}}},
        {"Setup slider at its end",
         "PushRead6",
         "PushWrite6",
         nullptr,
         {"1A050020"},
         [](sim::RadioState &radio) {
             radio.setMode[20] = {0x02, 0x04};
         }, // 80 %
         setModeItem(20),
         "1A 05 00 20",
         {{"SliderDisplay", 4, Way::KeyToItsEnd}}},
        {"Setup offset typed",
         "PushRead6",
         "PushWrite6",
         "PushDefault",
         {"1A050055"},
         [](sim::RadioState &radio) { radio.setMode[55] = sim::bcdLowFirst(2500, 3); },
         setModeItem(55),
         "1A 05 00 55",
         {{"EditDup", 0, Way::TypedOver}}},
        {"Setup offset's sign clicked and offset typed",
         "PushRead6",
         "PushWrite6",
         "PushDefault",
         {"1A050053"},
         [](sim::RadioState &radio) {
             radio.setMode[53] = {0x00, 0x25, 0x00, 0x01};
         },
         setModeItem(53),
         "1A 05 00 53",
         {{"PopSign", qb::kNoIndex, Way::ClickedInList},
          {"EditSplitOffeset", qb::kNoIndex, Way::TypedOver}}},
        {"Filter Width popup clicked",
         "PushRead2",
         "PushWrite2",
         nullptr,
         {"1A03"},
         [](sim::RadioState &radio) {
             radio.filterWidth[g(sim::ModeGroup::Cw)] = {20, 25, 5};
         },
         [](const sim::RadioState &radio) {
             return QString::number(radio.filterWidth[g(sim::ModeGroup::Cw)][1]);
         },
         "1A 03",
         {{"PopWidth", 2, Way::ClickedInList}}},
        {"Filter Width box clicked twice",
         "PushRead2",
         "PushWrite2",
         nullptr,
         {"1A07"},
         [](sim::RadioState &radio) {
             auto &shape = radio.filterShape[g(sim::ModeGroup::Cw)];
             shape[0] = shape[0] == 0 ? 1 : 0;
         },
         [](const sim::RadioState &radio) {
             return QString::number(radio.filterShape[g(sim::ModeGroup::Cw)][0]);
         },
         "1A 07",
         {{"CheckSharp", 1, Way::ClickedTwice}}},
        {"AGC Time popup taken with Return",
         "PushRead3",
         "PushWrite3",
         nullptr,
         {"1A04"},
         [](sim::RadioState &radio) {
             radio.agcTime[g(sim::ModeGroup::Cw)] = {2, 5, 9};
         },
         [](const sim::RadioState &radio) {
             return QString::number(radio.agcTime[g(sim::ModeGroup::Cw)][1]);
         },
         "1A 04",
         {{"PopAGC", 2, Way::ReturnInList}}},
    };
    return rows;
}

QWidget *controlOf(WindowFixture &f, const Chosen &chosen)
{
    return f.control<QWidget>(chosen.control, chosen.index);
}

// What the control shows: a popup its row's text, a slider its position, a field its text, a
// box whether it is ticked.
QString shown(const QWidget *control)
{
    if (const auto *popup = qobject_cast<const QComboBox *>(control))
        return popup->currentText();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(control))
        return QString::number(slider->value());
    if (const auto *field = qobject_cast<const QLineEdit *>(control))
        return field->text();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    return QStringLiteral("(no control)");
}

// Shows the tabs the control lies on, outer and inner, as the user would.
bool bringIntoView(QWidget &control)
{
    for (QWidget *w = &control; w; w = w->parentWidget()) {
        auto *panel = qobject_cast<qb::TabPanel *>(w->parentWidget());
        for (int page = 1; panel && page <= panel->count(); ++page) {
            if (panel->page(page) == w)
                panel->setValue(page - 1);
        }
    }
    return QTest::qWaitFor([&control] { return control.isVisible(); });
}

bool listOpen(const QComboBox &popup)
{
    return popup.view() && popup.view()->isVisible();
}

bool clickRowOnShow(QComboBox &popup)
{
    QTest::mouseClick(&popup, Qt::LeftButton);
    if (!QTest::qWaitFor([&popup] { return listOpen(popup); }))
        return false;
    QAbstractItemView *list = popup.view();
    // The part of the row the list shows: a narrow popup's list may be cut at its right.
    const QPoint onRow =
        list->visualRect(list->model()->index(popup.currentIndex(), popup.modelColumn()))
            .intersected(list->viewport()->rect())
            .center();
    // The list does not take the release of a click that comes as soon as it opened, as a
    // double click: the pointer rests over the row a moment first. The moment is the list's own
    // timer, which a busy machine runs late: the click is made again until the list took one.
    QTest::mouseMove(list->viewport(), onRow);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    return QTest::qWaitFor([&popup, list, onRow] {
        if (listOpen(popup))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow);
        return !listOpen(popup);
    });
}

bool returnOnRowOnShow(QComboBox &popup)
{
    popup.setFocus();
    QTest::keyClick(&popup, Qt::Key_F4);
    if (!QTest::qWaitFor([&popup] { return listOpen(popup); }))
        return false;
    QTest::keyClick(popup.view(), Qt::Key_Return);
    return QTest::qWaitFor([&popup] { return !listOpen(popup); });
}

// The user's way to the value on show; false where the control is not of the way's kind.
bool choose(QWidget &control, Way way)
{
    switch (way) {
    case Way::ClickedInList:
    case Way::ReturnInList: {
        auto *popup = qobject_cast<QComboBox *>(&control);
        return popup &&
               (way == Way::ClickedInList ? clickRowOnShow(*popup) : returnOnRowOnShow(*popup));
    }
    case Way::KeyToItsEnd: {
        auto *slider = qobject_cast<QAbstractSlider *>(&control);
        if (!slider ||
            (slider->value() != slider->minimum() && slider->value() != slider->maximum()))
            return false;
        slider->setFocus();
        QTest::keyClick(slider, slider->value() == slider->minimum() ? Qt::Key_Home : Qt::Key_End);
        return true;
    }
    case Way::TypedOver: {
        auto *field = qobject_cast<QLineEdit *>(&control);
        if (!field)
            return false;
        const QString text = field->text();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        return true;
    }
    case Way::ClickedTwice: {
        auto *box = qobject_cast<QCheckBox *>(&control);
        if (!box)
            return false;
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        return true;
    }
    }
    return false;
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

} // namespace

class ChosenValuesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aValueChosenByHandIsSet_data();
    void aValueChosenByHandIsSet();
};

void ChosenValuesEndToEndTest::aValueChosenByHandIsSet_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < cases().size(); ++row) {
        for (const auto &[mode, name] : qb::test::linkModes()) {
            QTest::addRow("%s, %s", cases()[row].name, name) << mode << int(row);
        }
    }
}

void ChosenValuesEndToEndTest::aValueChosenByHandIsSet()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, row);
    const ChoiceCase &c = cases()[std::size_t(row)];
    WindowFixture f(mode);
    c.give(*f.radio().state());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    if (c.before) {
        press(f, c.before);
        QVERIFY(f.drain());
    }
    QStringList start;
    for (const Chosen &chosen : c.chosen) {
        QWidget *control = controlOf(f, chosen);
        QVERIFY2(control, chosen.control);
        start.append(shown(control));
    }

    const std::vector<QByteArray> refused = c.refused;
    f.radio().faults()->refuse = [refused](const QByteArray &body) {
        return std::find(refused.cbegin(), refused.cend(), body.toHex().toUpper()) !=
               refused.cend();
    };
    press(f, c.read);
    QVERIFY(f.drain(60000));
    f.radio().faults()->refuse = nullptr;
    for (std::size_t i = 0; i < c.chosen.size(); ++i) {
        const QWidget *control = controlOf(f, c.chosen[i]);
        QVERIFY2(qb::isUnread(control), c.chosen[i].control);
        QCOMPARE(shown(control), start.at(qsizetype(i)));
    }

    // The user chooses what each control shows: its mark goes, its value stays.
    for (std::size_t i = 0; i < c.chosen.size(); ++i) {
        QWidget *control = controlOf(f, c.chosen[i]);
        QVERIFY2(bringIntoView(*control), c.chosen[i].control);
        QVERIFY2(choose(*control, c.chosen[i].way), c.chosen[i].control);
        QVERIFY2(!qb::isUnread(control), c.chosen[i].control);
        QCOMPARE(shown(control), start.at(qsizetype(i)));
    }

    // The write sends it: the radio holds it, and the page reads it back.
    const QString before = c.inRadio(*f.radio().state());
    f.radio().clearReceived();
    f.notifier().clear();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    press(f, c.write);
    QVERIFY(f.drain(60000));
    QVERIFY2(!f.radio().receivedHex(c.set).isEmpty(), c.set);
    QVERIFY2(c.inRadio(*f.radio().state()) != before, qPrintable(before));
    press(f, c.read);
    QVERIFY(f.drain(60000));
    for (std::size_t i = 0; i < c.chosen.size(); ++i) {
        const QWidget *control = controlOf(f, c.chosen[i]);
        QCOMPARE(shown(control), start.at(qsizetype(i)));
        QVERIFY2(!qb::isUnread(control), c.chosen[i].control);
    }
}

QB_TEST_MAIN(ChosenValuesEndToEndTest)
#include "test_chosen_values_end_to_end.moc"
