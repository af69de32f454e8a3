#pragma once
// The About window: the program's name and version, its release date, the credit line and two
// links, one to the maker's web page and one that starts a mail to the maker. It is not modal;
// "Okay" or any key closes it, and closing destroys it.
//
// The web address, the contact address, the credit line and the version are build settings
// (QB_WEB_ADDRESS, QB_CONTACT_ADDRESS, QB_CREDIT_LINE, QB_VERSION) that a packager sets.

#include "ui/ControlRegistry.h"
#include "ui/ControlSpec.h"
#include "ui/HandlerTable.h"

#include <QString>
#include <QUrl>
#include <QWidget>

namespace qb {

class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 394;
    static constexpr int kHeight = 254;

    // The open About window, or a new one when none is open. The parent (the main window) owns
    // a new one until it is closed.
    static AboutWindow *accessor(QWidget *parent = nullptr);
    // The open About window, or nullptr.
    static AboutWindow *current();

    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    // The window's controls by name ("StaticLink", "Canvas2", "PushOkay").
    const ControlRegistry &registry() const { return registry_; }
    // The handlers its controls' events call, for a look at what is there.
    const HandlerTable &handlers() const { return handlers_; }
    template<class T>
    T *get(const QString &name) const
    {
        return registry_.get<T>(name);
    }

    // What the window shows and opens.
    static QString titleText();
    static QString webAddress();
    static QString contactAddress();
    static QString creditLine();
    static QUrl webUrl();
    static QUrl mailUrl();

    // The controls, as fixed data.
    static ControlTable layout();

    // Handlers.
    bool Canvas1_MouseDown();
    bool Canvas2_MouseDown();
    void PushOkay_Action();
    bool Event_KeyDown(const QString &key);

protected:
    bool event(QEvent *event) override;

private:
    ControlRegistry registry_;
    HandlerTable handlers_;
};

} // namespace qb
