#pragma once
// decoy: a link to a header of its own folder
#include "ui/decoy_link_in_folder.h"
