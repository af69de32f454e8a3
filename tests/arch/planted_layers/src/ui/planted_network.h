#pragma once
// The network used by ui itself, its header named through a macro.
#define SOCKET <QtNetwork/QTcpSocket>
#include SOCKET
