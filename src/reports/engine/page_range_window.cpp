#include "reports/engine/page_range_window.h"

#include "reports/engine/window_geometry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento::reports {

PageRangeWindow::PageRangeWindow(int pageCount, WindowGeometryStore* geometry, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , geometry_(geometry) {
    setWindowTitle(QStringLiteral("Pages to print"));
    setAttribute(Qt::WA_DeleteOnClose);
    from_ = new QSpinBox(this);
    to_ = new QSpinBox(this);
    for (QSpinBox* box : {from_, to_})
        box->setRange(1, std::max(pageCount, 1));
    from_->setValue(1);
    to_->setValue(std::max(pageCount, 1));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("From:"), this));
    fields->addWidget(from_);
    fields->addWidget(new QLabel(QStringLiteral("To:"), this));
    fields->addWidget(to_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        const int from = from_->value();
        const int to = std::max(from, to_->value());
        close();
        emit pagesChosen(from, to);
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    restoreWindowGeometry(*this, geometry_, kAskPagesSection);
}

PageRangeWindow::~PageRangeWindow() {
    storeWindowGeometry(*this, geometry_, kAskPagesSection);
}

} // namespace karvento::reports
