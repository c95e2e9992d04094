#pragma once

#include "runtime/decimal.h"
#include "runtime/picture.h"

#include <QAbstractSpinBox>
#include <optional>

class QLineEdit;

namespace karvento {

class PictureValidator;

// A spin box over a number shown through its picture ("@n12.2"): its arrows, the Up and Down keys and the
// wheel step the value by `step` within [low, high], each value shown through the picture; what is typed is
// kept to what the picture reads and the field holds, as in an entry, and a step that would leave what the
// validator takes is not made.
class PictureSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    PictureSpinBox(Picture picture, Decimal low, Decimal high, Decimal step, QWidget* parent = nullptr);

    // What the window shows; text() answers what the box shows.
    void setText(const QString& text);
    // The check of typed text (the box keeps it); none: the picture alone.
    void setValidator(PictureValidator* validator) { validator_ = validator; }
    const PictureValidator* validator() const { return validator_; }
    QLineEdit* entry() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    std::optional<Decimal> value() const; // none while the text does not read
    bool takes(const QString& text) const;

    Picture picture_;
    Decimal low_, high_, step_;
    PictureValidator* validator_ = nullptr;
};

} // namespace karvento
