#pragma once
// One control of the main window as fixed data: what the builder needs to create it, place it,
// give it its design-time properties and connect its events to the window's handlers.
//
// Every page's layout is a table of these, in the page's creation order. The builder reads the
// tables once while the window is constructed; nothing adds or removes a control afterwards.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <limits>
#include <vector>

namespace qb {

// The index of a control that is not an element of a control array. It is part of stored keys
// ("ListMem.-2147483648"), so it must stay this exact number.
inline constexpr int kNoIndex = std::numeric_limits<std::int32_t>::min();

// Name of the dynamic property that carries a control's index on its widget. A widget without
// it is a plain control (kNoIndex). The widget's objectName is the control's name.
inline constexpr const char *kIndexProperty = "index";

inline int controlIndex(const QObject *control)
{
    const QVariant v = control ? control->property(kIndexProperty) : QVariant();
    return v.isValid() ? v.toInt() : kNoIndex;
}

enum class ControlKind {
    PushButton,
    BevelButton,
    CheckBox,
    RadioButton,
    PopupMenu,
    Listbox,
    EditField,
    StaticText,
    GroupBox,
    Slider,
    ProgressBar,
    TabPanel,
    Rectangle,
    RoundRectangle,
    Line,
    Canvas,
    Timer,
    Serial,
    IPCSocket,
};

struct ControlSpec
{
    QString name;
    int index = kNoIndex;
    ControlKind kind = ControlKind::StaticText;
    // Left, top, width, height in window coordinates for the 480-pixel-high window.
    // Empty for the non-visual members (timers, serial control, socket).
    QRect rect;
    // "TabMain", "TabPanel2", a group box or rectangle name; empty: the window itself.
    QString parent = QStringLiteral("TabMain");
    // Page of the innermost enclosing tab panel, counted from 1; 0 for a control on no page.
    int panel = 0;
    // Design-time properties that differ from the defaults, under the layout tables' names:
    //   Caption, Text (QString); Items (QStringList, a popup's rows in order); ListIndex (int);
    //   Value (bool for check boxes, int for sliders, progress bars and tab panels);
    //   Minimum, Maximum, LineStep, PageStep (int); LiveScroll (bool);
    //   Visible, Enabled, LockLeft, LockTop, LockRight, LockBottom (bool);
    //   TextFont (QString), TextSize (int, points at 72 dpi = pixels), Bold, Italic, Underline;
    //   TextAlign (0 left, 1 centre, 2 right; static texts); Alignment (edit fields: 0 default,
    //   1 left, 2 centre, 3 right); TextColor, BackColor, FillColor, BorderColor (QColor or
    //   "RRGGBB"); BorderWidth (int); HasBackColor (bool);
    //   Mask (QString, masked-edit notation), LimitText (int), ReadOnly, Border, UseFocusRing;
    //   Default, Cancel (bool, push buttons); Tabs (QStringList, a tab panel's captions);
    //   ColumnCount (int), ColumnWidths (QString "33,67,..."), HasHeading (bool),
    //   Headings (QStringList), SelectionType (int), EnableDragReorder, ColumnsResizable (bool);
    //   Mode, Period (int, timers); Path (QString, socket);
    //   CornerWidth, CornerHeight (int, round rectangles).
    // Anything else is kept on the widget as a dynamic property of the same name.
    QVariantMap props;
    // Events the control answers ("Action", "Change", "ValueChanged", "Open", "GotFocus",
    // "LostFocus", "CellBackgroundPaint", "HeaderPressed", "DragReorderRows", "MouseDown",
    // "DataAvailable", "Connected", "Error"), in the order they are installed. The handler of
    // event E of control C is named C_E; every element of an array shares it.
    QStringList events;
};

using ControlTable = std::vector<ControlSpec>;

} // namespace qb
