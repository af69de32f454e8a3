#pragma once
// The editor row below a channel or register table shows its row again when the rows under it
// change. A table written at once reports many changes; they are gathered into one refresh on
// the event loop, so the editor shows the table once.

#include <QObject>

#include <functional>

namespace qb {

class EditorRefresh
{
public:
    explicit EditorRefresh(std::function<void()> refresh);
    EditorRefresh(const EditorRefresh &) = delete;
    EditorRefresh &operator=(const EditorRefresh &) = delete;

    // Posts the refresh unless one is waiting. Only a flag and the posting: this also runs while
    // the table is being taken down.
    void rowsChanged();

    // What the refresh and the table's reports go with: they end with the editor's page.
    QObject *context() { return &context_; }

private:
    std::function<void()> refresh_;
    bool posted_ = false;
    QObject context_;
};

} // namespace qb
