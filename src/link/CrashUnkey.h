#pragma once
// The unkey a crash must not lose. While a control port client holds the key, the unkey frame,
// made ready for the line in use, waits here with the line's descriptor; a crash signal
// (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes it straight to the line and then lets the
// signal end the program as it would have. A signal handler may do next to nothing: one write()
// of bytes prepared beforehand.

#include <QByteArray>

namespace qb {

// The bytes that carry a frame on the line in use, written as they are to its descriptor (the
// serial port's, or the router socket's with the router's message around the frame); no
// descriptor without a line.
struct LineBytes
{
    int descriptor = -1;
    QByteArray bytes;
};

namespace crashunkey {

// Takes over the crash signals for the program's life.
void install();
// The unkey to write on a crash, from now on; one too long for the prepared room disarms.
void arm(const LineBytes &unkey);
// Nothing to write on a crash.
void disarm();
// The descriptor is about to close: an unkey armed for it is dropped.
void forget(int descriptor);
// Writes the unkey armed, once, straight to the line: for a signal handler that ends the
// program at once (app/EndSignals.h); nothing when none is armed.
void writeNow();
// Whether an unkey waits (for the tests).
bool armed();

} // namespace crashunkey
} // namespace qb
