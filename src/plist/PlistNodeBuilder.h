#pragma once
// Private to src/plist: how the reader and the binary converter fill a node without the type
// checks, error reports and search marks of the public setters. A later entry under an existing
// key replaces the earlier one in its place, scalar or container alike.

#include "plist/PlistDict.h"

#include <QByteArrayView>

namespace qb::plistdetail {

struct NodeBuilder
{
    static void init(plistDict &node, const QString &name, bool isArray, plistDict *parent,
                     plist *owner)
    {
        node.reset();
        node.name_ = name;
        node.isArray_ = isArray;
        node.parent_ = parent;
        node.rootClass_ = owner;
    }

    static Entry &put(plistDict &node, const QString &key)
    {
        // In an array the reader passes the next element's index as the key; while the
        // elements so far are "0" to n - 1 in order, it is new and needs no search.
        if (node.isArray_ && node.indexOf_ == node.table_.size() && node.table_.isDense())
            return node.table_.appendIndexed(key);
        const int position = node.table_.find(key);
        if (position < 0)
            return node.table_.append(key);
        Entry &entry = node.table_.at(position);
        entry.child.reset();
        return entry;
    }

    static void setScalar(plistDict &node, const QString &key, const QString &type, QString value)
    {
        Entry &entry = put(node, key);
        entry.type = type;
        entry.value = std::move(value);
    }

    // A value spanning lines: its type is known now, its text when the closing tag comes.
    static void setType(plistDict &node, const QString &key, const QString &type)
    {
        Entry &entry = put(node, key);
        entry.type = type;
    }

    static void setValue(plistDict &node, const QString &key, QString value)
    {
        const int position = node.table_.find(key);
        if (position < 0)
            return;
        Entry &entry = node.table_.at(position);
        if (!entry.child)
            entry.value = std::move(value);
    }

    static plistDict &setContainer(plistDict &node, const QString &key, const QString &type,
                                   bool isArray)
    {
        Entry &entry = put(node, key);
        entry.type = type;
        entry.value.clear();
        entry.child = node.makeChild(key, isArray);
        return *entry.child;
    }

    static int &indexOf(plistDict &node) { return node.indexOf_; }

    static const KeyTable &table(const plistDict &node) { return node.table_; }

    // Type names as shared strings for the common ones; any other name as written.
    static QString internType(QByteArrayView name);
};

} // namespace qb::plistdetail
