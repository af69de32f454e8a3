#pragma once
// A Qt module no row names.
#include <QtTest/QSignalSpy>
