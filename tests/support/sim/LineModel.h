#pragma once
// The CI-V line at a baud rate, on a clock the caller gives: every byte takes ten bit times on
// the wire, in both directions. The controller's bytes go out one after the other, as its UART
// sends them; the line echoes them as they pass. The radio talks only when the line is free of
// its own earlier bytes and of the controller's (it listens before it talks).
//
// A controller frame that starts while the radio's answer is still on the line collides: the
// answer stops (the bytes already begun get through, its end byte never does), the radio puts
// the jam code FC on the line, and the colliding frame is lost: the radio neither takes it nor
// echoes it.
//
//     LineModel line(9600);                               // 1,041,667 ns a byte
//     std::size_t pos = 0;
//     const auto piece = line.fromController(frame, pos, now);
//     if (!piece.collided) { ... line.echo(frame, piece.end); line.radioSends(answer, piece.end); }
//     Bytes arrived = line.takeDue(later);                 // what reached the controller by then

#include "Bytes.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace qb::sim {

class LineModel
{
public:
    using Nanos = std::int64_t;
    static constexpr std::uint8_t kJam = 0xFC;
    static constexpr int kBitsPerByte = 10; // start bit, eight data bits, stop bit
    // The transmissions kept for log(), the latest ones.
    static constexpr std::size_t kLogLength = 1 << 16;

    enum class Kind {
        Echo,  // the controller's own bytes, read back
        Radio, // the radio's answers, reports and noise
        Jam,   // the radio's FC after a collision
    };
    // One stretch of bytes on the line, as it was meant and what became of it.
    struct Transmission
    {
        Kind kind;
        Bytes bytes; // as sent: whole, even when cut
        Nanos start; // when its first byte went on the line
        bool cut = false;
        std::size_t keptBytes = 0; // what reached the controller of a cut one
        std::uint64_t id = 0;      // its number, counted from the line's first
        // When its last byte had been handed to the controller's side (handedOver); none while
        // it is on its way, or when it was cut.
        std::optional<Nanos> handedOver;
    };
    struct Counters
    {
        int framesTaken = 0;      // controller runs up to FD that reached the radio
        int framesCollided = 0;   // controller frames lost in a collision
        int transmissionsCut = 0; // radio transmissions stopped by a collision
    };
    // The controller's bytes up to and including one FD (or to the end of what came), with the
    // time the last of them has left the wire.
    struct Piece
    {
        Bytes bytes;
        Nanos end = 0;
        bool collided = false; // part of a frame that collided: not for the radio
    };

    // A baud rate of at least 1.
    explicit LineModel(int baud);

    int baud() const { return m_baud; }
    Nanos byteTime() const { return m_byteTime; }
    // Time on the wire of n bytes.
    Nanos timeOf(std::size_t n) const { return static_cast<Nanos>(n) * m_byteTime; }

    // The controller's bytes from bytes[pos] on, handed to its UART at now: they start after
    // what it still has on the wire. Takes them up to and including the first FD and moves pos
    // past them.
    Piece fromController(const Bytes &bytes, std::size_t &pos, Nanos now);
    // The line returns the controller's bytes; the last of them left the wire at end.
    void echo(const Bytes &bytes, Nanos end);
    // The radio's bytes, on the line no earlier than earliest, once the line is free. Answers
    // the transmission's id; none for no bytes.
    std::optional<std::uint64_t> radioSends(const Bytes &bytes, Nanos earliest);

    // Bytes that have reached the controller by now and were not taken yet, in order of arrival.
    Bytes takeDue(Nanos now);
    // The bytes of the last takeDue were handed to the controller's side at: the transmissions
    // they ended note it. What the radio's thread got late to deliver is told by this time, not
    // by the line's own.
    void handedOver(Nanos at);
    // The logged transmission of that id; nullptr once it has left the log.
    const Transmission *transmission(std::uint64_t id) const;
    // When the next transmission on its way will have arrived whole; nothing when none is.
    std::optional<Nanos> nextDue() const;
    bool idle() const { return m_active.empty(); }

    const Counters &counters() const { return m_counters; }
    // The latest transmissions, in the order they were put on the line.
    const std::deque<Transmission> &log() const { return m_log; }

private:
    struct Active
    {
        std::uint64_t id;
        Kind kind;
        Bytes bytes;
        Nanos start;
        std::size_t delivered = 0;
        Nanos end(Nanos byteTime) const
        {
            return start + static_cast<Nanos>(bytes.size()) * byteTime;
        }
    };

    bool collide(Nanos at);
    std::uint64_t add(Kind kind, const Bytes &bytes, Nanos start);
    Transmission *logged(std::uint64_t id);

    int m_baud;
    Nanos m_byteTime;
    Nanos m_controllerFree = 0; // the controller's last byte leaves the wire
    Nanos m_radioFree = 0;      // the radio's last byte leaves the wire
    bool m_inFrame = false;
    bool m_frameCollided = false;
    std::vector<Active> m_active;
    std::deque<Transmission> m_log;
    std::uint64_t m_nextId = 0;
    std::uint64_t m_firstLogged = 0;
    std::vector<std::uint64_t> m_completed; // ended by the last takeDue
    Counters m_counters;
};

} // namespace qb::sim
