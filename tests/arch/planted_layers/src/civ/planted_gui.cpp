// Qt Gui in civ, through an alias header of Qt's own.
#include <QtGui/QColor>
