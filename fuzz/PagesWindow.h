#pragma once
// What the widget harnesses share: one offscreen application with a private preferences folder,
// and the window's controls with every page installed on them (the window's own list of page
// installers and the document files), a host that records the frames the pages send instead of
// a link, the scripted notifier, and the hidden bank lists filled as start-up fills them.
// picture() lists every control's value, to compare the window before and after.
//
// Making the controls takes most of the time of an input, so a harness makes the window once
// (PagesWindow::forInput) and each input after the first finds it as it was made: the pages are
// made again (their own state starts afresh), every control goes back to the value it had once
// the window stood, the Open handlers run again, and the host and the notifier start empty. A
// reset that leaves a control as it was not fails the input (checked on the first resets and
// every eighth after).

#include "ControlState.h"
#include "app/Subsystems.h"
#include "documents/DocumentFiles.h"
#include "pages/memories/MemoryPage.h"
#include "pages/memories/MemoryRow.h"
#include "support/PageWindowHarness.h"
#include "ui/ControlSpec.h"
#include "ui/ListBox.h"
#include "ui/Subsystem.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace qb::fuzz {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The application, made on first use: offscreen, with the preferences folder in a temporary
// folder of its own, so that the harness never reads or writes the user's files.
inline QApplication &application()
{
    static QTemporaryDir config;
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "quillbarrow-fuzz";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

// A folder for the files a harness writes, kept for the process's life.
inline QString scratchFile(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

class PagesWindow : public test::PageWindowHarness
{
public:
    PagesWindow()
    {
        installPages();
        runOpenEvents();
        for (int bank = 0; bank < kBanks; ++bank) {
            ListBox *store = get<ListBox>(QStringLiteral("ListBackUp"), bank);
            require(store != nullptr);
            QList<QStringList> rows;
            for (const MemoryTableRow &row : initialMemoryTable())
                rows.append(row.cells.mid(0, ColWrite));
            store->addRows(rows);
        }
        startHost();
        for (QObject *control : registry().all())
            made_.push_back(ControlState::of(control));
        for (const ControlState &state : made_)
            stateOf_.insert(state.control(), &state);
        madePicture_ = picture();
    }

    ~PagesWindow() { removePages(); }

    // The window of the process, made on the first call and as it was made on every call after.
    static PagesWindow &forInput()
    {
        application();
        static PagesWindow window;
        static bool first = true;
        if (!std::exchange(first, false))
            window.reset();
        return window;
    }

    // Back to the window as it was made, pages made again.
    void reset()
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
        // Reading the lists' cells back costs about as much as the rest of the reset, so the
        // first resets are checked and then every eighth.
        ++resets_;
        if (resets_ <= 32 || resets_ % 8 == 0)
            require(picture() == madePicture_);
    }

    MemoryPage &memoryPage() { return *memoryPage_; }

    // Runs a button's handler as a click does, enabled or not.
    void press(const QString &button)
    {
        handlers().invoke(button + QStringLiteral("_Action"), nullptr, kNoIndex);
    }

    // Every control's value, one line each, in the order the controls were made.
    QStringList picture() const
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
                known = {true, state ? state->listChanges() : 0,
                         key + list->text() + u'|' + checks};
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

private:
    void installPages()
    {
        for (const PageInstaller install : pageInstallers())
            subsystems_.push_back(install(host()));
        memoryPage_ = nullptr;
        for (const auto &group : subsystems_) {
            if (auto *memory = dynamic_cast<MemoryPage *>(group.get()))
                memoryPage_ = memory;
        }
        require(memoryPage_ != nullptr);
        subsystems_.push_back(installDocumentFiles(host(), *memoryPage_));
    }

    void removePages()
    {
        // No handler runs while the pages go; the document files use the memory page, so the
        // pages go in the reverse of their making.
        handlers().clear();
        while (!subsystems_.empty())
            subsystems_.pop_back();
        memoryPage_ = nullptr;
    }

    void startHost()
    {
        host().bank = 0;
        // Questions such as "write all channels?" are answered as a user who goes on would.
        notes().setDefaultYesNo(Notifier::Answer::Yes);
    }

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    MemoryPage *memoryPage_ = nullptr;
    int resets_ = 0;
    std::vector<ControlState> made_;
    QHash<const QObject *, const ControlState *> stateOf_;
    // Each list's line of the picture as last read, with its count of changes then.
    struct ListLine
    {
        bool read = false;
        quint64 changes = 0;
        QString line;
    };
    mutable QHash<const QObject *, ListLine> listLines_;
    QStringList madePicture_;
};

} // namespace qb::fuzz
