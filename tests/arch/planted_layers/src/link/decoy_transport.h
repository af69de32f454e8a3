#pragma once
// link may use the network, and the property lists.
#include "plist/decoy_document.h"
#include <QLocalSocket>
#include <QSerialPort>
