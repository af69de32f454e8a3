#pragma once
// link may use the network, and the property lists.
#include <QLocalSocket>
#include <QSerialPort>
#include "plist/decoy_document.h"
