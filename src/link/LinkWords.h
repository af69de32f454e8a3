#pragma once
// The link's words: what the user reads about the line (its state in the strip, a port that does
// not open, a line gone or not there), about a radio that answers nothing, and about how a
// command ended (stopped, requests not answered, writes taken back). The link decides when they
// are said; what they say is here, one place for every sentence.

#include <QString>
#include <QStringList>

namespace qb {

struct LinkWords
{
    // The status texts of StaticStatus.
    static inline const QString kPortClosed = QStringLiteral("COM Port closed");
    static inline const QString kPortOpen = QStringLiteral("COM Port open");
    static inline const QString kPortFailed = QStringLiteral("Can't open COM Port");
    static inline const QString kRouterConnected = QStringLiteral("Bramblink connected");
    static inline const QString kRouterDisconnected = QStringLiteral("Bramblink disconnected");
    static inline const QString kCommunicationError = QStringLiteral("Communication Error !");
    static inline const QString kCommandTooLong =
        QStringLiteral("TRX Control command >255 bytes !");
    // Why a batch ended before it ran out: the line went away under it, or was not there when
    // its frames were to go. The link's state follows in brackets.
    static inline const QString kLineGone =
        QStringLiteral("The line to the TRX went away (%1): nothing still waiting was sent.");
    static inline const QString kLineMissing =
        QStringLiteral("The line to the TRX is not there (%1): nothing was sent.");
    // Why a batch ended early against a radio that answered nothing in it; on the serial line
    // the line's rate, as the radio's menu shows it ("19,200"), follows.
    static inline const QString kRadioSilent =
        QStringLiteral("The radio answers nothing: is it switched on and set to %1 baud? "
                       "Nothing more was sent.");
    static inline const QString kRadioSilentRouter =
        QStringLiteral("The radio answers nothing: is it switched on and connected to the "
                       "Bramblink router? Nothing more was sent.");
    // Why a batch ended early against a radio that answered before and stopped: the command and
    // the request it stopped at follow.
    static inline const QString kRadioStopped =
        QStringLiteral("The radio stopped answering at %1: is it still switched on? Nothing more "
                       "was sent.");
    // Why a command ended early: the user stopped it. Its name follows.
    static inline const QString kStopped =
        QStringLiteral("\"%1\" was stopped: what it had not sent yet was not sent.");
    // The same for a command stopped while it waited for the transmitter to be unkeyed.
    static inline const QString kStoppedKeyed =
        QStringLiteral("\"%1\" was stopped while it waited for the transmitter to be unkeyed: "
                       "what it had not sent yet was not sent.");
    // What a command says when no serial port is chosen (or the one chosen was not there at
    // start): why it cannot start, and where the port is chosen.
    static inline const QString kNoPortChosen =
        QStringLiteral("Can't open COM Port\n\nNo serial port is chosen for the radio: choose "
                       "its port (or the Bramblink router) in File > Preferences..., then give "
                       "the command again.");

    // "COM Port closed" or "Bramblink disconnected", as the mode in use has it.
    static const QString &lineDown(bool router);
    // Why a batch ended without its line: gone under it (it had sent), or not there.
    static QString lineEnded(bool sentBefore, bool router);
    // A radio heard nothing from in the batch: what to look at on the line in use, with the
    // serial line's rate in bits per second.
    static QString radioSilent(bool router, int baud);
    // The box of a command stopped by the user; keyed: it waited for the unkey.
    static QString stopped(const QString &command, bool keyed);

    // "Can't open COM Port", an empty line, [Error ]code -  name.
    static QString openFailureMessage(int code, bool withErrorWord);
    // "3 requests were not answered:" and what each was for, a line each (the same ones
    // counted on one line): said with a beep when a batch ends with requests the radio never
    // answered and no page named itself.
    static QString unansweredMessage(const QStringList &requests);
    // The same for writes taken back, each once, in the order they ended.
    static QString takenBackMessage(const QStringList &requests);
};

} // namespace qb
