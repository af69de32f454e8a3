// Arbitrary replies through the window's reply dispatch to every page's decoders, then every
// page's "Write to TRX": nothing may crash; every frame a page sends is a whole CI-V frame to
// the radio; and the frames written, answered back as the radio answers a read (the same
// bodies), go through the decoders and make the pages write the same frames again, from the
// first round on; answered back once more, they change no control.
//
// The input is cut into reply bodies at each FD, as the receive paths cut frames.
//
// The radio has told its mode and AGC speed first: without them the "Filter Width" and "AGC
// Time" writes hold back for the radio to say them (StepBatches), and the answers here, the
// frames' own bodies, never do; a batch held so is written whole only later, which no round
// could repeat.

#include "FuzzWindow.h"

#include "app/PageButtons.h"
#include "link/ReceivePath.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

using qb::fuzz::require;

void answer(qb::fuzz::PagesWindow &window, const QByteArray &body)
{
    window.host().dispatch.dispatch(body);
}

// FE FE 70 00, a body without the frame bytes FE and FD, FD.
void requireWholeFrame(const QByteArray &frame)
{
    require(frame.size() >= 6);
    require(frame.startsWith(QByteArrayView("\xFE\xFE\x70\x00", 4)));
    require(frame.endsWith('\xFD'));
    const QByteArray body = frame.mid(4, frame.size() - 5);
    require(!body.contains('\xFE') && !body.contains('\xFD'));
}

// "Write to TRX" on every page, in page order: the frames queued and written at once.
QList<QByteArray> writeEveryPage(qb::fuzz::PagesWindow &window)
{
    window.host().sent.clear();
    window.host().written.clear();
    for (const QString &button : qb::allPagesButtons(qb::PageRole::WriteToTRX))
        window.press(button);
    QCoreApplication::sendPostedEvents();
    return window.host().sent + window.host().written;
}

// Each frame's body as the radio's answer.
void answerWith(qb::fuzz::PagesWindow &window, const QList<QByteArray> &frames)
{
    for (const QByteArray &frame : frames)
        answer(window, frame.mid(4, frame.size() - 5));
    QCoreApplication::sendPostedEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qb::fuzz::PagesWindow &window = qb::fuzz::windowForInput();
    // Every channel goes out, not only the marked ones.
    window.get<QCheckBox>(QStringLiteral("CheckWriteAll"))->setChecked(true);

    answer(window, QByteArray("\x04\x01\x01", 3));
    answer(window, QByteArray("\x16\x12\x01", 3));
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &body : input.split('\xFD')) {
        if (!body.isEmpty())
            answer(window, body);
    }
    // What the receive path posted (boxes, refreshes) runs now.
    QCoreApplication::sendPostedEvents();

    const QList<QByteArray> frames = writeEveryPage(window);
    for (const QByteArray &frame : frames)
        requireWholeFrame(frame);

    // Answered back, the frames written go through every decoder again, and every page writes
    // the same frames once more: from the first round on, a page writes what it reads.
    answerWith(window, frames);
    const QStringList settled = window.picture();
    const QList<QByteArray> again = writeEveryPage(window);
    for (const QByteArray &frame : again)
        requireWholeFrame(frame);
    require(again == frames);
    // The first answers may still put a page's start-up texts into the form its decoders write
    // ("001" for "1"); after them, the same answers change no control.
    answerWith(window, again);
    require(window.picture() == settled);
    return 0;
}
