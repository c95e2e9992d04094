#pragma once

#include "runtime/picture.h"

#include <QValidator>
#include <functional>
#include <string_view>

namespace karvento {

// Lets an entry tell whether its text fits its picture. Typing is never blocked (a date is incomplete
// while it is typed); text that does not fit when the entry is left is rejected input: the window beeps,
// shows the value again and keeps the focus there.
class PictureValidator : public QValidator {
public:
    // `fits` tells whether a text the picture reads also fits what stores it (a field's digits); none: it
    // does.
    PictureValidator(Picture picture, QObject* parent, std::function<bool(std::string_view)> fits = {});
    State validate(QString& input, int& position) const override;
    const Picture& picture() const { return picture_; }
    // Why the text is refused, for the status bar; empty when it is not.
    QString why(const QString& input) const;

private:
    Picture picture_;
    std::function<bool(std::string_view)> fits_;
};

} // namespace karvento
