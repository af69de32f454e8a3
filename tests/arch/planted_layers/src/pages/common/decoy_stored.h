#pragma once
// A shared folder of pages/ on its own.
#include <QString>
