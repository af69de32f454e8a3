#include "ui/ControlBuilder.h"

#include "ui/Anchors.h"
#include "ui/BevelButton.h"
#include "ui/CanvasWidget.h"
#include "ui/CaptionLine.h"
#include "ui/ControlRelays.h"
#include "ui/EventWiring.h"
#include "ui/InterfaceFont.h"
#include "ui/LineWidget.h"
#include "ui/ListBox.h"
#include "ui/MaskValidator.h"
#include "ui/OutOfSight.h"
#include "ui/PopupMenuBox.h"
#include "ui/RectangleWidget.h"
#include "ui/SliderControl.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>

#include <array>
#include <optional>
#include <utility>

namespace qb {
namespace {

constexpr const char *kRootProperty = "qbControlRoot";
constexpr int kDefaultTextSize = 12;

struct KindName
{
    ControlKind kind;
    const char *name;
};

constexpr std::array<KindName, 19> kKindNames{{
    {ControlKind::PushButton, "PushButton"},
    {ControlKind::BevelButton, "BevelButton"},
    {ControlKind::CheckBox, "CheckBox"},
    {ControlKind::RadioButton, "RadioButton"},
    {ControlKind::PopupMenu, "PopupMenu"},
    {ControlKind::Listbox, "Listbox"},
    {ControlKind::EditField, "EditField"},
    {ControlKind::StaticText, "StaticText"},
    {ControlKind::GroupBox, "GroupBox"},
    {ControlKind::Slider, "Slider"},
    {ControlKind::ProgressBar, "ProgressBar"},
    {ControlKind::TabPanel, "TabPanel"},
    {ControlKind::Rectangle, "Rectangle"},
    {ControlKind::RoundRectangle, "RoundRectangle"},
    {ControlKind::Line, "Line"},
    {ControlKind::Canvas, "Canvas"},
    {ControlKind::Timer, "Timer"},
    {ControlKind::Serial, "Serial"},
    {ControlKind::IPCSocket, "IPCSocket"},
}};

// Property names the builder applies itself; any other is kept as a dynamic property.
const QSet<QString> &knownProperties()
{
    static const QSet<QString> names = {
        QStringLiteral("Caption"),
        QStringLiteral("Text"),
        QStringLiteral("Items"),
        QStringLiteral("ListIndex"),
        QStringLiteral("Value"),
        QStringLiteral("Minimum"),
        QStringLiteral("Maximum"),
        QStringLiteral("LineStep"),
        QStringLiteral("PageStep"),
        QStringLiteral("LiveScroll"),
        QStringLiteral("Visible"),
        QStringLiteral("Enabled"),
        QStringLiteral("LockLeft"),
        QStringLiteral("LockTop"),
        QStringLiteral("LockRight"),
        QStringLiteral("LockBottom"),
        QStringLiteral("TextFont"),
        QStringLiteral("TextSize"),
        QStringLiteral("TextStretch"),
        QStringLiteral("Bold"),
        QStringLiteral("Italic"),
        QStringLiteral("Underline"),
        QStringLiteral("TextAlign"),
        QStringLiteral("Alignment"),
        QStringLiteral("TextColor"),
        QStringLiteral("BackColor"),
        QStringLiteral("FillColor"),
        QStringLiteral("BorderColor"),
        QStringLiteral("BorderWidth"),
        QStringLiteral("HasBackColor"),
        QStringLiteral("Mask"),
        QStringLiteral("LimitText"),
        QStringLiteral("ReadOnly"),
        QStringLiteral("Border"),
        QStringLiteral("UseFocusRing"),
        QStringLiteral("Default"),
        QStringLiteral("Cancel"),
        QStringLiteral("Tabs"),
        QStringLiteral("ColumnCount"),
        QStringLiteral("ColumnWidths"),
        QStringLiteral("HasHeading"),
        QStringLiteral("Headings"),
        QStringLiteral("SelectionType"),
        QStringLiteral("EnableDragReorder"),
        QStringLiteral("ColumnsResizable"),
        QStringLiteral("Mode"),
        QStringLiteral("Period"),
        QStringLiteral("CornerWidth"),
        QStringLiteral("CornerHeight"),
        QStringLiteral("OvalWidth"),
        QStringLiteral("OvalHeight"),
        QStringLiteral("HelpTag"),
        QStringLiteral("Multiline"),
        QStringLiteral("ShrinkToFit"),
        QStringLiteral("ButtonType"),
        QStringLiteral("TopLeftColor"),
        QStringLiteral("BottomRightColor"),
        QStringLiteral("DefaultRowHeight"),
        QStringLiteral("GridLinesHorizontal"),
        QStringLiteral("GridLinesVertical"),
        QStringLiteral("ColumnAlignment"),
        QStringLiteral("ColumnType"),
        QStringLiteral("Backdrop"),
        QStringLiteral("CaptionControls"),
    };
    return names;
}

QColor toColor(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QColor)
        return value.value<QColor>();
    QString text = value.toString().trimmed();
    if (text.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive))
        text = text.mid(2);
    if (!text.startsWith(QLatin1Char('#')))
        text.prepend(QLatin1Char('#'));
    return QColor::fromString(text);
}

// Reads props[name] when present.
template<class F>
void with(const QVariantMap &props, const char *name, F &&apply)
{
    const auto it = props.constFind(QLatin1String(name));
    if (it != props.constEnd())
        apply(it.value());
}

Qt::Alignment staticAlignment(int textAlign)
{
    switch (textAlign) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

Qt::Alignment editAlignment(int alignment)
{
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// "System" and "SmallSystem" stand for the platform's interface font.
bool namesInterfaceFont(const QString &family)
{
    return family.isEmpty() || !family.compare(QLatin1String("System"), Qt::CaseInsensitive) ||
           !family.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive);
}

void applyFont(QWidget *widget, const QVariantMap &props)
{
    QFont font = widget->font();
    const QString family = props.value(QStringLiteral("TextFont")).toString();
    if (namesInterfaceFont(family)) {
        applyInterfaceFace(font);
    } else {
        font.setFamily(family);
        font.setStretch(QFont::AnyStretch); // not the interface face's, from a parent
    }
    with(props, "TextStretch", [&](const QVariant &v) { font.setStretch(v.toInt()); });
    const int size = props.value(QStringLiteral("TextSize"), 0).toInt();
    font.setPixelSize(size > 0 ? size : kDefaultTextSize);
    font.setBold(props.value(QStringLiteral("Bold"), false).toBool());
    font.setItalic(props.value(QStringLiteral("Italic"), false).toBool());
    font.setUnderline(props.value(QStringLiteral("Underline"), false).toBool());
    widget->setFont(font);
}

// The smallest text size a caption is shrunk to.
constexpr int kSmallestFittedSize = 8;

// Makes a one-line static text's size smaller, a pixel at a time, until its caption fits the
// label's width: for a caption chosen where the program is built (an address, a version).
void shrinkToFit(QLabel *label)
{
    QFont font = label->font();
    const int room = label->contentsRect().width() - 2 * label->margin();
    while (font.pixelSize() > kSmallestFittedSize &&
           QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

QString captionOf(const QVariantMap &props)
{
    const auto caption = props.constFind(QStringLiteral("Caption"));
    if (caption != props.constEnd())
        return caption.value().toString();
    return props.value(QStringLiteral("Text")).toString();
}

// Presses a push button when its key is typed while the button can be seen.
void addKeyShortcut(QPushButton *button, const QList<QKeySequence> &keys)
{
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, button);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

void applyPushButton(QPushButton *button, const QVariantMap &props)
{
    button->setText(captionOf(props));
    button->setAutoDefault(false);
    if (props.value(QStringLiteral("Default")).toBool()) {
        button->setDefault(true);
        addKeyShortcut(button, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    }
    if (props.value(QStringLiteral("Cancel")).toBool())
        addKeyShortcut(button, {QKeySequence(Qt::Key_Escape)});
}

void applyListBox(ListBox *list, const QVariantMap &props)
{
    with(props, "ColumnCount",
         [&](const QVariant &v) { list->setColumnCount(qMax(1, v.toInt())); });
    if (list->columnCount() == 0)
        list->setColumnCount(1);
    with(props, "Headings", [&](const QVariant &v) { list->setHeadings(v.toStringList()); });
    list->horizontalHeader()->setVisible(props.value(QStringLiteral("HasHeading")).toBool());
    with(props, "ColumnWidths",
         [&](const QVariant &v) { list->setColumnWidthsText(v.toString()); });
    with(props, "SelectionType", [&](const QVariant &v) {
        list->setSelectionMode(v.toInt() == 1 ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    });
    list->setDragReorder(props.value(QStringLiteral("EnableDragReorder")).toBool());
    list->horizontalHeader()->setSectionResizeMode(
        props.value(QStringLiteral("ColumnsResizable")).toBool() ? QHeaderView::Interactive
                                                                 : QHeaderView::Fixed);
    with(props, "DefaultRowHeight", [&](const QVariant &v) {
        if (v.toInt() > 0)
            list->verticalHeader()->setDefaultSectionSize(v.toInt());
    });
    const bool grid = props.value(QStringLiteral("GridLinesHorizontal")).toInt() > 0 ||
                      props.value(QStringLiteral("GridLinesVertical")).toInt() > 0;
    list->setShowGrid(grid);
    with(props, "ColumnType", [&](const QVariant &v) {
        const QVariantList types = v.toList();
        for (int column = 0; column < types.size(); ++column)
            list->setColumnType(column, types[column].toInt());
    });
    with(props, "ColumnAlignment", [&](const QVariant &v) {
        const QVariantList alignments = v.toList();
        for (int column = 0; column < alignments.size(); ++column) {
            if (alignments[column].toInt() > 0)
                list->setColumnAlignment(column, editAlignment(alignments[column].toInt()));
        }
    });
    with(props, "Items", [&](const QVariant &v) {
        for (const QString &row : v.toStringList())
            list->addRow(row.split(QLatin1Char('\t')));
    });
    with(props, "ListIndex", [&](const QVariant &v) { list->setListIndex(v.toInt()); });
}

void applyEditField(QLineEdit *edit, const QVariantMap &props)
{
    edit->setFrame(props.value(QStringLiteral("Border"), true).toBool());
    edit->setReadOnly(props.value(QStringLiteral("ReadOnly")).toBool());
    edit->setAttribute(Qt::WA_MacShowFocusRect,
                       props.value(QStringLiteral("UseFocusRing"), true).toBool());
    edit->setAlignment(editAlignment(props.value(QStringLiteral("Alignment")).toInt()));
    setPaletteColor(edit, QPalette::Text,
                    toColor(props.value(QStringLiteral("TextColor"), QStringLiteral("000000"))));
    setPaletteColor(edit, QPalette::Base,
                    toColor(props.value(QStringLiteral("BackColor"), QStringLiteral("BEC8E7"))));
    const QString mask = props.value(QStringLiteral("Mask")).toString();
    if (!mask.isEmpty())
        edit->setValidator(new MaskValidator(mask, edit));
    const int limit = props.value(QStringLiteral("LimitText")).toInt();
    if (limit > 0)
        edit->setMaxLength(limit);
    edit->setText(props.value(QStringLiteral("Text")).toString());
    edit->setCursorPosition(0);
}

void applyStaticText(QLabel *label, const QVariantMap &props)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(captionOf(props));
    label->setAlignment(staticAlignment(props.value(QStringLiteral("TextAlign")).toInt()));
    label->setWordWrap(props.value(QStringLiteral("Multiline")).toBool());
    setPaletteColor(label, QPalette::WindowText,
                    toColor(props.value(QStringLiteral("TextColor"), QStringLiteral("000000"))));
    if (props.value(QStringLiteral("HasBackColor")).toBool()) {
        label->setAutoFillBackground(true);
        setPaletteColor(label, QPalette::Window, toColor(props.value(QStringLiteral("BackColor"))));
    }
    if (props.value(QStringLiteral("ShrinkToFit")).toBool())
        shrinkToFit(label);
}

void applySlider(QSlider *slider, const QVariantMap &props)
{
    slider->setRange(props.value(QStringLiteral("Minimum"), 0).toInt(),
                     props.value(QStringLiteral("Maximum"), 100).toInt());
    slider->setValue(props.value(QStringLiteral("Value"), 0).toInt());
    slider->setSingleStep(props.value(QStringLiteral("LineStep"), 1).toInt());
    slider->setPageStep(props.value(QStringLiteral("PageStep"), 1).toInt());
    slider->setTracking(props.value(QStringLiteral("LiveScroll"), true).toBool());
}

void applyRectangle(RectangleWidget *rect, const QVariantMap &props)
{
    with(props, "FillColor", [&](const QVariant &v) { rect->setFillColor(toColor(v)); });
    with(props, "BorderColor", [&](const QVariant &v) { rect->setBorderColor(toColor(v)); });
    with(props, "TopLeftColor", [&](const QVariant &v) { rect->setTopLeftColor(toColor(v)); });
    with(props, "BottomRightColor",
         [&](const QVariant &v) { rect->setBottomRightColor(toColor(v)); });
    with(props, "BorderWidth", [&](const QVariant &v) { rect->setBorderWidth(v.toInt()); });
    const int cornerWidth =
        props.value(QStringLiteral("CornerWidth"), props.value(QStringLiteral("OvalWidth"), 10))
            .toInt();
    const int cornerHeight =
        props.value(QStringLiteral("CornerHeight"), props.value(QStringLiteral("OvalHeight"), 10))
            .toInt();
    rect->setCorner(cornerWidth, cornerHeight);
}

// A factory-made object takes its settings through its Qt properties.
void applyObjectProperties(QObject *object, const QVariantMap &props)
{
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        QByteArray name = it.key().toLatin1();
        if (object->metaObject()->indexOfProperty(name.constData()) < 0 && !name.isEmpty()) {
            QByteArray lower = name;
            lower[0] = static_cast<char>(QChar::toLower(static_cast<char16_t>(lower[0])));
            if (object->metaObject()->indexOfProperty(lower.constData()) >= 0)
                name = lower;
        }
        object->setProperty(name.constData(), it.value());
    }
}

const QWidget *controlRoot(const QWidget *control)
{
    const QWidget *w = control;
    while (w->parentWidget() && !w->property(kRootProperty).toBool())
        w = w->parentWidget();
    return w;
}

} // namespace

QString controlKindName(ControlKind kind)
{
    for (const KindName &entry : kKindNames) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return QString();
}

QRect windowRect(const QWidget *control)
{
    if (!control)
        return QRect();
    const QWidget *root = controlRoot(control);
    if (root == control)
        return QRect(QPoint(0, 0), control->size());
    // The child of the window that holds the control: where anchoring may have moved it.
    const QWidget *top = control;
    while (top->parentWidget() != root)
        top = top->parentWidget();
    QRect r(control->mapTo(root, QPoint(0, 0)), control->size());
    if (const std::optional<QRect> design = designPlace(top)) {
        if (top == control)
            return *design;
        r.translate(design->topLeft() - top->geometry().topLeft());
    }
    return r;
}

ControlBuilder::ControlBuilder(QWidget *window, ControlRegistry &registry, HandlerTable &handlers)
    : window_(window)
    , registry_(registry)
    , handlers_(handlers)
{
    window_->setProperty(kRootProperty, true);
}

void ControlBuilder::setFactory(ControlKind kind, Factory factory)
{
    factories_[kind] = std::move(factory);
}

void ControlBuilder::build(const ControlTable &table)
{
    for (const ControlSpec &spec : table)
        build(spec);
}

QObject *ControlBuilder::create(const ControlSpec &spec)
{
    switch (spec.kind) {
    case ControlKind::PushButton:
        return new QPushButton;
    case ControlKind::BevelButton:
        return new BevelButton;
    case ControlKind::CheckBox:
        return new QCheckBox;
    case ControlKind::RadioButton:
        return new QRadioButton;
    case ControlKind::PopupMenu:
        return new PopupMenuBox;
    case ControlKind::Listbox:
        return new ListBox;
    case ControlKind::EditField:
        return new QLineEdit;
    case ControlKind::StaticText:
        if (spec.props.contains(QStringLiteral("CaptionControls")))
            return new CaptionLine;
        return new QLabel;
    case ControlKind::GroupBox:
        return new QGroupBox;
    case ControlKind::Slider:
        return new SliderControl(spec.rect.height() > spec.rect.width() ? Qt::Vertical
                                                                        : Qt::Horizontal);
    case ControlKind::ProgressBar:
        return new QProgressBar;
    case ControlKind::TabPanel:
        return new TabPanel;
    case ControlKind::Rectangle:
        return new RectangleWidget(false);
    case ControlKind::RoundRectangle:
        return new RectangleWidget(true);
    case ControlKind::Line:
        return new LineWidget;
    case ControlKind::Canvas:
        return new CanvasWidget;
    case ControlKind::Timer:
        return new Timer(window_);
    case ControlKind::Serial:
    case ControlKind::IPCSocket: {
        const auto factory = factories_.find(spec.kind);
        QObject *made =
            factory != factories_.end() && factory->second ? factory->second(window_) : nullptr;
        if (!made)
            made = new detail::NullLink(window_);
        if (made->parent() == nullptr)
            made->setParent(window_);
        return made;
    }
    }
    return nullptr;
}

QWidget *ControlBuilder::resolveParent(const ControlSpec &spec) const
{
    if (spec.parent.isEmpty())
        return window_;
    auto *container = qobject_cast<QWidget *>(registry_.find(spec.parent));
    if (!container) {
        qWarning() << "ControlBuilder:" << spec.name << spec.index << "has no parent" << spec.parent
                   << "- placed on the window";
        return window_;
    }
    if (auto *panel = qobject_cast<TabPanel *>(container)) {
        if (QWidget *page = panel->page(spec.panel))
            return page;
        qWarning() << "ControlBuilder:" << spec.name << spec.index << "names page" << spec.panel
                   << "of" << spec.parent << "which has" << panel->count();
        return panel;
    }
    return container;
}

void ControlBuilder::place(QWidget *widget, const ControlSpec &spec)
{
    QWidget *parent = resolveParent(spec);
    const QPoint origin = parent == window_ ? QPoint(0, 0) : windowRect(parent).topLeft();
    widget->setParent(parent);
    const QRect local = spec.rect.translated(-origin);
    widget->setGeometry(local);

    const QVariantMap &props = spec.props;
    int locks = 0;
    if (props.value(QStringLiteral("LockLeft")).toBool())
        locks |= LockLeft;
    if (props.value(QStringLiteral("LockTop")).toBool())
        locks |= LockTop;
    if (props.value(QStringLiteral("LockRight")).toBool())
        locks |= LockRight;
    if (props.value(QStringLiteral("LockBottom")).toBool())
        locks |= LockBottom;
    if (parent == window_ && (locks & (LockRight | LockBottom)))
        keepAnchored(window_, widget, local, locks);
}

QObject *ControlBuilder::build(const ControlSpec &spec)
{
    // 1. Create, with the element's index.
    QObject *control = create(spec);
    if (!control) {
        qWarning() << "ControlBuilder: cannot make" << spec.name;
        return nullptr;
    }
    control->setObjectName(spec.name);
    if (spec.index != kNoIndex)
        control->setProperty(kIndexProperty, spec.index);
    control->setProperty("kind", controlKindName(spec.kind));

    // 2. Register under its name (and index).
    registry_.add(spec.name, spec.index, control);

    // 3. Design-time properties, before any handler is connected.
    const QVariantMap &props = spec.props;
    auto *widget = qobject_cast<QWidget *>(control);
    if (widget) {
        place(widget, spec);
        applyFont(widget, props);
        with(props, "HelpTag", [&](const QVariant &v) { widget->setToolTip(v.toString()); });
    }

    if (auto *button = qobject_cast<BevelButton *>(control)) {
        button->setText(captionOf(props));
        button->setButtonType(props.value(QStringLiteral("ButtonType"), 0).toInt());
        button->setValue(props.value(QStringLiteral("Value")).toBool());
    } else if (auto *push = qobject_cast<QPushButton *>(control)) {
        applyPushButton(push, props);
    } else if (auto *check = qobject_cast<QAbstractButton *>(control)) {
        check->setText(captionOf(props));
        check->setChecked(props.value(QStringLiteral("Value")).toBool());
    } else if (auto *popup = qobject_cast<QComboBox *>(control)) {
        popup->addItems(props.value(QStringLiteral("Items")).toStringList());
        popup->setMaxVisibleItems(30);
        popup->setCurrentIndex(props.value(QStringLiteral("ListIndex"), 0).toInt());
    } else if (auto *list = qobject_cast<ListBox *>(control)) {
        applyListBox(list, props);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        applyEditField(edit, props);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        applyStaticText(label, props);
        if (auto *line = qobject_cast<CaptionLine *>(control))
            line->setControls(captionControls(props));
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(captionOf(props));
    } else if (auto *slider = qobject_cast<QSlider *>(control)) {
        applySlider(slider, props);
    } else if (auto *bar = qobject_cast<QProgressBar *>(control)) {
        bar->setTextVisible(false);
        bar->setRange(0, props.value(QStringLiteral("Maximum"), 100).toInt());
        bar->setValue(props.value(QStringLiteral("Value"), 0).toInt());
    } else if (auto *panel = qobject_cast<TabPanel *>(control)) {
        panel->setTabs(props.value(QStringLiteral("Tabs")).toStringList());
        panel->setValue(props.value(QStringLiteral("Value"), 0).toInt());
    } else if (auto *rect = qobject_cast<RectangleWidget *>(control)) {
        applyRectangle(rect, props);
    } else if (auto *line = qobject_cast<LineWidget *>(control)) {
        with(props, "BorderColor", [&](const QVariant &v) { line->setColor(toColor(v)); });
        with(props, "BorderWidth", [&](const QVariant &v) { line->setLineWidth(v.toInt()); });
    } else if (auto *canvas = qobject_cast<CanvasWidget *>(control)) {
        with(props, "Backdrop", [&](const QVariant &v) {
            canvas->setBackdrop(v.metaType().id() == QMetaType::QPixmap ? v.value<QPixmap>()
                                                                        : QPixmap(v.toString()));
        });
    } else if (auto *timer = qobject_cast<Timer *>(control)) {
        timer->setPeriod(props.value(QStringLiteral("Period"), 1000).toInt());
        timer->setMode(props.value(QStringLiteral("Mode"), 0).toInt());
    }

    if (spec.kind == ControlKind::Serial || spec.kind == ControlKind::IPCSocket) {
        applyObjectProperties(control, props);
    } else {
        const QSet<QString> &known = knownProperties();
        for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
            if (!known.contains(it.key()))
                control->setProperty(it.key().toLatin1().constData(), it.value());
        }
    }

    if (widget) {
        widget->setEnabled(props.value(QStringLiteral("Enabled"), true).toBool());
        widget->setVisible(props.value(QStringLiteral("Visible"), true).toBool());
        // What the window does not show takes no focus and no key (ui/OutOfSight.h); a
        // container is never hidden, its controls are, each by its own place.
        if (auto *panel = qobject_cast<TabPanel *>(widget))
            keepTabBarInSight(window_, panel->tabBar());
        else if (!qobject_cast<QGroupBox *>(widget))
            keepOutOfSightAway(window_, widget,
                               widget->parentWidget() == window_ ? AwayAs::HiddenAndDisabled
                                                                 : AwayAs::Hidden);
    }

    // 4. Events, in the order the table lists them.
    connectEvents(control, spec);
    return control;
}

QList<QWidget *> ControlBuilder::captionControls(const QVariantMap &props) const
{
    QList<QWidget *> controls;
    for (const QString &name : props.value(QStringLiteral("CaptionControls")).toStringList()) {
        auto *control = qobject_cast<QWidget *>(registry_.find(name));
        if (!control)
            qWarning() << "ControlBuilder: no control" << name << "for a caption";
        controls.append(control);
    }
    return controls;
}

void ControlBuilder::connectEvents(QObject *control, const ControlSpec &spec)
{
    QStringList installed;
    for (const QString &event : spec.events) {
        const QString handler = spec.name + QLatin1Char('_') + event;
        if (connectEvent(control, event, handler, spec.index))
            installed.append(handler);
        else
            qWarning() << "ControlBuilder:" << controlKindName(spec.kind) << spec.name
                       << "has no event" << event;
    }
    control->setProperty("handlers", installed);
}

bool ControlBuilder::connectEvent(QObject *control, const QString &event, const QString &handler,
                                  int index)
{
    // Open handlers run once the whole window stands, in creation order.
    if (event == QLatin1String("Open")) {
        pendingOpen_.append({handler, control, index});
        return true;
    }
    return wireEvent(event, EventTarget{&handlers_, handler, control, index});
}

void ControlBuilder::runOpenEvents()
{
    const QList<PendingOpen> pending = std::exchange(pendingOpen_, {});
    for (const PendingOpen &open : pending) {
        if (open.control)
            handlers_.invoke(open.handler, open.control.data(), open.index);
    }
}

} // namespace qb
