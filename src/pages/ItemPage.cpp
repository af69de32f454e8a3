#include "pages/ItemPage.h"

#include "pages/ItemDecoder.h"
#include "pages/NotWrittenMessage.h"
#include "pages/StartValuesQuestion.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace qb::pages {

ItemPage::ItemPage(PageHost &host, std::span<const ItemBinding> table, ItemPageFacts facts)
    : host_(host)
    , table_(table)
    , facts_(std::move(facts))
    , items_(host.controls(), table)
    , refusals_(host.replyDispatch(), facts_.answersFollower, RefusedWrites::Names::Values, {},
                facts_.title)
{}

void ItemPage::plugDecoderFunction(const QString &name, ReplyDispatch::Decoder decoder)
{
    plugItemDecoder(host_.replyDispatch(), name, table_, std::move(decoder));
}

QComboBox *ItemPage::popup(const QString &name, int index) const
{
    return host_.controls().get<QComboBox>(name, index);
}

QAbstractSlider *ItemPage::slider(const QString &name, int index) const
{
    return host_.controls().get<QAbstractSlider>(name, index);
}

QLabel *ItemPage::label(const QString &name, int index) const
{
    return host_.controls().get<QLabel>(name, index);
}

QLineEdit *ItemPage::field(const QString &name, int index) const
{
    return host_.controls().get<QLineEdit>(name, index);
}

void ItemPage::takeStartValues() const
{
    host_.state().startValues.taken(facts_.page);
}

void ItemPage::resetItems() const
{
    items_.reset();
    takeStartValues();
}

void ItemPage::readItems() const
{
    if (items_.queueReads(host_, facts_.title))
        takeStartValues();
}

bool ItemPage::mayWrite() const
{
    return host_.openPort() && mayWriteStartValues(host_, facts_.page);
}

void ItemPage::queueWrite(const ItemWrites &write)
{
    refusals_.queue(host_, write.writes);
    tellNotWritten(write.notWritten);
}

void ItemPage::saveItemDefaults() const
{
    items_.saveDefaults(facts_.defaultsKeys);
}

void ItemPage::loadItemDefaults() const
{
    if (items_.loadDefaults(facts_.defaultsKeys))
        takeStartValues();
}

} // namespace qb::pages
