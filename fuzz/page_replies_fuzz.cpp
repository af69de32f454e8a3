// Arbitrary replies through the window's reply dispatch to every page's decoders, then every
// page's "Write to TRX": nothing may crash; every frame a page sends is a whole CI-V frame to
// the radio; and the frames written, answered back as the radio answers a read (the same body),
// change no control: a page writes what it shows, in the form it reads it.
//
// The input is cut into reply bodies at each FD, as the receive paths cut frames.

#include "PagesWindow.h"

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
    window.host().dispatch.dispatch(qb::replyHex(body), body);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qb::fuzz::application();
    qb::fuzz::PagesWindow window;
    // Every channel goes out, not only the marked ones.
    window.get<QCheckBox>(QStringLiteral("CheckWriteAll"))->setChecked(true);

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &body : input.split('\xFD')) {
        if (!body.isEmpty())
            answer(window, body);
    }
    // What the receive path posted (boxes, refreshes) runs now.
    QCoreApplication::sendPostedEvents();

    window.host().sent.clear();
    window.host().written.clear();
    for (const QString &button : qb::allPagesButtons(qb::PageRole::WriteToTRX))
        window.press(button);
    QCoreApplication::sendPostedEvents();
    const QList<QByteArray> frames = window.host().sent + window.host().written;
    for (const QByteArray &frame : frames)
        requireWholeFrame(frame);

    const QStringList shown = window.picture();
    for (const QByteArray &frame : frames)
        answer(window, frame.mid(4, frame.size() - 5));
    QCoreApplication::sendPostedEvents();
    require(window.picture() == shown);
    return 0;
}
