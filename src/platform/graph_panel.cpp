/*
 * Hosts a chart view inside a scroll area that fills the panel, and passes the viewport's
 * right-click and mouse-move events out through callbacks. showChart swaps in a new chart and
 * zoom. At 100 the view follows the scroll area; at any other zoom it is fixed to a percentage of
 * the viewport, and resizeEvent recomputes that size. The context menu is rebuilt from menuSource_
 * on each right click. A triggered action queues its GraphChoice in choices_ and calls onChoice,
 * and the owner later drains the queue with takeChoice.
 */
#include "platform/graph_panel.h"

#include <QActionGroup>
#include <QChartView>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace karvento {

GraphPanel::GraphPanel(QWidget* region, const QMargins& margins)
    : QWidget(region) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignCenter);
    rows->addWidget(scroll_);
    view_ = new QChartView;
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(true);
    // The view's mouse and context-menu events arrive at its viewport, so the filter goes there.
    // Mouse tracking makes moves report even without a button held.
    view_->viewport()->installEventFilter(this);
    view_->viewport()->setMouseTracking(true);
    if (region) {
        // The panel covers its region: a layout keeps it so when the region changes size.
        auto* place = region->layout() ? region->layout() : new QVBoxLayout(region);
        place->setContentsMargins(margins);
        place->addWidget(this);
    }
}

GraphPanel::~GraphPanel() {
    delete menu_;
}

void GraphPanel::showChart(std::unique_ptr<GraphChart> chart, int zoom) {
    QChart* before = view_->chart();
    view_->setChart(chart.release());
    // The old chart is deleted only after the view has taken the new one, so the view never points
    // at a deleted chart.
    delete before;
    // A zero or negative zoom falls back to 100 per cent.
    zoom_ = zoom > 0 ? zoom : 100;
    applyZoom();
}

GraphChart* GraphPanel::chart() const {
    return dynamic_cast<GraphChart*>(view_->chart());
}

QSize GraphPanel::chartSize() const {
    return view_->size();
}

void GraphPanel::applyZoom() {
    if (zoom_ == 100) {
        view_->setMinimumSize(0, 0);
        view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        scroll_->setWidgetResizable(true);
        return;
    }
    scroll_->setWidgetResizable(false);
    const QSize room = scroll_->maximumViewportSize();
    // For example, a 400x300 viewport at zoom 150 fixes the view at 600x450, which the scroll area
    // then scrolls. The 1x1 floor keeps a tiny zoom from giving an empty size.
    view_->setFixedSize((room * zoom_ / 100).expandedTo(QSize(1, 1)));
}

void GraphPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 100 the scroll area sizes the view itself; any other zoom has to follow the new viewport
    // size.
    if (zoom_ != 100) applyZoom();
}

void GraphPanel::addEntries(QMenu* menu, const std::vector<GraphMenuEntry>& entries) {
    QActionGroup* options = nullptr;
    for (const GraphMenuEntry& e : entries) {
        if (e.separator) {
            menu->addSeparator();
        } else if (!e.choice) {
            QMenu* sub = menu->addMenu(e.caption);
            sub->setEnabled(e.enabled);
            addEntries(sub, e.entries);
        } else {
            QAction* action = menu->addAction(e.caption);
            action->setEnabled(e.enabled);
            action->setCheckable(e.checkable);
            action->setChecked(e.checked);
            if (e.exclusive) {
                // Exclusive choices on one menu level share one group, created on first need with
                // the menu as its parent. Submenus recurse and get groups of their own.
                if (!options) options = new QActionGroup(menu);
                options->addAction(action);
            }
            // The choice is copied into the lambda because the entries vector may be gone by the
            // time the action fires.
            const GraphChoice choice = *e.choice;
            connect(action, &QAction::triggered, this, [this, choice] {
                choices_.push_back(choice);
                if (onChoice) onChoice();
            });
        }
    }
}

void GraphPanel::popupMenu(const QPoint& global) {
    // The previous menu is deleted before a new one is built. menu_ is a QPointer, so a menu
    // already destroyed reads as null here.
    delete menu_;
    const std::vector<GraphMenuEntry> entries = menuSource_ ? menuSource_() : std::vector<GraphMenuEntry>{};
    if (entries.empty()) return;
    menu_ = new QMenu(this);
    addEntries(menu_, entries);
    menu_->popup(global); // never exec: the thread goes on waiting for its events
}

std::optional<GraphChoice> GraphPanel::takeChoice() {
    if (choices_.empty()) return std::nullopt;
    const GraphChoice choice = choices_.front();
    choices_.pop_front();
    return choice;
}

bool GraphPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::ContextMenu) {
            popupMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            // The context-menu event is consumed so it goes no further.
            return true;
        }
        if (event->type() == QEvent::MouseMove && onMousePosition && view_->chart()) {
            const QPointF at = view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The point goes from viewport pixels to scene, then to chart coordinates, then to the
            // values of the chart's axes.
            onMousePosition(view_->chart()->mapToValue(view_->chart()->mapFromScene(at)));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace karvento
