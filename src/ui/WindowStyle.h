#pragma once
// The program's style: the platform's own, except that
// - the menu bar's overflow arrow is loaded when it is first drawn. A menu bar makes that
//   button, hidden, as it is made; loading its icon reads the system's image format plug-ins, a
//   cost at every start for a button that the fixed-width window never shows;
// - a list's headings and cells keep narrower margins beside their text: the memory table's
//   columns are as narrow as their widest text ("Write" over the last column beside the scroll
//   bar, "RTTY-R" in a mode column).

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
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // The margins beside a list's heading and cell texts.
    static constexpr int kHeaderMargin = 1;
    static constexpr int kItemTextMargin = 1;
};

// Makes the application use a WindowStyle over the style it has chosen. Call before the first
// window is made.
void installWindowStyle();

} // namespace qb
