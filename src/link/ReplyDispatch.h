#pragma once
// ReplyDispatch: the fixed, ordered table that picks the decoder for a received body by the
// beginning of its ReplyHex. Both receive paths use it. The decoders belong to the pages; each
// registers itself here under its name, and a row whose decoder is not registered calls nothing.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

namespace qb {

enum class PrefixTest {
    Equal, // the compared characters equal the one literal
    OneOf, // ... equal one of the literals
    Range, // ... lie between the two literals by character order, both included
};

struct PrefixCondition
{
    int chars; // leading characters of ReplyHex compared: 2, 5 or 11
    PrefixTest test;
    std::vector<const char *> literals;

    bool holds(QStringView hex) const;
};

struct DispatchRow
{
    // The row holds when any condition does; the default row has none and takes the rest.
    std::vector<PrefixCondition> conditions;
    // Called in this order, each with ReplyHex and ReplyBody.
    std::vector<const char *> decoders;

    bool isDefault() const { return conditions.empty(); }
    bool holds(QStringView hex) const;
};

class ReplyDispatch
{
public:
    // Takes ReplyHex and ReplyBody; decoders that need only the text ignore the bytes.
    using Decoder = std::function<void(const QString &hex, const QByteArray &body)>;

    // 25 rows, then the default row.
    static const std::vector<DispatchRow> &rows();
    // Index into rows() of the first row that holds; the default row when none does.
    static int selectRow(QStringView hex);
    // Every decoder name the table calls, each once, in table order.
    static QStringList decoderNames();

    // Plugs a decoder in (replacing an earlier one of that name); false for a name the table
    // does not call, which is not stored.
    bool setDecoder(const QString &name, Decoder decoder);
    bool hasDecoder(const QString &name) const { return decoders_.contains(name); }

    // Calls the decoders of the selected row, then the followers.
    void dispatch(const QString &hex, const QByteArray &body) const;

    // Outside the table: a follower is called with every body, whatever its row, after the
    // row's decoders, for a subsystem that has to see the order of the replies (an FB or FA
    // answers the frame whose echo came just before it). Plugging one in under a name it already
    // has replaces it; followers are called in the order their names were first plugged in.
    void setFollower(const QString &name, Decoder follower);
    bool hasFollower(const QString &name) const;

private:
    QHash<QString, Decoder> decoders_;
    std::vector<std::pair<QString, Decoder>> followers_;
};

} // namespace qb
