#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// File names as the file system holds them: bytes, usually but not always
// UTF-8. Inside the program a name travels as a QString that keeps every
// byte: valid UTF-8 decodes as usual, and each byte of an invalid sequence
// becomes one lone surrogate U+DC80..U+DCFF, so that the bytes come back
// unchanged when the file is opened.
namespace local_file_names {

QString FromBytes(QByteArrayView bytes);
QByteArray ToBytes(const QString& name);

// True when the name holds bytes that are not UTF-8.
bool HasRawBytes(const QString& name);

// The name made absolute against the working folder and cleaned of "." and
// "..", by text alone (the toolkit's own way goes through a lossy encoding).
QString Absolute(const QString& name);

// The name for messages, titles and menus: each raw byte shown as \xHH.
QString ForDisplay(const QString& name);

// The program's arguments after its name, kept as their bytes.
QStringList Arguments(int argc, const char* const* argv);

}  // namespace local_file_names
