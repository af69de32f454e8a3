#include "support/RunPaths.h"

#include <QtGlobal>

namespace qb::test {

QString folderFromEnvironment(const char *variable)
{
    const QString folder = qEnvironmentVariable(variable);
    // Never a guess in its place: a test that reads another checkout's files passes or fails
    // for the wrong tree.
    if (folder.isEmpty())
        qFatal("%s is not set: run the test through ctest, which sets it, or set it to the "
               "folder it names (tests/CMakeLists.txt)",
               variable);
    return folder;
}

QString testDataPath(const QString &relative)
{
    return folderFromEnvironment("QB_TEST_DATA_DIR") + QLatin1Char('/') + relative;
}

} // namespace qb::test
