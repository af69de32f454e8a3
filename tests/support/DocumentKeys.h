#pragma once
// The settings document's keys one by one, its key families spread out, for tests that hold
// other tables against it. Apart from the pages' headers: the document's table keeps a kind
// enumeration of its own.

#include <QString>

#include <vector>

namespace qb::test {

struct DocumentKey
{
    QString key;     // "TBW.3"
    QString control; // "PopupTBW"
    int index;       // 3; kNoIndex for a plain control
};

std::vector<DocumentKey> settingsDocumentKeys();

} // namespace qb::test
