#pragma once
// A request sent to the radio knows what it is for, and ends once: answered, refused (FA), or
// not answered in time. The send queue carries each frame's purpose; the pace of the line
// (AnswerPacing) ends the request; the pages follow the ends through the reply dispatch and act
// on them (a write mark kept, a row left unread, a batch given up), and what no page names
// itself the link names in one message when the queue runs empty.

#include "civ/MemoryRecord.h"
#include "link/TrxFrame.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qb {

// What a request is for, as a message names it. Empty fields are named from the frame.
struct RequestPurpose
{
    QString page;    // "Memories", "Filter Width", ...
    QString item;    // what of the page: "CW filter 1", a register, ...
    int bank = 0;    // a memory channel's bank, 1..5; 0 for none
    int channel = 0; // its channel, 1..107; 0 for none
    // What this frame selects (a mode and filter) is what the window's next frame reads or
    // writes: no client's frame may go between them and change it.
    bool leadsNext = false;
    // The frame selects again what the command found before it moved the radio (a step batch's
    // closing mode): once its command has moved the radio, it goes also while the transmitter
    // is keyed, so that the key never holds the radio where the command took it.
    bool putsBack = false;
    // A client's frame that the client's frame before it led (its width after the mode it read):
    // it goes ahead of the other clients' waiting frames, straight after its lead, so that no
    // frame of the window goes between them and moves what the lead read or selected.
    bool followsLead = false;

    bool operator==(const RequestPurpose &) const = default;
};

// 0 is no request: a frame put on the line outside the send queue (a direct write).
using RequestId = quint64;
// The user's command a request belongs to (a button pressed, a menu command chosen, and what the
// answers to its requests set off), so that its progress can be shown and "Stop" can end what
// waits of it; 0 for none (the live page's polls, the control port's clients, the unkey).
using CommandId = quint64;

struct Request
{
    RequestId id = 0;
    RequestPurpose purpose;
    CommandId command = 0;
    // Queued by a page asking again a read the radio did not answer in time (ui/AskAgainOnce.h),
    // with what it is read under: a frame sent once more, which the link counts as such.
    bool askedAgain = false;
};

enum class RequestOutcome {
    Answered,    // FB, or the data the request asked for (or, unanswered by nature, its echo)
    Refused,     // FA
    NotAnswered, // no answer within the frame's bound, or the line went away
    // Ended answered or refused before, and now in doubt after the fact: an answer came that
    // nothing could take, so an earlier pairing of answers and requests was wrong, and which
    // answer was this request's cannot be told. Follows that request's first end, once.
    TakenBack,
};

struct RequestEnd
{
    Request request;
    TrxFrame frame;
    RequestOutcome outcome = RequestOutcome::NotAnswered;
    // Not answered: the body of what the radio sent while the request waited that answered
    // nothing (a record of another channel); empty when it sent nothing of the kind.
    QByteArray cameInstead;
    // Not answered: an answer came, but it could have been an earlier request's late one, and
    // asking again did not settle it.
    bool cameLate = false;
    // Not answered because it never went on the line: the line went away (or was not there)
    // first, or its command was given up (a radio that answers nothing) or stopped by the user
    // (stopped).
    bool neverSent = false;
    // Not answered in time: its own answer came after it was given up (nothing else waited
    // that it could answer), too late to be taken.
    bool answeredLate = false;
    // Not answered in time: the radio answered other requests after this one was given up (it
    // is there), before this end was handed on.
    bool othersAnsweredSince = false;
    bool stopped = false;
    // Not sent: the transmitter was keyed while its command had the radio moved, and the
    // command went straight to putting it back (link/KeyedHold.h).
    bool keyed = false;
    // Not answered: nothing at all came from the radio for AnswerPacing::kSilenceMs after its
    // wait ended (the radio is taken for silent).
    bool radioSilent = false;
    // Taken back: the answer one too many was a refusal, which the radio gave in order to this
    // request, the newest settled since an answer was lost: a write refused after all.
    bool refused = false;
};

// Why a request ended not answered, as messages name it: "no answer", kAnsweredLateWhy or
// kCameLateWhy.
inline const QString kCameLateWhy =
    QStringLiteral("an answer came late and could be the earlier request's");
inline const QString kAnsweredLateWhy = QStringLiteral("answered late, after its wait had ended");
QString notAnsweredWhy(const RequestEnd &end);

// Heads the writes taken back (RequestOutcome::TakenBack) in a message, one a line below it.
inline const QString kTakenBackWritesHeading =
    QStringLiteral("An answer came late; these may not have been written as shown:");

// The frame's body without FE FE, the addresses and FD; empty for what is no frame.
QByteArray requestBody(const TrxFrame &frame);

// The bank and channel a memory request names (1A 00, a read or a write with its data); nothing
// for any other frame.
std::optional<civ::MemoryAddress> memoryAddressOf(const TrxFrame &frame);
// Whether the frame is a read of a memory channel (1A 00, bank and channel alone).
bool isMemoryRead(const TrxFrame &frame);
// Whether the frame reads a value, which the radio answers with its data or FA, never with FB:
// a command's bytes alone where the command carries data, a memory channel's read, a
// band-stacking register's read.
bool isReadRequest(const TrxFrame &frame);

// How a message names the request: "page: item", the page or the item alone when the other is
// not known; without either, from the frame: a memory channel by its bank and channel, any other
// command by its row of the command table ("read AF level", "set tuner auto start").
QString describeRequest(const RequestPurpose &purpose, const TrxFrame &frame);

// "Bank A, channel 5": the bank letter and the channel as the memory table numbers it.
QString bankChannelText(int bank, int channel);

} // namespace qb
