#pragma once
// ReplyDispatch: the fixed, ordered table that picks the decoder for a received body by its
// first bytes, and the routes the pages with item tables ("Real Time", "CW/RTTY",
// "Audio", "Setup") add from their rows. Both
// receive paths use it. The decoders belong to the pages; each registers itself here under its
// name, and a row or route whose decoder is not registered calls nothing.

#include "civ/Commands.h"
#include "link/Request.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qb {

struct DispatchRow
{
    // The commands whose replies the row takes: a body that begins with one of their bytes. The
    // default row has none and takes the rest.
    std::vector<civ::Cmd> commands;
    // Called in this order, each with the body.
    std::vector<const char *> decoders;
    // The commands' bytes, from their civ rows; a command without a row has none and takes
    // nothing.
    QList<QByteArray> prefixes;

    bool isDefault() const { return commands.empty(); }
    bool holds(QByteArrayView body) const;
};

class ReplyDispatch
{
public:
    // Takes the body: the frame without FE FE, the two addresses and FD.
    using Decoder = std::function<void(const QByteArray &body)>;

    // The fixed rows, then the default row.
    static const std::vector<DispatchRow> &rows();
    // Index into rows() of the first row that holds; the default row when none does.
    static int selectRow(QByteArrayView body);
    // Every decoder name the table calls, each once, in table order.
    static QStringList decoderNames();

    // A page's item replies are known by its items' read bodies, not by rows of the table:
    // the page routes the bodies that begin with a prefix (the bytes 1A 05 00 17, from the item's
    // civ row) to its decoder; an empty prefix takes only the empty body. A body that only the
    // default row selects goes to the decoders routed for it instead, each once: those the table
    // calls in the table's order (GetCW before GetSetup), the others in the order they were first
    // routed. A row of the table still takes its own bodies. Routing a prefix to a name again
    // changes nothing.
    void route(const QString &name, const QByteArray &prefix);
    // Every route, as {prefix, decoder name}, in the order they were made.
    std::vector<std::pair<QByteArray, QString>> routes() const;
    // The names of the decoders a body goes to, in the order they are called, plugged in or not.
    QStringList decodersFor(QByteArrayView body) const;

    // Plugs a decoder in (replacing an earlier one of that name); false for a name that neither
    // the table nor a route calls, which is not stored.
    bool setDecoder(const QString &name, Decoder decoder);
    bool hasDecoder(const QString &name) const { return decoders_.contains(name); }

    // Calls the decoders decodersFor names, then the followers. answered: the request whose
    // answer (FB, FA or the data it asked for) the body is; none for an echo or a report.
    // echo: the body is the line's echo of a frame of this program, not the radio's word.
    void dispatch(const QByteArray &body, const std::optional<Request> &answered = std::nullopt,
                  bool echo = false) const;
    // While a body is dispatched, whether it is an echo of this program's own frame.
    bool echoing() const { return echoing_; }
    // While a body is dispatched, the request it answers; nullptr when it answers none. A page
    // takes a value only from the answer to a request of its own: what comes for a request that
    // has already ended, or that another device asked, changes nothing it shows.
    const Request *answering() const { return answering_ ? &*answering_ : nullptr; }

    // Outside the table: a follower is called with every body, whatever its row, after the
    // row's decoders, for a subsystem that has to see the order of the replies (an FB or FA
    // answers the frame whose echo came just before it). Plugging one in under a name it already
    // has replaces it; followers are called in the order their names were first plugged in.
    void setFollower(const QString &name, Decoder follower);
    bool hasFollower(const QString &name) const;

    // How each request the link sent ended (link/Request.h), as soon as it is known: before the
    // answer that ended it is decoded. A follower answers true for a request it names to the
    // user itself (a page's write or read), so that the link's own list of unanswered requests
    // leaves it out. Plugging one in under a name it already has replaces it.
    using EndFollower = std::function<bool(const RequestEnd &end)>;
    void setEndFollower(const QString &name, EndFollower follower);
    // Calls every end follower; true when one of them names the request.
    bool requestEnded(const RequestEnd &end) const;

    // Called with the body of every frame the link puts on the line, as it goes (queued or
    // written at once), for a subsystem that keeps what a frame may change.
    void setSentFollower(const QString &name, Decoder follower);
    void frameSent(const QByteArray &body) const;

    // Asked of every queued frame as it is taken to go on the line, for a subsystem whose frame
    // was queued on what the radio was then and may no longer be right (a client's visit to a
    // VFO once the radio went to a memory channel): false keeps the frame off the line, and its
    // request ends unsent. A gate says false only for requests of its own.
    using SendGate = std::function<bool(const Request &request, const QByteArray &body)>;
    void setSendGate(const QString &name, SendGate gate);
    bool mayGo(const Request &request, const QByteArray &body) const;

private:
    struct Route
    {
        QByteArray prefix;
        QString name;
    };

    QHash<QString, Decoder> decoders_;
    std::vector<Route> routes_;
    std::vector<std::pair<QString, Decoder>> followers_;
    std::vector<std::pair<QString, EndFollower>> endFollowers_;
    std::vector<std::pair<QString, Decoder>> sentFollowers_;
    std::vector<std::pair<QString, SendGate>> sendGates_;
    mutable std::optional<Request> answering_;
    mutable bool echoing_ = false;
};

} // namespace qb
