#pragma once
// The program's style: the platform's own, except that the menu bar's overflow arrow is loaded
// when it is first drawn. A menu bar makes that button, hidden, as it is made; loading its icon
// reads the system's image format plug-ins, a cost at every start for a button that the
// fixed-width window never shows.

#include <QProxyStyle>

namespace qb {

class WindowStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps the style the application would use (its name as QStyleFactory knows it).
    explicit WindowStyle(const QString &baseStyle);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Makes the application use a WindowStyle over the style it has chosen. Call before the first
// window is made.
void installWindowStyle();

} // namespace qb
