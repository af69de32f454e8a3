#pragma once
// The main window's controls with the "Audio" and "Setup" pages on them, for the pages' tests:
// every layout table built through the builder, both pages' handlers installed before the Open
// events run, a fake host that records what is queued, and the scripted notifier.

#include "link/TrxFrame.h"
#include "pages/audio/AudioPage.h"
#include "pages/setup/SetupPage.h"
#include "support/PageWindowHarness.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <memory>

namespace qb::test {

class AudioSetupHarness : public PageWindowHarness
{
public:
    AudioSetupHarness()
    {
        audio_ = installAudioPage(host());
        setup_ = installSetupPage(host());
        runOpenEvents();
    }

    ~AudioSetupHarness()
    {
        setup_.reset();
        audio_.reset();
    }

    AudioPage &audio() { return dynamic_cast<AudioPage &>(*audio_); }
    SetupPage &setup() { return dynamic_cast<SetupPage &>(*setup_); }
    QComboBox *popup(const QString &name, int index = kNoIndex) const
    {
        return get<QComboBox>(name, index);
    }
    QAbstractSlider *slider(const QString &name, int index = kNoIndex) const
    {
        return get<QAbstractSlider>(name, index);
    }
    QString text(const QString &name, int index = kNoIndex) const
    {
        if (const auto *label = get<QLabel>(name, index))
            return label->text();
        if (const auto *field = get<QLineEdit>(name, index))
            return field->text();
        return QStringLiteral("(none)");
    }

    // Hands a body ("1A 05 00 17 01 28") over as the link does: the radio's answer to the
    // pages' read of its item (both pages read first when no such read is on its way), an echo,
    // or FB and FA.
    void reply(const QString &body)
    {
        const QByteArray bytes = hexBytes(body);
        if (bytes.size() > 1 && !host().awaits(bytes) && !host().inFlightBody(bytes)) {
            press(QStringLiteral("PushRead7_Action"));
            press(QStringLiteral("PushRead6_Action"));
            host().sent.clear(); // the reads went out
        }
        host().answer(bytes);
    }

private:
    // As the window's subsystem list holds them, made by their installers.
    std::unique_ptr<Subsystem> audio_;
    std::unique_ptr<Subsystem> setup_;
};

} // namespace qb::test
