#pragma once
// The XML property-list reader. It works line by line on the layout the writer produces (one tag
// or tag pair per line, indentation made of TABs), splits tags that follow each other directly
// ("<dict><key>") into separate fields, and never rejects what it does not understand: such
// input is taken as well as the line rules allow (see plistDict::Load in PlistReader.cpp).
//
// The reader works on bytes held in memory, so it can be fed a file's contents or any buffer.

#include <QByteArrayView>
#include <QStringList>

namespace qb {

class plist;
class plistDict;

// Lines of a buffer; a line ends at LF, CR LF or CR. Also counts how deep the containers being
// read are nested, so that a hostile file cannot exhaust the stack.
class PlistLineReader
{
public:
    static constexpr int kMaxDepth = 128;

    explicit PlistLineReader(QByteArrayView data)
        : data_(data)
    {}

    bool atEnd() const { return pos_ >= data_.size(); }
    // The next line without its line end; an empty view at the end.
    QByteArrayView readLine();

    // Called around the reading of a nested container. Past kMaxDepth the rest of the input is
    // abandoned and tooDeep() becomes true.
    bool enter();
    void leave() { --depth_; }
    bool tooDeep() const { return tooDeep_; }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    bool tooDeep_ = false;
};

enum class XmlReadResult {
    Ok,
    // No line equals "<dict>": not a property list the reader can take.
    NoRootLine,
    // Containers nested deeper than PlistLineReader::kMaxDepth.
    TooDeep,
};

// Reads an XML property list: the lines up to and including the first line that is exactly
// "<dict>" (letter case ignored) become headers, the rest fills root (named "root", owned by
// owner, which may be nullptr) up to the root's closing line. Whatever follows is not read.
XmlReadResult readXmlDocument(QByteArrayView data, QStringList &headers, plistDict &root,
                              plist *owner);

} // namespace qb
