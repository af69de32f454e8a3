#pragma once
// The control port may use the network, the layers below and the reply parsing of its own.
#include "link/decoy_transport.h"
#include "replies/decoy_reply.h"
#include <QTcpServer>
