#include "common/picture_validator.h"

namespace karvento {

PictureValidator::PictureValidator(Picture picture, QObject* parent,
                                   std::function<bool(const Decimal&)> holds)
    : QValidator(parent)
    , picture_(std::move(picture))
    , holds_(std::move(holds)) {}

QValidator::State PictureValidator::validate(QString& input, int&) const {
    const std::string typed = input.toStdString();
    switch (picture_.kind()) {
    case Picture::Kind::Text:
        return input.size() <= picture_.width() ? Acceptable : Invalid;
    case Picture::Kind::Number:
    case Picture::Kind::Pattern: {
        const std::optional<Decimal> number = picture_.parseNumber(typed);
        return number && (!holds_ || holds_(*number)) ? Acceptable : Intermediate;
    }
    case Picture::Kind::Date:
        return picture_.parseDate(typed) ? Acceptable : Intermediate;
    case Picture::Kind::Time:
        return picture_.parseTime(typed) ? Acceptable : Intermediate;
    }
    return Intermediate;
}

} // namespace karvento
