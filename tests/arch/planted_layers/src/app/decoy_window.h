#pragma once
#include "pages/decoy_page.h"
#include <QMainWindow>
