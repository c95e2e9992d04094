#pragma once

#include "runtime/picture.h"

#include <QValidator>

namespace karvento {

// Lets an entry tell whether its text fits its picture. Typing is never blocked (a date is incomplete
// while it is typed); text that does not fit when the entry is left is rejected input: the window beeps,
// shows the value again and keeps the focus there.
class PictureValidator : public QValidator {
public:
    PictureValidator(Picture picture, QObject* parent);
    State validate(QString& input, int& position) const override;
    const Picture& picture() const { return picture_; }

private:
    Picture picture_;
};

} // namespace karvento
