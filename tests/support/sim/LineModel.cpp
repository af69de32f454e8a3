/*
 * Books bytes on a timeline and moves none itself. fromController reserves wire time for the
 * controller's bytes and checks each new frame for a collision, echo and radioSends place
 * transmissions through add, and takeDue merges what has arrived into one stream. Transmissions
 * still under way sit in m_active, and m_log records the same ones under the same ids. handedOver
 * belongs between one takeDue and the next, which clears the ids it works on.
 */
#include "LineModel.h"

#include <algorithm>

namespace qb::sim {

// Adding half the baud rate rounds the division to the nearest nanosecond: 9600 baud gives
// 1,041,667, not 1,041,666. The lower bound of 1 keeps a zero rate from dividing by zero.
LineModel::LineModel(int baud)
    : m_baud(std::max(1, baud))
    , m_byteTime((Nanos(kBitsPerByte) * 1'000'000'000 + m_baud / 2) / m_baud)
{}

LineModel::Piece LineModel::fromController(const Bytes &bytes, std::size_t &pos, Nanos now)
{
    Piece piece;
    while (pos < bytes.size()) {
        const std::uint8_t byte = bytes[pos++];
        const Nanos start = std::max(now, m_controllerFree);
        m_controllerFree = start + m_byteTime;
        // Only a frame's first byte can collide. The verdict stays in the members, so a frame that
        // comes in several calls keeps it up to its FD.
        if (!m_inFrame) {
            m_inFrame = true;
            m_frameCollided = collide(start);
            if (m_frameCollided)
                ++m_counters.framesCollided;
        }
        piece.bytes.push_back(byte);
        piece.end = m_controllerFree;
        piece.collided = m_frameCollided;
        if (byte == 0xFD) {
            m_inFrame = false;
            if (!m_frameCollided)
                ++m_counters.framesTaken;
            break;
        }
    }
    return piece;
}

bool LineModel::collide(Nanos at)
{
    for (Active &a : m_active) {
        if (a.kind != Kind::Radio || at < a.start || at >= a.end(m_byteTime))
            continue;
        // What had begun gets through, but never the end byte: the jam takes its place.
        const auto begun = static_cast<std::size_t>((at - a.start) / m_byteTime) + 1;
        // For a six-byte answer hit during its third byte, begun is 3 and three bytes stay; hit
        // during the sixth, the limit leaves five. Bytes already delivered cannot be taken back.
        const std::size_t kept = std::max(a.delivered, std::min(begun, a.bytes.size() - 1));
        a.bytes.resize(kept);
        if (Transmission *t = logged(a.id)) {
            t->cut = true;
            t->keptBytes = kept;
        }
        ++m_counters.transmissionsCut;
        // Computed before add, which may reallocate m_active and leave a dangling.
        const Nanos jamStart = a.end(m_byteTime);
        add(Kind::Jam, {kJam}, jamStart);
        // The cut frees wire time, so the end is set back to the jam's and then raised again for
        // transmissions still queued.
        m_radioFree = jamStart + m_byteTime;
        for (const Active &other : m_active)
            if (other.kind != Kind::Echo)
                m_radioFree = std::max(m_radioFree, other.end(m_byteTime));
        return true;
    }
    return false;
}

void LineModel::echo(const Bytes &bytes, Nanos end)
{
    if (!bytes.empty())
        add(Kind::Echo, bytes, end - timeOf(bytes.size()));
}

std::optional<std::uint64_t> LineModel::radioSends(const Bytes &bytes, Nanos earliest)
{
    if (bytes.empty())
        return std::nullopt;
    const Nanos start = std::max({earliest, m_radioFree, m_controllerFree});
    const std::uint64_t id = add(Kind::Radio, bytes, start);
    m_radioFree = start + timeOf(bytes.size());
    return id;
}

std::uint64_t LineModel::add(Kind kind, const Bytes &bytes, Nanos start)
{
    const std::uint64_t id = m_nextId++;
    m_active.push_back({id, kind, bytes, start});
    m_log.push_back({kind, bytes, start, false, 0, id, std::nullopt});
    if (m_log.size() > kLogLength) {
        m_log.pop_front();
        ++m_firstLogged;
    }
    return id;
}

const LineModel::Transmission *LineModel::transmission(std::uint64_t id) const
{
    // Ids are consecutive and the log drops only from its front, so an id's distance from
    // m_firstLogged is its index.
    if (id < m_firstLogged || id - m_firstLogged >= m_log.size())
        return nullptr;
    return &m_log[static_cast<std::size_t>(id - m_firstLogged)];
}

void LineModel::handedOver(Nanos at)
{
    for (const std::uint64_t id : m_completed)
        if (Transmission *t = logged(id); t && !t->cut)
            t->handedOver = at;
    m_completed.clear();
}

LineModel::Transmission *LineModel::logged(std::uint64_t id)
{
    if (id < m_firstLogged || id - m_firstLogged >= m_log.size())
        return nullptr;
    return &m_log[static_cast<std::size_t>(id - m_firstLogged)];
}

Bytes LineModel::takeDue(Nanos now)
{
    m_completed.clear();
    Bytes out;
    for (;;) {
        Active *next = nullptr;
        Nanos nextArrival = 0;
        for (Active &a : m_active) {
            if (a.delivered >= a.bytes.size())
                continue;
            const Nanos arrival = a.start + timeOf(a.delivered + 1);
            // The strict comparison gives a tie to the transmission added first.
            if (arrival <= now && (!next || arrival < nextArrival)) {
                next = &a;
                nextArrival = arrival;
            }
        }
        if (!next)
            break;
        out.push_back(next->bytes[next->delivered++]);
    }
    std::erase_if(m_active, [this](const Active &a) {
        if (a.delivered < a.bytes.size())
            return false;
        m_completed.push_back(a.id);
        return true;
    });
    return out;
}

std::optional<LineModel::Nanos> LineModel::nextDue() const
{
    std::optional<Nanos> due;
    for (const Active &a : m_active) {
        const Nanos end = a.end(m_byteTime);
        if (!due || end < *due)
            due = end;
    }
    return due;
}

} // namespace qb::sim
