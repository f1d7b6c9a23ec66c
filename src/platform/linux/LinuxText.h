// LinuxText.h - the program's UTF-8 text to and from Qt's strings, at the backend's edge.
#pragma once

#include <QString>
#include <string>

namespace kes::lnx {

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);

}  // namespace kes::lnx
