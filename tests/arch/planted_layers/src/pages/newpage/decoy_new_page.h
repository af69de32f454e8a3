#pragma once
// A page folder that no list names: a page's own folder like any other, its files are fine.
#include <QString>
