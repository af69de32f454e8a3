/*
 * Shows the program's title, credit line and two links in a small fixed-size window, and opens the
 * links. layout() describes the controls as plain data; the constructor has ControlBuilder make
 * them, adjusts a few by name, then fills the handler table their events call. Mouse and button
 * events end in the Canvas and PushOkay handlers, while key presses come through event() to
 * Event_KeyDown(). Both ways of closing delete the window, which clears the shared pointer behind
 * accessor() and current(), so a later accessor() call builds a new one.
 */
#include "app/AboutWindow.h"

#include "app/UrlOpener.h"
#include "ui/ControlBuilder.h"
#include "ui/HandlerRows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <array>

namespace qb {
namespace {

// The QPointer turns null by itself when the window is destroyed, so nothing here resets it. It is
// returned by reference because accessor() stores a new window through it.
QPointer<AboutWindow> &openWindow()
{
    static QPointer<AboutWindow> window;
    return window;
}

const QString kLinkColor = QStringLiteral("0C1FB9");
const QString kFrameColor = QStringLiteral("BEC8E7");
constexpr int kFrameWidth = 10;

// A modifier pressed alone is not a key press of its own.
bool isModifierKey(int key)
{
    // Holding Shift and pressing A gives two key presses: the first is left alone here, and the A
    // closes the window.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

ControlSpec text(const char *name, QRect rect, const QString &caption, int size, bool bold,
                 QVariantMap more = {})
{
    // insert() replaces an existing key, so a Text, TextSize or Bold entry in `more` loses to the
    // arguments.
    more.insert(QStringLiteral("Text"), caption);
    more.insert(QStringLiteral("TextSize"), size);
    more.insert(QStringLiteral("Bold"), bold);
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::StaticText,
            .rect = rect,
            .parent = QString(),
            .props = more,
            .events = {}};
}

// The version, the credit line and the addresses are chosen where the program is built
// (ShrinkToFit): their texts are made smaller where they would not fit their lines.
ControlSpec link(const char *name, QRect rect, const QString &caption)
{
    return text(name, rect, caption, 12, false,
                {{QStringLiteral("Underline"), true},
                 {QStringLiteral("TextColor"), kLinkColor},
                 {QStringLiteral("ShrinkToFit"), true}});
}

ControlSpec clickArea(const char *name, QRect rect)
{
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Canvas,
            .rect = rect,
            .parent = QString(),
            .props = {},
            .events = {QStringLiteral("MouseDown")}};
}

// A frame line from one point to another, drawn kFrameWidth wide around that path.
ControlSpec frameLine(const char *name, QPoint from, QPoint to)
{
    // Half the width goes to either side of the path: Line4 runs down x = 389, so it covers x 384
    // to 393 and ends flush with the 394 pixel wide window.
    const int half = kFrameWidth / 2;
    // Points must run left to right or top to bottom, or the rectangle gets a negative size.
    // Unequal y values take the vertical branch, which ignores to.x().
    const QRect rect = from.y() == to.y()
                           ? QRect(from.x(), from.y() - half, to.x() - from.x(), kFrameWidth)
                           : QRect(from.x() - half, from.y(), kFrameWidth, to.y() - from.y());
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Line,
            .rect = rect,
            .parent = QString(),
            .props = {{QStringLiteral("BorderColor"), kFrameColor},
                      {QStringLiteral("BorderWidth"), kFrameWidth}},
            .events = {}};
}

} // namespace

QString AboutWindow::titleText()
{
    return QStringLiteral("Quillbarrow ") + QStringLiteral(QB_VERSION);
}

QString AboutWindow::webAddress()
{
    // Blanks around the build setting would otherwise show in the label and get into the URL.
    return QStringLiteral(QB_WEB_ADDRESS).trimmed();
}

QString AboutWindow::contactAddress()
{
    return QStringLiteral(QB_CONTACT_ADDRESS).trimmed();
}

QString AboutWindow::creditLine()
{
    return QStringLiteral(QB_CREDIT_LINE);
}

QUrl AboutWindow::webUrl()
{
    // fromUserInput() also takes an address written without a scheme and supplies http for it.
    return QUrl::fromUserInput(webAddress());
}

QUrl AboutWindow::mailUrl()
{
    // Built from its parts, so the address stays one well-formed mailto: URL.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // setPath() reads the text as decoded, so a "?" or "#" in the setting is escaped instead of
    // starting a query or fragment.
    url.setPath(contactAddress());
    return url;
}

// Needs no window, so the table can be read without opening one. A link is a pair of entries, a
// canvas that takes the click and a label that shows the text, with nearly the same rectangle:
// move both together. The names are looked up as strings in the constructor.
ControlTable AboutWindow::layout()
{
    ControlTable table;
    table.push_back(clickArea("Canvas1", QRect(175, 179, 190, 20)));
    table.push_back(
        text("StaticText1", QRect(15, 13, 365, 51), titleText(), 28, true,
             {{QStringLiteral("TextAlign"), 1}, {QStringLiteral("ShrinkToFit"), true}}));
    table.push_back(text("StaticText2", QRect(20, 150, 239, 27),
                         QStringLiteral("For further information  see:"), 14, true));
    table.push_back(link("StaticLink", QRect(179, 180, 190, 20), webAddress()));
    table.push_back(
        text("StaticText4", QRect(281, 64, 110, 20), QStringLiteral("31-Jan-2009"), 12, false));
    table.push_back(text("StaticText3", QRect(20, 82, 269, 26), creditLine(), 14, true,
                         {{QStringLiteral("ShrinkToFit"), true}}));
    table.push_back({.name = QStringLiteral("PushOkay"),
                     .kind = ControlKind::PushButton,
                     .rect = QRect(39, 212, 69, 20),
                     .parent = QString(),
                     .props = {{QStringLiteral("Caption"), QStringLiteral("Okay")},
                               {QStringLiteral("Default"), true}},
                     .events = {QStringLiteral("Action")}});
    table.push_back(frameLine("Line1", QPoint(0, 5), QPoint(391, 5)));
    table.push_back(frameLine("Line2", QPoint(0, 249), QPoint(390, 249)));
    table.push_back(frameLine("Line3", QPoint(5, 0), QPoint(5, 241)));
    table.push_back(frameLine("Line4", QPoint(389, 1), QPoint(389, 251)));
    table.push_back(clickArea("Canvas2", QRect(206, 113, 160, 20)));
    table.push_back(link("StaticText5", QRect(210, 112, 160, 20),
                         QStringLiteral("e-mail: ") + contactAddress()));
    return table;
}

AboutWindow *AboutWindow::accessor(QWidget *parent)
{
    // The parent matters only when a window is made; one already open keeps its own. The pointer
    // is set after the constructor returns, so current() does not yet find the window while it is
    // being built. Showing it is left to the caller.
    QPointer<AboutWindow> &window = openWindow();
    if (!window)
        window = new AboutWindow(parent);
    return window;
}

AboutWindow *AboutWindow::current()
{
    return openWindow();
}

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Quillbarrow"));
    // The rectangles in layout() are fixed pixel positions, so the window must not be resized.
    setFixedSize(kWidth, kHeight);

    ControlBuilder builder(this, registry_, handlers_);
    // Has to come before the get() calls below, which look the controls up by name.
    builder.build(layout());

    // The link texts lie over their click areas; a click on them goes through to the area.
    for (const char *name : {"StaticLink", "StaticText5"}) {
        if (auto *label = get<QLabel>(QString::fromLatin1(name)))
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Keys go to the window itself: any key closes it, Tab and the arrows included.
    if (auto *okay = get<QWidget>(QStringLiteral("PushOkay")))
        okay->setFocusPolicy(Qt::NoFocus);
    for (const char *name : {"Canvas1", "Canvas2"}) {
        if (auto *area = get<QWidget>(QString::fromLatin1(name)))
            area->setCursor(Qt::PointingHandCursor);
    }

    // Method names join a control and an event from layout(): Canvas1 and MouseDown give
    // Canvas1_MouseDown. The compiler does not check the strings there against these, so rename
    // both sides together.
    static constexpr std::array kHandlers{
        QB_HANDLER(AboutWindow, Canvas1_MouseDown),
        QB_HANDLER(AboutWindow, Canvas2_MouseDown),
        QB_HANDLER(AboutWindow, PushOkay_Action),
    };
    // Filled before the open events run, so that they meet a complete table.
    setHandlerRows(handlers_, *this, kHandlers);
    builder.runOpenEvents();
}

AboutWindow::~AboutWindow()
{
    // The controls go first: their event connections refer to the handler table.
    const QList<QWidget *> controls = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Left to the QWidget destructor, the controls would outlive handlers_ and registry_, since
    // members are destroyed before the base class. Only direct children are listed because nested
    // ones go with their parents; listing both would delete some twice.
    qDeleteAll(controls);
}

bool AboutWindow::Canvas1_MouseDown()
{
    openUrl(webUrl());
    return true;
}

bool AboutWindow::Canvas2_MouseDown()
{
    openUrl(mailUrl());
    return true;
}

void AboutWindow::PushOkay_Action()
{
    // With WA_DeleteOnClose, close() defers the deletion to the event loop, so the button is not
    // destroyed in the middle of its own event.
    close();
}

bool AboutWindow::Event_KeyDown(const QString &)
{
    close();
    // event() takes this answer as the key's accepted state, so the key stays unaccepted.
    return false;
}

bool AboutWindow::event(QEvent *event)
{
    // Every key reaches the window before focus navigation takes Tab or the arrows.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isModifierKey(key->key())) {
            key->setAccepted(Event_KeyDown(key->text()));
            // Returning here keeps the key from QWidget::event(), which would use Tab to move the
            // focus. Though unaccepted, the key does not travel on to the parent, because Qt stops
            // passing keys up at a window.
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace qb
