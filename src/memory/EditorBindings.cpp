#include "memory/EditorBindings.h"

#include "memory/MemoryRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <array>

namespace qb {
namespace {

constexpr std::array kSelectionTargets = {"PopFilter1", "PopMode1",  "CheckScan",  "EditQRG1",
                                          "EditName",   "PushBlank", "PushCancel", "PushUse1"};
constexpr std::array kSplitTargets = {"EditQRG2", "PopMode2", "PopFilter2"};

QList<QPointer<QWidget>> widgets(const ControlRegistry &registry, const auto &names)
{
    QList<QPointer<QWidget>> found;
    for (const char *name : names)
        found.append(qobject_cast<QWidget *>(registry.find(QLatin1String(name))));
    return found;
}

} // namespace

void installMemoryEditorBindings(ControlRegistry &registry)
{
    auto *list = registry.get<ListBox>(QStringLiteral("ListMem"));
    auto *split = registry.get<QCheckBox>(QStringLiteral("CheckSplit"));
    if (list) {
        const QPointer<QLineEdit> channel = registry.get<QLineEdit>(QStringLiteral("EditChannel"));
        const QList<QPointer<QWidget>> targets = widgets(registry, kSelectionTargets);
        const QPointer<QWidget> blank =
            qobject_cast<QWidget *>(registry.find(QStringLiteral("PushBlank")));
        const auto follow = [list, channel, targets, blank] {
            const int row = list->listIndex();
            const bool selected = row >= 0;
            if (channel)
                channel->setText(selected ? list->cell(row, ColChannel) : QString());
            for (const QPointer<QWidget> &target : targets) {
                if (target)
                    target->setEnabled(selected);
            }
            // The special rows cannot be emptied.
            if (blank)
                blank->setEnabled(selected && row <= kLastRegularRow);
        };
        QObject::connect(list, &QTableWidget::itemSelectionChanged, list, follow);
        follow();
    }
    if (split) {
        const QList<QPointer<QWidget>> targets = widgets(registry, kSplitTargets);
        const auto follow = [split, targets] {
            for (const QPointer<QWidget> &target : targets) {
                if (target)
                    target->setEnabled(split->isChecked());
            }
        };
        QObject::connect(split, &QCheckBox::toggled, split, follow);
        follow();
    }
}

} // namespace qb
