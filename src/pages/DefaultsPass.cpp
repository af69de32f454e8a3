#include "pages/DefaultsPass.h"

#include "plist/PreferencesPaths.h"
#include "ui/Notifier.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace qb::pages {
namespace {

QString preferences()
{
    return preferencesFile(QStringLiteral("Quillbarrow.plist"));
}

} // namespace

DefaultsPass::DefaultsPass(Direction direction)
    : direction_(direction)
    , document_(preferences())
{
    if (direction_ == Direction::Save)
        return;
    if (document_.loadFailed() || !QFileInfo::exists(preferences())) {
        usable_ = false;
        notifier().message(document_.errorMessage);
    }
}

void DefaultsPass::begin()
{
    document_.error = false;
    document_.errorMessage.clear();
}

void DefaultsPass::end()
{
    if (document_.error && !problems_.contains(document_.errorMessage))
        problems_.append(document_.errorMessage);
}

void DefaultsPass::popup(const QString &key, QComboBox *popup)
{
    if (!usable_ || !popup)
        return;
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
                             const TextCheck &accepts)
{
    if (!usable_ || !field)
        return;
    begin();
    if (direction_ == Direction::Save)
        document_.root.SetString(key, field->text());
    else
        GetFieldText(document_.root, key, *field, defaultText, accepts);
    end();
}

void DefaultsPass::finish()
{
    if (!usable_)
        return;
    if (direction_ == Direction::Save) {
        // Each refused key is named already; the save reports only what befalls the file.
        document_.ClearRefusedChanges();
        begin();
        if (!document_.Save())
            end();
    }
    if (!problems_.isEmpty())
        notifier().message(problems_.join(QLatin1Char('\n')));
}

} // namespace qb::pages
