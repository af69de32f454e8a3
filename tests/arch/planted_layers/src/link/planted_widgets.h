#pragma once
// A dialog in the link: Widgets is the window's, never the link's.
#include <QDialog>
