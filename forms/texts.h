#pragma once

#include <QString>

#include <string>

// Bytes from a question file or an edit box, shown as the UTF-8 they should
// be: a byte that is not part of valid UTF-8 shows as a replacement mark.
inline QString FromBytes(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The text of a control as bytes, unchanged.
inline std::string ToBytes(const QString& text) {
    return text.toUtf8().toStdString();
}
