/*
 * Judges typed text against a picture. `why` holds the whole check: by the picture's kind, it
 * tests the width for text or whether the text reads as a number, date or time. After that, the
 * optional `fits` callback tests the stored size. `why` answers a message, or empty when the text
 * is taken. `validate` turns that answer into a validator state.
 */
#include "common/picture_validator.h"

namespace karvento {

PictureValidator::PictureValidator(Picture picture, QObject* parent,
                                   std::function<bool(std::string_view)> fits)
    : QValidator(parent)
    , picture_(std::move(picture))
    , fits_(std::move(fits)) {}

QValidator::State PictureValidator::validate(QString& input, int&) const {
    if (why(input).isEmpty()) return Acceptable;
    // Text longer than its picture is never typed; anything else may still be on its way (a date).
    return picture_.isText() ? Invalid : Intermediate;
}

QString PictureValidator::why(const QString& input) const {
    const std::string typed = input.toStdString();
    bool reads = true;
    QString expected;
    switch (picture_.kind()) {
    case Picture::Kind::Text:
        // The length is counted in UTF-16 code units.
        reads = input.size() <= picture_.width();
        expected = QStringLiteral("at most %1 characters").arg(picture_.width());
        break;
    case Picture::Kind::Number:
    case Picture::Kind::Pattern:
        reads = picture_.parseNumber(typed).has_value();
        expected = QStringLiteral("a number");
        break;
    case Picture::Kind::Date:
        reads = picture_.parseDate(typed).has_value();
        expected = QStringLiteral("a date, day/month/year");
        break;
    case Picture::Kind::Time:
        reads = picture_.parseTime(typed).has_value();
        expected = QStringLiteral("a time, hours:minutes");
        break;
    }
    // A number the picture has no room for is too large, not a wrong number.
    const bool number =
        picture_.isNumeric() && Decimal::parse(input.trimmed().remove(QLatin1Char(',')).toStdString());
    if (!reads && number) return QStringLiteral("\"%1\" is too large for this field.").arg(input.trimmed());
    if (!reads) return QStringLiteral("\"%1\" is not %2.").arg(input.trimmed(), expected);
    // `fits` is given the untrimmed typed text.
    if (fits_ && !fits_(typed))
        return QStringLiteral("\"%1\" is too large for this field.").arg(input.trimmed());
    return {};
}

} // namespace karvento
