#pragma once
#include "documents/decoy_file.h"
#include "ui/decoy_notifier.h"
