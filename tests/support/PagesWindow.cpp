#include "support/PagesWindow.h"

#include "app/Subsystems.h"
#include "documents/DocumentFiles.h"
#include "pages/memories/MemoryPage.h"
#include "ui/ControlSpec.h"
#include "ui/ListBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

namespace qb::test {

PagesWindow::PagesWindow()
{
    installPages();
    runOpenEvents();
    fillBankStores();
    startHost();
    for (QObject *control : registry().all())
        made_.push_back(ControlState::of(control));
    for (const ControlState &state : made_)
        stateOf_.insert(state.control(), &state);
    madePicture_ = picture();
}

PagesWindow::~PagesWindow()
{
    removePages();
}

bool PagesWindow::reset()
{
    removePages();
    // What the pages posted went with them; what was handed to deleteLater goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (ControlState &state : made_)
        state.restore();
    host().sent.clear();
    host().written.clear();
    host().places.clear();
    host().lastPlace = 0;
    host().openPortCalls = 0;
    host().xmitWaits = 0;
    host().linkUsable = true;
    host().canCarryFrames = true;
    host().onWrite = {};
    host().contentHeight = 480;
    host().window = WindowState();
    host().dispatch = ReplyDispatch();
    freshNotes();
    installPages();
    // The Open handlers as the builder ran them: in creation order, once the pages stand.
    for (QObject *control : registry().all()) {
        for (const QString &handler : control->property("handlers").toStringList()) {
            if (handler.endsWith(QLatin1String("_Open")))
                handlers().invoke(handler, control, controlIndex(control));
        }
    }
    // The Open handlers fill some lists again, as they were made: no change of the input's.
    for (ControlState &state : made_)
        state.settle();
    startHost();
    ++resets_;
    return !(resets_ <= 32 || resets_ % 8 == 0) || picture() == madePicture_;
}

void PagesWindow::press(const QString &button)
{
    handlers().invoke(button + QStringLiteral("_Action"), nullptr, kNoIndex);
}

QStringList PagesWindow::picture() const
{
    QStringList lines;
    for (QObject *control : registry().all()) {
        const QString key =
            control->objectName() + u'.' + control->property("index").toString() + u'=';
        if (const auto *list = qobject_cast<const ListBox *>(control)) {
            // Reading every cell is slow: a list that reported no change since it was last
            // read gives the same line.
            const ControlState *state = stateOf_.value(control);
            ListLine &known = listLines_[control];
            if (state && known.read && known.changes == state->listChanges()) {
                lines << known.line;
                continue;
            }
            QString checks;
            for (int row = 0; row < list->listCount(); ++row) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    if (list->columnType(column) == ListBox::TypeCheckBox)
                        checks += list->cellCheck(row, column) ? u'1' : u'0';
                }
            }
            known = {true, state ? state->listChanges() : 0, key + list->text() + u'|' + checks};
            lines << known.line;
        } else if (const auto *popup = qobject_cast<const QComboBox *>(control)) {
            lines << key + QString::number(popup->currentIndex()) + u' ' + popup->currentText();
        } else if (const auto *slider = qobject_cast<const QAbstractSlider *>(control)) {
            lines << key + QString::number(slider->value());
        } else if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
            lines << key + field->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            lines << key + (button->isChecked() ? u'1' : u'0');
        } else if (const auto *label = qobject_cast<const QLabel *>(control)) {
            lines << key + label->text();
        }
    }
    return lines;
}

void PagesWindow::installPages()
{
    for (const PageInstaller install : pageInstallers())
        subsystems_.push_back(install(host()));
    memoryPage_ = nullptr;
    for (const auto &group : subsystems_) {
        if (auto *memory = dynamic_cast<MemoryPage *>(group.get()))
            memoryPage_ = memory;
    }
    // The document files work on the memory page: without it there is no window to test.
    if (memoryPage_ == nullptr)
        std::abort();
    subsystems_.push_back(installDocumentFiles(host(), *memoryPage_));
}

void PagesWindow::removePages()
{
    // No handler runs while the pages go; the document files use the memory page, so the
    // pages go in the reverse of their making.
    handlers().clear();
    while (!subsystems_.empty())
        subsystems_.pop_back();
    memoryPage_ = nullptr;
}

void PagesWindow::startHost()
{
    host().bank = 0;
    // Questions such as "write all channels?" are answered as a user who goes on would.
    notes().setDefaultYesNo(Notifier::Answer::Yes);
}

} // namespace qb::test
