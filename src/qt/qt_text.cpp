#include "qt/qt_text.h"

#include "core/text1252.h"

namespace platform {

QString ToQString(const std::string& cp1252) { return QString::fromStdString(core::ToUtf8(cp1252)); }

std::string FromQString(const QString& text) { return core::FromUtf8(text.toStdString()); }

QString OemToQString(const std::string& text) {
  constexpr char kOemPlusMinus = static_cast<char>(241);
  QString out = ToQString(text);
  // Each byte is one UTF-16 unit of the Windows-1252 text, so positions agree.
  for (qsizetype k = 0; k < out.size() && k < static_cast<qsizetype>(text.size()); ++k)
    if (text[static_cast<std::size_t>(k)] == kOemPlusMinus) out[k] = QChar(0x00B1);
  return out;
}

}  // namespace platform
