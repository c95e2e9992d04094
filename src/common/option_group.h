#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace karvento {

// An option group whose value is the text of the chosen radio button (without its '&'); a value that
// names no button shows none chosen.
class OptionGroup : public QGroupBox {
    Q_OBJECT
public:
    OptionGroup(const QString& title, const QStringList& options, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    QAbstractButton* option(int index) const { return buttons_.button(index); }

signals:
    void chosen(); // the user picked a button

private:
    QButtonGroup buttons_;
};

} // namespace karvento
