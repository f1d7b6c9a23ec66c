// LinuxText.cpp - the program's UTF-8 text to and from Qt's strings, at the backend's edge.
#include "platform/linux/LinuxText.h"

namespace kes::lnx {

// Bytes that are no UTF-8 become U+FFFD each, so a bad text still shows what is readable.
QString ToQString(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

std::string ToUtf8(const QString& text) {
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace kes::lnx
