#pragma once
// The network reached through the link, which may use it: not ui's own use.
#include "link/decoy_transport.h"
#include <QWidget>
