#pragma once
// The main window's controls with the "VFO Register" page on them, for the page's tests: every
// layout table built through the builder and the page's handlers installed before the Open
// events run; the band buttons start at register 1 as after start-up. The link is a fake host
// that records what is queued; messages and beeps go to the scripted notifier; the preferences
// folder is a private sandbox.

#include "pages/realtime/BandButtons.h"
#include "pages/vforegister/VfoRegisterPage.h"
#include "support/PageWindowHarness.h"
#include "support/TestSandbox.h"
#include "ui/ListBox.h"

#include <QByteArray>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace qb::test {

class VfoPageHarness : public PageWindowHarness
{
public:
    VfoPageHarness()
    {
        page_ = std::make_unique<VfoRegisterPage>(host());
        // The "Real Time" page's band buttons recall their registers through this page.
        bandButtons_ = std::make_unique<BandButtons>(host());
        runOpenEvents();
        for (std::size_t band = 1; band < host().window.bandstack.size(); ++band)
            host().window.bandstack[band] = 1;
    }

    VfoRegisterPage &page() { return *page_; }
    TestSandbox &sandbox() { return sandbox_; }
    ListBox *list() const { return get<ListBox>(QStringLiteral("ListVFO")); }
    QComboBox *combo(const QString &name) const { return get<QComboBox>(name); }

    // A received body, as the receive path hands it on.
    void receive(const QString &hexText) { host().receive(hexBytes(hexText)); }

    // "Read from TRX" pressed with nothing marked; its 39 reads left waiting, the frames taken.
    void read()
    {
        get<QPushButton>(QStringLiteral("PushRead5"))->click();
        takeSent();
    }
    // The echo of a register's read ("1A 01 05 01"), then the radio's answer to it: FA, or the
    // register (which the read's four bytes begin).
    void answerRead(const QString &read, const QString &answer)
    {
        receive(read);
        receive(answer);
    }
    // The echo of the read of the register an answer names, then the answer.
    void answerRead(const QString &registerBody)
    {
        answerRead(registerBody.left(11), registerBody);
    }

    // The answer of a row's register holding 14074 kHz USB, filter 2: "1A 01 05 01 00 40 ...".
    static QString registerBody(int row)
    {
        const int band = row / 3 + 1;
        return QStringLiteral("1A 01 %1%2 0%3 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23")
            .arg(band / 10)
            .arg(band % 10)
            .arg(row % 3 + 1);
    }

    // The line's echo of each frame ("FE FE 70 00 .. FD"), each followed by the radio's answer.
    void answer(const QStringList &frames, const QString &answer = QStringLiteral("FB"))
    {
        for (const QString &frame : frames) {
            receive(frame.mid(12, frame.size() - 15));
            receive(answer);
        }
    }

    // Cells 0..9 of a row joined by "|".
    QString row(int r) const
    {
        QStringList cells;
        for (int column = 0; column < 10; ++column)
            cells.append(list()->cell(r, column));
        return cells.join(QLatin1Char('|'));
    }

    // Sets cells 1..9 of a row from "QRG|Mode|Filter|RX|TX|DTCS|Code|Dup|Edit".
    void setRow(int r, const QString &joined)
    {
        const QStringList cells = joined.split(QLatin1Char('|'));
        for (int i = 0; i < cells.size(); ++i)
            list()->setCell(r, i + 1, cells.at(i));
    }

private:
    TestSandbox sandbox_;
    std::unique_ptr<VfoRegisterPage> page_;
    std::unique_ptr<BandButtons> bandButtons_;
};

} // namespace qb::test
