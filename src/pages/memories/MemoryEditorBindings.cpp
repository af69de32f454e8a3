#include "pages/memories/MemoryEditorBindings.h"

#include "civ/MemoryRecord.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace qb {
namespace {

enum class Kind { String, Enabling };

enum class Source {
    ListColumn0,   // the text of column 0 of the memory table's selected row
    ListSelection, // the memory table has a selected row
    RegularRow,    // ... and it is one of the regular channels (the scan edges and call channels
                   // cannot be emptied); the memory editor's change handler relies on the binding
    Split,         // the check box CheckSplit is ticked
};

struct Binding
{
    Kind kind;
    Source source;
    const char *target;
};

// In the order they are made.
constexpr Binding kBindings[] = {
    {Kind::String, Source::ListColumn0, "EditChannel"},
    {Kind::Enabling, Source::ListSelection, "PopFilter1"},
    {Kind::Enabling, Source::ListSelection, "PopMode1"},
    {Kind::Enabling, Source::ListSelection, "CheckScan"},
    {Kind::Enabling, Source::Split, "EditQRG2"},
    {Kind::Enabling, Source::Split, "PopMode2"},
    {Kind::Enabling, Source::Split, "PopFilter2"},
    {Kind::Enabling, Source::ListSelection, "EditQRG1"},
    {Kind::Enabling, Source::ListSelection, "EditName"},
    {Kind::Enabling, Source::RegularRow, "PushBlank"},
    {Kind::Enabling, Source::ListSelection, "PushCancel"},
    {Kind::Enabling, Source::ListSelection, "PushUse1"},
};

// Runs `update` now and whenever the memory table's selection or contents change, for as long as
// both the table and the target live. The table's model is a child of the table and goes after
// it: taking the model down reports a reset when the table is no longer a list box. The table's
// destroyed() comes before its children go, so the connections are cut there.
void followList(ListBox *list, QObject *target, const std::function<void()> &update)
{
    update();
    const QAbstractItemModel *model = list->model();
    auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
    connections->push_back(QObject::connect(
        list->selectionModel(), &QItemSelectionModel::selectionChanged, target, update));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::dataChanged, target, update));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::rowsInserted, target, update));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, target, update));
    connections->push_back(QObject::connect(model, &QAbstractItemModel::rowsMoved, target, update));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::modelReset, target, update));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::layoutChanged, target, update));
    QObject::connect(list, &QObject::destroyed, target, [connections] {
        for (const QMetaObject::Connection &connection : *connections)
            QObject::disconnect(connection);
    });
}

} // namespace

int SetupBindings(const ControlRegistry &registry)
{
    auto *list = registry.get<ListBox>(QStringLiteral("ListMem"));
    auto *split = registry.get<QCheckBox>(QStringLiteral("CheckSplit"));
    int made = 0;

    for (const Binding &binding : kBindings) {
        auto *target = registry.get<QWidget>(QString::fromLatin1(binding.target));
        if (!target)
            continue;

        if (binding.kind == Kind::String) {
            auto *field = qobject_cast<QLineEdit *>(target);
            if (!field || !list)
                continue;
            followList(list, field, [list, field] {
                const int row = list->listIndex();
                const QString label = row >= 0 ? list->cell(row, 0) : QString();
                if (field->text() != label)
                    field->setText(label);
            });
        } else if (binding.source == Source::Split) {
            if (!split)
                continue;
            target->setEnabled(split->isChecked());
            QObject::connect(split, &QCheckBox::toggled, target,
                             [target](bool on) { target->setEnabled(on); });
        } else if (binding.source == Source::RegularRow) {
            if (!list)
                continue;
            followList(list, target, [list, target] {
                const int row = list->listIndex();
                target->setEnabled(row >= 0 && row < civ::kRegularChannels);
            });
        } else {
            if (!list)
                continue;
            followList(list, target,
                       [list, target] { target->setEnabled(list->listIndex() >= 0); });
        }
        ++made;
    }
    return made;
}

} // namespace qb
