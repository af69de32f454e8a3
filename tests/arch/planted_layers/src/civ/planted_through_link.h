#pragma once
// planted: ui/ reached through a link in civ/, which the compiler names by the link
#include "civ/planted_link.h"
