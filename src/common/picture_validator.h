#pragma once

#include "runtime/picture.h"

#include <QValidator>
#include <functional>

namespace karvento {

// Lets an entry tell whether its text fits its picture and, for a number, what the entry stores it in.
// Typing is never blocked (a date is incomplete while it is typed); text that does not fit when the entry
// is left is rejected input: the window beeps, shows the value again and keeps the focus there.
class PictureValidator : public QValidator {
public:
    // `holds`: whether the entry's variable can take a number read; none: any number the picture reads.
    PictureValidator(Picture picture, QObject* parent, std::function<bool(const Decimal&)> holds = {});
    State validate(QString& input, int& position) const override;
    const Picture& picture() const { return picture_; }

private:
    Picture picture_;
    std::function<bool(const Decimal&)> holds_;
};

} // namespace karvento
