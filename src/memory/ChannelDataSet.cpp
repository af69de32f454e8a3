#include "memory/ChannelDataSet.h"

#include "link/Codecs.h"
#include "memory/NumberText.h"
#include "ui/Vocabulary.h"

namespace qb {
namespace {

// One BCD byte's value, or -1 when a nibble is not a decimal digit.
int bcdByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    const int high = value >> 4;
    const int low = value & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// The value of n BCD bytes, high pair first; nothing for a non-decimal nibble.
std::optional<qint64> bcdHighFirst(QByteArrayView bytes)
{
    qint64 value = 0;
    for (char byte : bytes) {
        const int pair = bcdByte(byte);
        if (pair < 0)
            return std::nullopt;
        value = value * 100 + pair;
    }
    return value;
}

std::optional<qint64> bcdLowFirst(QByteArrayView bytes)
{
    qint64 value = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const int pair = bcdByte(bytes[i]);
        if (pair < 0)
            return std::nullopt;
        value = value * 100 + pair;
    }
    return value;
}

std::optional<QByteArray> toneBytes(int tenths)
{
    if (!isStandardTone(tenths))
        return std::nullopt;
    auto bytes = bcd2(tenths);
    if (!bytes)
        return std::nullopt;
    return QByteArray(1, '\0') + *bytes;
}

} // namespace

bool isStandardTone(int tenths)
{
    // Every reply checks four tones: the list's texts are read once.
    static const QList<int> tones = [] {
        QList<int> values;
        const QStringList &texts = vocab::toneList();
        for (qsizetype i = 1; i < texts.size(); ++i) {
            if (const auto value = toneTenthsFromText(texts[i]))
                values.append(*value);
        }
        return values;
    }();
    return tones.contains(tenths);
}

bool isStandardDtcsCode(int code)
{
    static const QList<int> codes = [] {
        QList<int> values;
        for (const QString &text : vocab::dtcsCodeList())
            values.append(text.toInt());
        return values;
    }();
    return codes.contains(code);
}

QString dtcsPolarityText(int polarity)
{
    const auto letter = [](int digit) { return digit == 0 ? u'N' : u'R'; };
    return QString(QChar(letter(polarity / 10))) + QChar(letter(polarity % 10));
}

std::optional<int> dtcsPolarityFromText(QStringView text)
{
    static const char *const kTexts[] = {"NN", "NR", "RN", "RR"};
    static const int kValues[] = {0, 1, 10, 11};
    for (int i = 0; i < 4; ++i) {
        if (text.compare(QLatin1String(kTexts[i]), Qt::CaseInsensitive) == 0)
            return kValues[i];
    }
    return std::nullopt;
}

bool fitsValueSets(const ChannelDataSet &set)
{
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    const bool polarity = set.dtcsPolarity == 0 || set.dtcsPolarity == 1 ||
                          set.dtcsPolarity == 10 || set.dtcsPolarity == 11;
    return within(set.mode, 0, 8) && within(set.filter, 1, 3) && within(set.duplex, 0, 2) &&
           within(set.toneType, 0, 3) && isStandardTone(set.repeaterTone) &&
           isStandardTone(set.squelchTone) && polarity && isStandardDtcsCode(set.dtcsCode);
}

std::optional<QByteArray> encodeChannelDataSet(const ChannelDataSet &set)
{
    if (!fitsValueSets(set))
        return std::nullopt;
    const auto frequency = MakeFrequencyBCD(set.hz);
    const auto repeater = toneBytes(set.repeaterTone);
    const auto squelch = toneBytes(set.squelchTone);
    const auto code = bcd2(set.dtcsCode);
    if (!frequency || !repeater || !squelch || !code)
        return std::nullopt;

    QByteArray bytes = *frequency;
    bytes.append(static_cast<char>(set.mode));
    bytes.append(static_cast<char>(set.filter));
    bytes.append(static_cast<char>(set.duplex * 16 + set.toneType));
    bytes.append(*repeater);
    bytes.append(*squelch);
    bytes.append(static_cast<char>((set.dtcsPolarity / 10) * 16 + set.dtcsPolarity % 10));
    bytes.append(*code);
    return bytes;
}

std::optional<ChannelDataSet> decodeChannelDataSet(QByteArrayView bytes)
{
    if (bytes.size() != kChannelDataSetSize)
        return std::nullopt;
    const auto hz = bcdLowFirst(bytes.first(5));
    const int mode = bcdByte(bytes[5]);
    const int filter = bcdByte(bytes[6]);
    const int duplexTone = bcdByte(bytes[7]);
    const auto repeater = bcdHighFirst(bytes.sliced(8, 3));
    const auto squelch = bcdHighFirst(bytes.sliced(11, 3));
    const int polarity = bcdByte(bytes[14]);
    const auto code = bcdHighFirst(bytes.sliced(15, 2));
    if (!hz || mode < 0 || filter < 0 || duplexTone < 0 || !repeater || !squelch || polarity < 0 ||
        !code)
        return std::nullopt;
    ChannelDataSet set;
    set.hz = *hz;
    set.mode = mode;
    set.filter = filter;
    set.duplex = duplexTone / 10;
    set.toneType = duplexTone % 10;
    set.repeaterTone = static_cast<int>(*repeater);
    set.squelchTone = static_cast<int>(*squelch);
    set.dtcsPolarity = polarity;
    set.dtcsCode = static_cast<int>(*code);
    if (!fitsValueSets(set))
        return std::nullopt;
    return set;
}

} // namespace qb
