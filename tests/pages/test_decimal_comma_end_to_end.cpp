// A comma typed in a frequency or offset field enters the decimal point, in every such field of
// the real window against the simulated IC-7000: the Setup offsets, the memory editor's receive
// and transmit frequencies, the VFO Register editor's frequency and the Real Time frequency
// entry. Each case is typed key by key; the field shows the point, the field left shows the
// number in its form, and the radio is sent that value, no digit moved ("14074,5" is 14074.5
// kHz, never 140745).

#include "pages/channels/MemoryRow.h"
#include "pages/realtime/WinQRGInput.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <vector>

using qb::test::WindowFixture;

namespace {

constexpr int kRow = 7;       // channel 8 of bank 1
constexpr int kRegister = 13; // 20 m, register 2
constexpr int kVfoRegisterPage = qb::tabOf(qb::Page::VfoRegister);

// Empties the field and types the keys, each a press and release carrying its character.
void typeInto(QLineEdit &field, const QString &keys)
{
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
}

// The user leaves the field (its LostFocus handler puts the number in the field's form).
void leave(QLineEdit &field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
}

QString said(WindowFixture &f)
{
    return f.notifier().messages().join(QLatin1Char('|'));
}

struct CommaCase
{
    const char *keys;
    const char *typed; // what the field shows as typed
    const char *left;  // what it shows once left
    const char *sent;  // the data the write sends (offsets), or the frequency in Hz
};

// ---- The Setup offsets ----

struct OffsetField
{
    const char *name;
    int index;
    const char *command;
    const char *after; // the split offset's sign byte
};

const OffsetField kOffsetFields[]{
    {"EditSplitOffeset", qb::kNoIndex, "1A 05 00 53", " 00"},
    {"EditDup", 0, "1A 05 00 55", ""},
    {"EditDup", 1, "1A 05 00 56", ""},
    {"EditDup", 2, "1A 05 00 57", ""},
    {"EditDup", 3, "1A 05 00 58", ""},
};

// Units of 100 Hz, lowest digits first.
const CommaCase kOffsetCases[]{
    {"0,5", "0.5", "0.500", "00 50 00"},     {"5,5", "5.5", "5.500", "00 50 05"},
    {"1,25", "1.25", "1.250", "00 25 01"},   {",6", "0.6", "0.600", "00 60 00"},
    {"9,999", "9.999", "9.999", "90 99 09"}, {"2,", "2.", "2.000", "00 00 02"},
};

// ---- The frequency fields, in kHz ----

const CommaCase kFrequencyCases[]{
    {"14074,5", "14074.5", "14074.500", "14074500"},
    {"7074,25", "7074.25", "7074.250", "7074250"},
    {"145500,125", "145500.125", "145500.125", "145500125"},
    {"3650,", "3650.", "3650.000", "3650000"},
};
// The set-frequency frames of those cases, lowest digits first.
const char *const kFrequencyFrames[]{
    "FE FE 70 00 00 00 45 07 14 00 FD",
    "FE FE 70 00 00 50 42 07 07 00 FD",
    "FE FE 70 00 00 25 01 50 45 01 FD",
    "FE FE 70 00 00 00 00 65 03 00 FD",
};

qint64 hzOf(const CommaCase &c)
{
    return QByteArray(c.sent).toLongLong();
}

} // namespace

class DecimalCommaEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void setupOffsets();
    void memoryFrequencies();
    void vfoRegisterFrequency();
    void realTimeEntry();
};

void DecimalCommaEndToEndTest::setupOffsets()
{
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    // The page was never read: its first write asks before it sends the start values.
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    for (const OffsetField &field : kOffsetFields) {
        auto *edit = f.control<QLineEdit>(QLatin1String(field.name), field.index);
        QVERIFY2(edit, field.name);
        for (const CommaCase &c : kOffsetCases) {
            const QString what = QStringLiteral("%1(%2) \"%3\"")
                                     .arg(QLatin1String(field.name))
                                     .arg(field.index)
                                     .arg(QLatin1String(c.keys));
            f.notifier().clear();
            typeInto(*edit, QLatin1String(c.keys));
            QVERIFY2(edit->text() == QLatin1String(c.typed),
                     qPrintable(what + ": typed, shows " + edit->text()));
            leave(*edit);
            QVERIFY2(edit->text() == QLatin1String(c.left),
                     qPrintable(what + ": left, shows " + edit->text()));
            f.radio().clearReceived();
            f.control<QPushButton>("PushWrite6")->click();
            QVERIFY(f.drain());
            QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
            const QStringList frames = f.radio().receivedHex(QLatin1String(field.command));
            const QString expected = QStringLiteral("FE FE 70 00 ") + QLatin1String(field.command) +
                                     u' ' + QLatin1String(c.sent) + QLatin1String(field.after) +
                                     QStringLiteral(" FD");
            QVERIFY2(frames == QStringList{expected},
                     qPrintable(what + ": sent " + frames.join(QLatin1Char('|'))));
        }
    }
}

// Channel 8: the receive frequency typed with a comma, and with "Split" the transmit one.
void DecimalCommaEndToEndTest::memoryFrequencies()
{
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *rx = f.control<QLineEdit>("EditQRG1");
    auto *tx = f.control<QLineEdit>("EditQRG2");
    QVERIFY(list && rx && tx);
    for (const CommaCase &c : kFrequencyCases) {
        // The transmit side: the case's frequency; the receive side: a fixed one, and the
        // other way round.
        for (const bool onTx : {false, true}) {
            const QString what = QStringLiteral("%1 \"%2\"")
                                     .arg(QLatin1String(onTx ? "EditQRG2" : "EditQRG1"))
                                     .arg(QLatin1String(c.keys));
            f.notifier().clear();
            list->setListIndex(kRow);
            auto *split = f.control<QCheckBox>("CheckSplit");
            if (split->isChecked() != onTx)
                split->click();
            QLineEdit *field = onTx ? tx : rx;
            QVERIFY2(field->isEnabled(), qPrintable(what + ": not enabled"));
            if (onTx) {
                typeInto(*rx, QStringLiteral("7000"));
                leave(*rx);
            }
            typeInto(*field, QLatin1String(c.keys));
            QVERIFY2(field->text() == QLatin1String(c.typed),
                     qPrintable(what + ": typed, shows " + field->text()));
            leave(*field);
            QVERIFY2(field->text() == QLatin1String(c.left),
                     qPrintable(what + ": left, shows " + field->text()));
            f.control<QPushButton>("PushUse1")->click();
            QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
            const int column = onTx ? qb::ColTxQrg : qb::ColRxQrg;
            QVERIFY2(list->cell(kRow, column) == QLatin1String(c.left),
                     qPrintable(what + ": the row holds " + list->cell(kRow, column)));

            for (int row = 0; row < qb::kMemoryRows; ++row)
                list->setCellCheck(row, qb::ColWrite, row == kRow);
            f.control<QPushButton>("PushWrite1")->click();
            QVERIFY(f.drain());
            QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": write: " + said(f)));
            const auto &channel = f.radio().state()->memory(1, kRow + 1);
            QVERIFY2(channel, qPrintable(what + ": not written"));
            const qint64 landed = onTx ? channel->tx.frequency : channel->rx.frequency;
            QVERIFY2(landed == hzOf(c),
                     qPrintable(what + ": the radio holds " + QString::number(landed)));
        }
    }
}

void DecimalCommaEndToEndTest::vfoRegisterFrequency()
{
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    f.control<qb::TabPanel>("TabMain")->setValue(kVfoRegisterPage);
    f.control<QPushButton>("PushRead5")->click();
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListVFO");
    auto *qrg = f.control<QLineEdit>("EditQRG5");
    QVERIFY(list && qrg);
    // 20 m/2 takes the 20 m frequencies; the other cases go to the register of their band.
    struct Place
    {
        int row;
        int band;
        int number;
    };
    const Place places[]{{kRegister, 5, 2}, {7, 3, 2}, {31, 11, 2}, {4, 2, 2}};
    int i = 0;
    for (const CommaCase &c : kFrequencyCases) {
        const Place place = places[i++];
        const QString what = QStringLiteral("EditQRG5 \"%1\"").arg(QLatin1String(c.keys));
        f.notifier().clear();
        list->setListIndex(place.row);
        typeInto(*qrg, QLatin1String(c.keys));
        QVERIFY2(qrg->text() == QLatin1String(c.typed),
                 qPrintable(what + ": typed, shows " + qrg->text()));
        leave(*qrg);
        QVERIFY2(qrg->text() == QLatin1String(c.left),
                 qPrintable(what + ": left, shows " + qrg->text()));
        f.control<QPushButton>("PushUse5")->click();
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
        f.control<QPushButton>("PushWrite5")->click();
        QVERIFY(f.drain());
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": write: " + said(f)));
        const qint64 landed =
            f.radio()
                .state()
                ->bandStack[std::size_t(place.band - 1)][std::size_t(place.number - 1)]
                .frequency;
        QVERIFY2(landed == hzOf(c),
                 qPrintable(what + ": the radio holds " + QString::number(landed)));
    }
}

// The entry dialog is modal: it is typed into from the event loop while "Input" waits.
void DecimalCommaEndToEndTest::realTimeEntry()
{
    WindowFixture f;
    f.radio().state()->vfo[0].frequency = 7074000;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    int i = 0;
    for (const CommaCase &c : kFrequencyCases) {
        const QString frame = QLatin1String(kFrequencyFrames[i++]);
        const QString what = QStringLiteral("EditQRG \"%1\"").arg(QLatin1String(c.keys));
        f.notifier().clear();
        f.radio().clearReceived();
        QString shown;
        QTimer::singleShot(0, [&] {
            auto *dialog = qb::realtime::WinQRGInput::current();
            if (!dialog)
                return;
            typeInto(*dialog->EditQRG(), QLatin1String(c.keys));
            shown = dialog->EditQRG()->text();
            QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
            if (qb::realtime::WinQRGInput::current())
                dialog->PushCancel_Action();
        });
        f.control<QPushButton>("PushQRGInput")->click();
        QVERIFY2(shown == QLatin1String(c.typed), qPrintable(what + ": typed, shows " + shown));
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
        QVERIFY(f.drain());
        const QStringList sets = f.radio().receivedHex(QStringLiteral("00"));
        QVERIFY2(sets == QStringList{frame}, qPrintable(what + ": sent " + sets.join('|')));
        QVERIFY2(f.radio().state()->vfo[0].frequency == hzOf(c),
                 qPrintable(what + ": the radio is on " +
                            QString::number(f.radio().state()->vfo[0].frequency)));
    }
}

QB_TEST_MAIN(DecimalCommaEndToEndTest)
#include "test_decimal_comma_end_to_end.moc"
