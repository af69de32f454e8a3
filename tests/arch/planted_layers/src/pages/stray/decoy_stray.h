#pragma once
// In a folder of pages/ that is neither a page's nor shared: the folder is named, not its files.
#include <QString>
