// A kept key spelt where the documents read it.
inline QString firstBackUp() { return QStringLiteral("ListBackUp.") + QString::number(0); }
