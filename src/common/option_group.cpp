/*
 * Shows one radio button per option inside a titled box and reads or sets the group's value as the
 * chosen button's text. Each button's id in the group is its index in `options`, which is what
 * `option()` looks up. `value()` and `setValue()` compare texts with every '&' removed, and
 * `setValue()` also ignores case and surrounding spaces.
 */
#include "common/option_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace karvento {

namespace {

// Every '&' goes, so "&Yes" and "Yes" read the same.
QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

OptionGroup::OptionGroup(const QString& title, const QStringList& options, QWidget* parent)
    : QGroupBox(title, parent) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < options.size(); ++i) {
        auto* radio = new QRadioButton(options[i], this);
        buttons_.addButton(radio, i);
        layout->addWidget(radio);
    }
    // `idClicked` comes only from a click, so `setValue()` checking a button never emits `chosen`.
    connect(&buttons_, &QButtonGroup::idClicked, this, [this] { emit chosen(); });
}

QString OptionGroup::value() const {
    const QAbstractButton* on = buttons_.checkedButton();
    return on ? plain(on->text()) : QString();
}

void OptionGroup::setValue(const QString& value) {
    const QString wanted = value.trimmed();
    QAbstractButton* match = nullptr;
    for (QAbstractButton* b : buttons_.buttons())
        if (plain(b->text()).compare(wanted, Qt::CaseInsensitive) == 0) match = b;
    if (match) {
        match->setChecked(true);
        return;
    }
    // An exclusive group keeps one button on; none is chosen for a value it does not offer.
    buttons_.setExclusive(false);
    for (QAbstractButton* b : buttons_.buttons())
        b->setChecked(false);
    buttons_.setExclusive(true);
}

} // namespace karvento
