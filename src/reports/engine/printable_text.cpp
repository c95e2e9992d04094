/*
 * Decodes UTF-8 text and drops the C0 and C1 control characters, keeping tab, line feed and
 * carriage return.
 */
#include "reports/engine/printable_text.h"

#include <algorithm>

namespace karvento::reports {

namespace {

bool dropped(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r') return false;
    // Drops U+0000 to U+001F, DEL and U+0080 to U+009F, e.g. NUL and ESC.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

} // namespace

QString printableText(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    text.erase(std::remove_if(text.begin(), text.end(), dropped), text.end());
    return text;
}

} // namespace karvento::reports
