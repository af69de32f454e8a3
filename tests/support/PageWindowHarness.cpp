#include "support/PageWindowHarness.h"

#include "app/WindowLayout.h"
#include "ui/Notifier.h"

namespace qb::test {

PageWindowHarness::PageWindowHarness()
    : notes_(&ScriptedNotifier::install())
    , window_(std::make_unique<QWidget>())
{
    window_->setObjectName(QStringLiteral("WinMain"));
    window_->setFixedSize(kDesignWidth, kDesignHeight);
    builder_ = std::make_unique<ControlBuilder>(window_.get(), registry_, handlers_);
    builder_->build(windowLayout());
}

PageWindowHarness::~PageWindowHarness()
{
    // The controls may raise events while they are taken down; no handler runs by then.
    handlers_.clear();
    window_.reset();
    setNotifier(nullptr);
}

void PageWindowHarness::runOpenEvents()
{
    builder_->runOpenEvents();
}

void PageWindowHarness::freshNotes()
{
    notes_ = &ScriptedNotifier::install();
}

QStringList PageWindowHarness::takeSent()
{
    QStringList frames;
    for (const QByteArray &frame : host_.sent)
        frames.append(QString::fromLatin1(frame.toHex(' ').toUpper()));
    host_.sent.clear();
    return frames;
}

} // namespace qb::test
