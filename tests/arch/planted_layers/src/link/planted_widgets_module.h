#pragma once
// The same named through its module folder.
#include <QtWidgets/QComboBox>
