/*
 * The value lives only in the line edit's text, read through the picture. `takes` is the one test
 * of a text: the validator's `why` when one is set, otherwise whether the picture reads it.
 * `validate`, `value`, `stepBy` and `stepEnabled` all build on it. So a step or an arrow is
 * offered only while the current text is taken.
 */
#include "common/picture_spin_box.h"

#include "common/picture_validator.h"

#include <QLineEdit>
#include <algorithm>

namespace karvento {

PictureSpinBox::PictureSpinBox(Picture picture, Decimal low, Decimal high, Decimal step, QWidget* parent)
    : QAbstractSpinBox(parent)
    , picture_(std::move(picture))
    , low_(low)
    , high_(high)
    , step_(step) {
    setAlignment(Qt::AlignRight); // the decimal points line up
    setAccelerated(true);
}

void PictureSpinBox::setText(const QString& text) {
    lineEdit()->setText(text);
    // Text set by the window is marked unmodified, while a step marks it modified, as though it
    // were typed.
    lineEdit()->setModified(false);
}

std::optional<Decimal> PictureSpinBox::value() const {
    if (!takes(text())) return std::nullopt;
    return picture_.parseNumber(text().toStdString());
}

bool PictureSpinBox::takes(const QString& text) const {
    if (validator_) return validator_->why(text).isEmpty();
    return picture_.parseNumber(text.toStdString()).has_value();
}

void PictureSpinBox::stepBy(int steps) {
    const std::optional<Decimal> now = value();
    if (!now) return;
    // With a value of 9.50, a step of 1, a high of 10 and one step up, 10.50 is clamped to 10.00.
    const Decimal next = std::clamp(*now + step_ * Decimal(steps), low_, high_);
    const QString shown = QString::fromStdString(picture_.format(next));
    // At a bound the clamped value equals the current one, so nothing is written; a formatted
    // value the validator refuses is not written either.
    if (next == *now || !takes(shown)) return;
    lineEdit()->setText(shown);
    lineEdit()->setModified(true);
}

QValidator::State PictureSpinBox::validate(QString& input, int& position) const {
    if (validator_) return validator_->validate(input, position);
    // Without a validator, text the picture cannot read is `Intermediate`, never `Invalid`, so
    // typing is not blocked.
    return takes(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled PictureSpinBox::stepEnabled() const {
    const std::optional<Decimal> now = value();
    if (!now || isReadOnly()) return StepNone;
    StepEnabled enabled = StepNone;
    // Each arrow is enabled only while the value is strictly inside its bound.
    if (*now < high_) enabled |= StepUpEnabled;
    if (*now > low_) enabled |= StepDownEnabled;
    return enabled;
}

} // namespace karvento
