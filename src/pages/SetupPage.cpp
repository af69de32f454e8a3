#include "pages/SetupPage.h"

#include "civ/Bcd.h"
#include "civ/CallSign.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/DefaultsPass.h"
#include "pages/AudioSetupWrite.h"
#include "pages/SetupItems.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace qb {
namespace {

using pages::SetupItem;
using pages::SetupValue;

struct HandlerEntry
{
    const char *name;
    void (*run)(SetupPage &page, int index);
};

#define QB_HANDLER(name)                                                                           \
    {                                                                                              \
#name, [](SetupPage & p, int) { p.name(); }                                                \
    }
#define QB_ARRAY_HANDLER(name)                                                                     \
    {                                                                                              \
#name, [](SetupPage & p, int index) { p.name(index); }                                     \
    }
const HandlerEntry kHandlers[] = {
    QB_ARRAY_HANDLER(SliderDisplay_ValueChanged),
    QB_HANDLER(SliderTXMon_ValueChanged),
    QB_HANDLER(SliderBeep_ValueChanged),
    QB_HANDLER(SliderSpeachlevel_ValueChanged),
    QB_HANDLER(PopTXMonitor2_Change),
    QB_ARRAY_HANDLER(PopSetup2_Change),
    QB_HANDLER(EditSplitOffeset_LostFocus),
    QB_ARRAY_HANDLER(EditDup_LostFocus),
    QB_HANDLER(PushDefault_Action),
    QB_HANDLER(PushRead6_Action),
    QB_HANDLER(PushWrite6_Action),
    QB_HANDLER(PushSave6_Action),
    QB_HANDLER(PushLoad6_Action),
};
#undef QB_HANDLER
#undef QB_ARRAY_HANDLER

// "Reset": the page's fixed values, set in this order; an edit field takes the text. The speech
// S-level (PopSetup2(2)) keeps its value.
struct ResetValue
{
    const char *control;
    int index;
    int value;
    const char *text = nullptr;
};
const ResetValue kReset[] = {
    {"SliderDisplay", 1, 40},
    {"SliderDisplay", 2, 70},
    {"SliderDisplay", 3, 40},
    {"SliderDisplay", 4, 65},
    {"SliderDisplay", 5, 50},
    {"PopDisplay", 6, 0},
    {"PopDisplay", 7, 0},
    {"PopDisplay", 8, 0},
    {"PopDisplay", 9, 1},
    {"PopDisplay", 10, 1},
    {"PopDisplay", 11, 1},
    {"PopDisplay", 12, 1},
    {"PopDisplay", 13, 1},
    {"PopDisplay", 14, 1},
    {"PopDisplay", 15, 1},
    {"PopDisplay", 16, 1},
    {"PopDisplay", 17, 1},
    {"PopDisplay", 18, 1},
    {"PopDisplay", 19, 0},
    {"PopDisplay", 20, 1},
    {"PopDisplay", 22, 1},
    {"EditMyCall", kNoIndex, 0, "MY CALL"},
    {"PopTXMonitor2", kNoIndex, 0},
    {"SliderTXMon", kNoIndex, 50},
    {"PopSetup1", 0, 1},
    {"PopSetup1", 1, 1},
    {"SliderBeep", kNoIndex, 50},
    {"PopSetup1", 2, 1},
    {"PopSetup1", 3, 0},
    {"PopSetup1", 4, 1},
    {"PopSign", kNoIndex, 0},
    {"EditSplitOffeset", kNoIndex, 0, "0.000"},
    {"PopSetup1", 5, 0},
    {"EditDup", 0, 0, "0.100"},
    {"EditDup", 1, 0, "0.500"},
    {"EditDup", 2, 0, "0.600"},
    {"EditDup", 3, 0, "5.000"},
    {"PopSetup1", 6, 0},
    {"PopSetup1", 7, 1},
    {"PopSetup1", 8, 0},
    {"PopSetup1", 9, 0},
    {"PopSetup1", 10, 1},
    {"PopSetup1", 11, 2},
    {"SliderSpeachlevel", kNoIndex, 50},
    {"PopSetup2", 0, 0},
    {"PopSetup2", 1, 1},
    {"PopSetup2", 3, 0},
    {"PopSetup2", 4, 0},
    {"PopSetup2", 5, 1},
    {"PopSetup2", 6, 1},
    {"PopSetup2", 7, 1},
    {"PopSetup2", 8, 17},
    {"PopSetup2", 9, 18},
    {"PopSetup2", 10, 1},
    {"PopSetup2", 11, 0},
    {"PopSetup2", 12, 0},
    {"PopSetup2", 13, 0},
    {"PopSetup2", 14, 1},
    {"PopSetup2", 15, 1},
    {"PopSetup2", 16, 1},
    {"PopSetup2", 17, 1},
    {"PopSetup2", 18, 1},
    {"PopSetup2", 19, 1},
    {"PopSetup3", 0, 1},
    {"PopSetup3", 1, 1},
    {"PopSetup3", 2, 1},
    {"PopSetup3", 3, 0},
    {"PopSetup3", 4, 0},
    {"PopSetup3", 5, 0},
    {"PopSetup3", 6, 1},
};

// The stored keys, in the order both Save and Load visit them: a run of array elements under
// prefix + element, or one control under its key.
enum class Stored { Number, EditField, Text };
struct DefaultRun
{
    const char *prefix; // the key, or the key family's prefix ending in "."
    const char *control;
    int first; // elements first..last; kNoIndex for a plain control
    int last;
    Stored stored = Stored::Number;
};
const DefaultRun kDefaults[] = {
    {"DisplaySlider.", "SliderDisplay", 1, 5},
    {"DisplayPopups.", "PopDisplay", 6, 20},
    {"DisplayPopups.", "PopDisplay", 22, 22},
    {"EditMyCall", "EditMyCall", kNoIndex, kNoIndex, Stored::EditField},
    {"S1TXMon", "PopTXMonitor2", kNoIndex, kNoIndex},
    {"S1MonLevel", "SliderTXMon", kNoIndex, kNoIndex},
    {"S1Popups.", "PopSetup1", 0, 11},
    {"S1BeepLevel", "SliderBeep", kNoIndex, kNoIndex},
    {"S1Sign", "PopSign", kNoIndex, kNoIndex},
    {"EditSplitOffeset", "EditSplitOffeset", kNoIndex, kNoIndex, Stored::EditField},
    {"S1Dup.", "EditDup", 0, 3, Stored::Text},
    {"S2SpeechLevel", "SliderSpeachlevel", kNoIndex, kNoIndex},
    {"S2Popups.", "PopSetup2", 0, 19},
    {"S3Popups.", "PopSetup3", 0, 6},
};

bool acceptsCallSign(const QString &text)
{
    return civ::isCallSign(text);
}

bool acceptsOffset(const QString &text)
{
    return pages::offsetUnits(text).has_value();
}

} // namespace

SetupPage::SetupPage(PageHost &host)
    : registry_(host.controls())
    , host_(host)
    , refusals_(host.replyDispatch(), QStringLiteral("SetupAnswers"),
                QStringLiteral("Not written, the TRX refused these values:"))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    // The dispatch's last row calls GetCW, then GetSetup, whenever each is plugged in.
    host.replyDispatch().setDecoder(
        QStringLiteral("GetSetup"),
        [this](const QString &hex, const QByteArray &body) { GetSetup(hex, body); });
}

QStringList SetupPage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

QComboBox *SetupPage::popup(const QString &name, int index) const
{
    return registry_.get<QComboBox>(name, index);
}

QAbstractSlider *SetupPage::slider(const QString &name, int index) const
{
    return registry_.get<QAbstractSlider>(name, index);
}

QLabel *SetupPage::label(const QString &name, int index) const
{
    return registry_.get<QLabel>(name, index);
}

QLineEdit *SetupPage::field(const QString &name, int index) const
{
    return registry_.get<QLineEdit>(name, index);
}

// ---- Read-outs, mirrors, offset fields ----

void SetupPage::showPercent(const QString &sliderName, int index, const QString &readOut)
{
    const QAbstractSlider *moved = slider(sliderName, index);
    if (QLabel *text = label(readOut, index); moved && text)
        text->setText(QString::number(moved->value()) + QLatin1Char('%'));
}

void SetupPage::SliderDisplay_ValueChanged(int index)
{
    showPercent(QStringLiteral("SliderDisplay"), index, QStringLiteral("StaticDisplay"));
}

void SetupPage::SliderTXMon_ValueChanged()
{
    showPercent(QStringLiteral("SliderTXMon"), kNoIndex, QStringLiteral("StaticTXMon"));
    const QAbstractSlider *own = slider(QStringLiteral("SliderTXMon"), kNoIndex);
    QAbstractSlider *twin = slider(QStringLiteral("SliderAudio"), 0);
    if (!own || !twin)
        return;
    // Comparing first ends the exchange with the "Audio" page after one round.
    const int value = own->value();
    if (twin->value() != value && value >= twin->minimum() && value <= twin->maximum())
        twin->setValue(value);
}

void SetupPage::SliderBeep_ValueChanged()
{
    showPercent(QStringLiteral("SliderBeep"), kNoIndex, QStringLiteral("StaticBeep"));
}

void SetupPage::SliderSpeachlevel_ValueChanged()
{
    showPercent(QStringLiteral("SliderSpeachlevel"), kNoIndex, QStringLiteral("StaticSpeachlevel"));
}

void SetupPage::mirrorPopup(const QString &from, int fromIndex, const QString &to)
{
    const QComboBox *own = popup(from, fromIndex);
    QComboBox *twin = popup(to, kNoIndex);
    if (!own || !twin)
        return;
    // A row the twin lacks (the empty last row of PopSetup2(13)) is not passed on.
    const int row = own->currentIndex();
    if (row >= 0 && row < twin->count() && twin->currentIndex() != row)
        twin->setCurrentIndex(row);
}

void SetupPage::PopTXMonitor2_Change()
{
    mirrorPopup(QStringLiteral("PopTXMonitor2"), kNoIndex, QStringLiteral("PopTXMonitor"));
}

void SetupPage::PopSetup2_Change(int index)
{
    if (index == 12)
        mirrorPopup(QStringLiteral("PopSetup2"), 12, QStringLiteral("PopSync"));
    else if (index == 13)
        mirrorPopup(QStringLiteral("PopSetup2"), 13, QStringLiteral("PopSide"));
}

void SetupPage::rewriteOffset(QLineEdit *offset)
{
    if (offset)
        offset->setText(pages::offsetFieldText(offset->text()));
}

void SetupPage::EditSplitOffeset_LostFocus()
{
    rewriteOffset(field(QStringLiteral("EditSplitOffeset"), kNoIndex));
}

void SetupPage::EditDup_LostFocus(int index)
{
    rewriteOffset(field(QStringLiteral("EditDup"), index));
}

void SetupPage::PushDefault_Action()
{
    for (const ResetValue &reset : kReset) {
        const QString name = QLatin1String(reset.control);
        if (reset.text) {
            if (QLineEdit *edit = field(name, reset.index))
                edit->setText(QLatin1String(reset.text));
        } else if (QAbstractSlider *s = slider(name, reset.index)) {
            s->setValue(reset.value);
        } else if (QComboBox *p = popup(name, reset.index)) {
            p->setCurrentIndex(reset.value);
        }
    }
}

// ---- Transfer ----

void SetupPage::PushRead6_Action()
{
    if (!host_.openPort())
        return;
    for (const SetupItem &item : pages::setupItems())
        host_.queue(makeTrxFrame(civ::readBody(pages::setupCommand(item))));
}

std::optional<QByteArray> SetupPage::writeBody(const SetupItem &item) const
{
    const civ::Command &row = pages::setupCommand(item);
    civ::Value value;
    switch (item.value) {
    case SetupValue::Level: {
        const QAbstractSlider *s = slider(item.control, item.index);
        const std::optional<int> level = s ? civ::levelFromPercent(s->value()) : std::nullopt;
        if (!level)
            return std::nullopt;
        value.number = *level;
        break;
    }
    case SetupValue::Choice: {
        const QComboBox *p = popup(item.control, item.index);
        if (!p)
            return std::nullopt;
        value.number = p->currentIndex();
        break;
    }
    case SetupValue::CallSign: {
        const QLineEdit *edit = field(item.control, item.index);
        const std::optional<QByteArray> data =
            edit ? civ::callSignData(edit->text()) : std::nullopt;
        if (!data)
            return std::nullopt;
        value.text = *data;
        break;
    }
    case SetupValue::Offset:
    case SetupValue::OffsetSign: {
        const QLineEdit *edit = field(item.control, item.index);
        const std::optional<qint64> units = edit ? pages::offsetUnits(edit->text()) : std::nullopt;
        if (!units)
            return std::nullopt;
        value.number = *units;
        if (item.value == SetupValue::OffsetSign) {
            const QComboBox *sign = popup(QStringLiteral("PopSign"), kNoIndex);
            if (!sign)
                return std::nullopt;
            value.second = sign->currentIndex();
        }
        break;
    }
    case SetupValue::ReadOnly:
        return std::nullopt;
    }
    return civ::writeBody(row, value);
}

QString SetupPage::caption(const SetupItem &item) const
{
    const QLabel *text = label(item.caption, item.captionIndex);
    return text ? text->text() : QLatin1String(pages::setupCommand(item).name);
}

void SetupPage::PushWrite6_Action()
{
    if (!host_.openPort())
        return;
    QStringList notWritten;
    QList<NamedWrite> writes;
    for (const SetupItem *item : pages::setupWriteOrder()) {
        if (const std::optional<QByteArray> body = writeBody(*item))
            writes.append({*body, caption(*item)});
        else
            notWritten.append(caption(*item));
    }
    refusals_.queue(host_, writes);
    pages::tellNotWritten(notWritten);
}

// ---- The reply decoder ----

void SetupPage::GetSetup(const QString &, const QByteArray &body)
{
    static const QByteArray setMode = QByteArray::fromHex("1A0500");
    if (body.size() < 4 || !body.startsWith(setMode))
        return;
    const std::optional<int> number = civ::decodeBcd1(QByteArrayView(body).sliced(3, 1));
    const SetupItem *item = number ? pages::findSetupItem(*number) : nullptr;
    if (!item || item->value == SetupValue::ReadOnly)
        return;
    // Exactly the item's data, with a value the item has: anything else changes nothing.
    const std::optional<civ::Value> value = civ::parseReply(pages::setupCommand(*item), body);
    if (!value)
        return;
    switch (item->value) {
    case SetupValue::Level: {
        QAbstractSlider *s = slider(item->control, item->index);
        const std::optional<int> percent = civ::percentFromLevel(static_cast<int>(value->number));
        if (s && percent && *percent >= s->minimum() && *percent <= s->maximum())
            s->setValue(*percent);
        break;
    }
    case SetupValue::Choice: {
        QComboBox *p = popup(item->control, item->index);
        if (p && value->number < p->count())
            p->setCurrentIndex(static_cast<int>(value->number));
        break;
    }
    case SetupValue::CallSign: {
        QLineEdit *edit = field(item->control, item->index);
        if (const std::optional<QString> call = civ::callSignFromData(value->text); edit && call)
            edit->setText(*call);
        break;
    }
    case SetupValue::Offset:
    case SetupValue::OffsetSign: {
        QLineEdit *edit = field(item->control, item->index);
        if (!edit)
            break;
        if (item->value == SetupValue::OffsetSign) {
            QComboBox *sign = popup(QStringLiteral("PopSign"), kNoIndex);
            if (!sign || value->second >= sign->count())
                break;
            sign->setCurrentIndex(value->second);
        }
        edit->setText(pages::offsetText(value->number));
        break;
    }
    case SetupValue::ReadOnly:
        break;
    }
}

// ---- Defaults ----

namespace {

void runDefaults(ControlRegistry &registry, pages::DefaultsPass &pass)
{
    for (const DefaultRun &run : kDefaults) {
        const QString name = QLatin1String(run.control);
        const bool plain = run.first == kNoIndex;
        for (int index = run.first; index <= run.last; ++index) {
            const QString key = plain ? QLatin1String(run.prefix)
                                      : QLatin1String(run.prefix) + QString::number(index);
            switch (run.stored) {
            case Stored::EditField:
                pass.editField(registry.get<QLineEdit>(name, index),
                               name == QLatin1String("EditMyCall") ? TextCheck(acceptsCallSign)
                                                                   : TextCheck(acceptsOffset));
                break;
            case Stored::Text:
                pass.fieldText(key, registry.get<QLineEdit>(name, index), QString(), acceptsOffset);
                break;
            case Stored::Number:
                if (auto *s = registry.get<QAbstractSlider>(name, index))
                    pass.slider(key, s);
                else
                    pass.popup(key, registry.get<QComboBox>(name, index));
                break;
            }
            if (plain)
                break;
        }
    }
    pass.finish();
}

} // namespace

void SetupPage::PushSave6_Action()
{
    pages::DefaultsPass pass(pages::DefaultsPass::Direction::Save);
    runDefaults(registry_, pass);
}

void SetupPage::PushLoad6_Action()
{
    pages::DefaultsPass pass(pages::DefaultsPass::Direction::Load);
    if (!pass.usable())
        return;
    runDefaults(registry_, pass);
}

std::unique_ptr<Subsystem> installSetupPage(PageHost &host)
{
    return std::make_unique<SetupPage>(host);
}

} // namespace qb
