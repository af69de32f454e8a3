#include "pages/common/DefaultsPass.h"

#include "ui/UnreadMark.h"

#include "plist/PreferencesPaths.h"
#include "ui/ControlRegistry.h"
#include "ui/FileMessages.h"
#include "ui/Notifier.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>

namespace qb::pages {
namespace {

QString preferences()
{
    return preferencesFile(QStringLiteral("Quillbarrow.plist"));
}

} // namespace

DefaultsPass::DefaultsPass(Direction direction, Keys keys, const QString &pageName)
    : direction_(direction)
    , keys_(keys)
    , document_(preferences())
{
    if (direction_ == Direction::Save)
        return;
    if (document_.loadFailed() || !QFileInfo::exists(preferences())) {
        usable_ = false;
        // A default never saved is the page's; a file there that does not read is named, as
        // the user has to mend it.
        if (!pageName.isEmpty() && !QFileInfo::exists(preferences()))
            sayDefaultMissing(pageName, preferences());
        else
            notifier().message(documentMessage(document_));
    }
}

void DefaultsPass::begin()
{
    document_.error = false;
    document_.errorMessage.clear();
}

void DefaultsPass::end()
{
    if (document_.error)
        noteProblem(documentMessage(document_));
}

void DefaultsPass::popup(const QString &key, QComboBox *popup)
{
    if (!usable_ || !popup)
        return;
    if (named()) {
        if (direction_ == Direction::Save)
            SetPopupRow(document_.root, key, *popup);
        else if (!GetPopupRow(document_.root, key, *popup, 0))
            notTaken(key);
        return;
    }
    begin();
    if (direction_ == Direction::Save)
        SetPopupRow(document_.root, key, *popup);
    else
        GetPopupRow(document_.root, key, *popup, 0);
    end();
}

void DefaultsPass::slider(const QString &key, QAbstractSlider *slider)
{
    if (!usable_ || !slider)
        return;
    if (named()) {
        if (direction_ == Direction::Save)
            SetSliderValue(document_.root, key, *slider);
        else if (!GetSliderValue(document_.root, key, *slider, 0))
            notTaken(key);
        return;
    }
    begin();
    if (direction_ == Direction::Save)
        SetSliderValue(document_.root, key, *slider);
    else
        GetSliderValue(document_.root, key, *slider, 0);
    end();
}

void DefaultsPass::editField(QLineEdit *field, const TextCheck &accepts)
{
    if (!usable_ || !field)
        return;
    begin();
    if (direction_ == Direction::Save)
        SetEditField(document_.root, *field);
    else
        GetEditField(document_.root, *field, accepts);
    end();
}

void DefaultsPass::fieldText(const QString &key, QLineEdit *field, const QString &defaultText,
                             const TextCheck &accepts, QString (*form)(const QString &))
{
    if (!usable_ || !field)
        return;
    // A text taken shows in the form a read or a write gives it.
    const auto shown = [field, form] {
        if (form)
            field->setText(form(field->text()));
    };
    // Saved in that form too: what is saved loads back as it stands.
    const auto saved = [field, form] { return form ? form(field->text()) : field->text(); };
    if (named()) {
        if (direction_ == Direction::Save)
            document_.root.SetString(key, saved());
        else if (!GetFieldText(document_.root, key, *field, defaultText))
            notTaken(key);
        else
            shown();
        return;
    }
    begin();
    if (direction_ == Direction::Save)
        document_.root.SetString(key, saved());
    else if (GetFieldText(document_.root, key, *field, defaultText, accepts))
        shown();
    end();
}

void DefaultsPass::control(const StoredControl &row, const ControlRegistry &registry,
                           const TextCheck &accepts)
{
    const QString key = row.keyText();
    const QString name = row.controlName();
    // An AllFirst load checks every key before it changes anything, which only the reads of
    // these two kinds can.
    Q_ASSERT(!allFirst() || row.kind == SettingKind::ListRow || row.kind == SettingKind::Check);
    switch (row.kind) {
    case SettingKind::Popup:
        if (!allFirst())
            popup(key, registry.get<QComboBox>(name, row.index));
        break;
    case SettingKind::ListRow:
        listRow(key, registry.get<QComboBox>(name, row.index));
        break;
    case SettingKind::Slider:
        if (!allFirst())
            slider(key, registry.get<QAbstractSlider>(name, row.index));
        break;
    case SettingKind::Check:
        checkBox(key, registry.get<QCheckBox>(name, row.index));
        break;
    case SettingKind::Text:
        if (QLineEdit *field = registry.get<QLineEdit>(name, row.index); field && !allFirst()) {
            const QString defaultText =
                row.readDefault ? QString::fromUtf8(row.readDefault) : field->text();
            fieldText(key, field, defaultText,
                      accepts || !row.acceptsText ? accepts : TextCheck(row.acceptsText),
                      row.shownForm);
        }
        break;
    case SettingKind::List:
        break;
    }
}

bool DefaultsPass::run(std::span<const StoredControl> rows, const ControlRegistry &registry,
                       const Page &page)
{
    // A missing or unreadable file leaves the page as it is.
    if (!usable_)
        return false;
    // A file that holds none of the page's keys gives it nothing: the page stays as it is, with
    // the values it held (its start values too), whichever way it takes its keys. A key counts
    // as found even without its control: the file holds the page's defaults.
    if (direction_ == Direction::Load) {
        for (const StoredControl &row : rows)
            anyKey_ =
                anyKey_ || (row.kind != SettingKind::List && document_.root.Exists(row.keyText()));
        if (!holdsAny(page.name))
            return false;
    }
    for (const StoredControl &row : rows)
        control(row, registry);
    if (direction_ == Direction::Load && allFirst()) {
        apply(page.controlSignals);
        if (page.afterApply)
            page.afterApply();
    }
    finish();
    return true;
}

void DefaultsPass::save(std::span<const StoredControl> rows, const ControlRegistry &registry,
                        const Page &page)
{
    DefaultsPass pass(Direction::Save, page.keys);
    pass.run(rows, registry, page);
}

bool DefaultsPass::load(std::span<const StoredControl> rows, const ControlRegistry &registry,
                        const Page &page)
{
    DefaultsPass pass(Direction::Load, page.keys, page.name);
    return pass.run(rows, registry, page);
}

template<typename Store>
void DefaultsPass::saveKey(Store store)
{
    // An AllFirst or Named save leaves its keys' failures to the file's own save report.
    if (allFirst() || named()) {
        store();
        return;
    }
    begin();
    store();
    end();
}

void DefaultsPass::noteProblem(const QString &problem)
{
    if (!problem.isEmpty() && (allFirst() || !problems_.contains(problem)))
        problems_.append(problem);
}

void DefaultsPass::notTaken(const QString &key)
{
    // An entry of another type is the file's error, said as the file says it; anything else is
    // a value the page cannot hold.
    if (document_.error && document_.errorMessage.startsWith(QLatin1String("Type Mismatch")))
        typeClashes_.append(document_.errorMessage);
    else
        notTaken_.append(key);
    document_.root.SetError(false, QString());
}

void DefaultsPass::take(const Pending &change)
{
    if (allFirst())
        pending_.push_back(change);
    else
        set(change);
}

void DefaultsPass::set(const Pending &change)
{
    // The file gave the control its value, whether or not it differs from what it showed.
    if (change.popup) {
        clearUnread(*change.popup);
        change.popup->setCurrentIndex(change.value);
    } else {
        clearUnread(*change.box);
        change.box->setChecked(change.value != 0);
    }
}

void DefaultsPass::listRow(const QString &key, QComboBox *popup)
{
    if (!usable_)
        return;
    if (direction_ == Direction::Save) {
        if (popup)
            saveKey([&] { SetPopupRow(document_.root, key, *popup); });
        return;
    }
    if (!popup)
        return;
    QString problem;
    const std::optional<int> row = StoredPopupRow(document_.root, key, *popup, &problem);
    noteProblem(problem);
    if (row)
        take({popup, nullptr, *row});
}

void DefaultsPass::checkBox(const QString &key, QCheckBox *box)
{
    if (!usable_)
        return;
    if (direction_ == Direction::Save) {
        if (box)
            saveKey([&] { SetCheckboxUnder(document_.root, key, *box); });
        return;
    }
    // The key is checked even without its box, as the page's other keys are.
    QString problem;
    const std::optional<bool> checked = StoredCheckbox(document_.root, key, &problem);
    noteProblem(problem);
    if (box && checked)
        take({nullptr, box, *checked ? 1 : 0});
}

bool DefaultsPass::holdsAny(const QString &pageName)
{
    if (!usable_)
        return false;
    if (anyKey_)
        return true;
    sayDefaultMissing(pageName, preferences());
    return false;
}

void DefaultsPass::apply(Signals mode)
{
    for (const Pending &change : pending_) {
        QObject *control = change.popup ? static_cast<QObject *>(change.popup) : change.box;
        const QSignalBlocker quiet(mode == Signals::Blocked ? control : nullptr);
        set(change);
    }
    pending_.clear();
}

void DefaultsPass::finish()
{
    if (!usable_)
        return;
    if (direction_ == Direction::Save && (allFirst() || named())) {
        // The save's own report: a failure to write, or the first key it refused and how many
        // more.
        document_.Save();
        if (document_.error)
            notifier().message(documentMessage(document_));
        return;
    }
    if (direction_ == Direction::Save) {
        // Each refused key is named already; the save reports only what befalls the file.
        document_.ClearRefusedChanges();
        begin();
        if (!document_.Save())
            end();
    }
    if (named()) {
        if (!typeClashes_.isEmpty())
            notifier().message(typeClashes_.join(QLatin1Char('\n')));
        if (!notTaken_.isEmpty())
            notifier().message(QStringLiteral("Not loaded, not a value of the page: ") +
                               notTaken_.join(QStringLiteral(", ")));
        return;
    }
    if (!problems_.isEmpty())
        notifier().message(problems_.join(QLatin1Char('\n')));
}

} // namespace qb::pages
