/*
 * Keeps a window's designed controls in place while their containers resize. Init records each
 * control's current pixel geometry and its container's size, groups buttons on one row, and links
 * controls to the lists in their column. It also filters each container's resize events. place
 * then rebuilds a control's geometry from the container's new size by a rule chosen from its kind.
 * Init may run again, since it drops the earlier records and filters first.
 */
#include "common/window_resizer.h"

#include "common/focus_marker.h"
#include "common/window_manager.h"

#include <QEvent>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace karvento {

namespace {

enum class Rule { ScaleLeftAndWidth, Stretch, NearerSide, ScaleAll };

// Entry-like fields scale their left and width and keep their height. Areas stretch with the
// container's edges. Buttons, checks and radios keep their size by the nearer side. Any other kind
// scales everything.
Rule ruleOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Entry:
    case ControlKind::String:
    case ControlKind::Prompt:
    case ControlKind::Combo:
    case ControlKind::Spin:
    case ControlKind::DropCombo:
        return Rule::ScaleLeftAndWidth;
    case ControlKind::Image:
    case ControlKind::Region:
    case ControlKind::Option:
    case ControlKind::Group:
    case ControlKind::List:
    case ControlKind::Sheet:
        return Rule::Stretch;
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio:
        return Rule::NearerSide;
    default:
        return Rule::ScaleAll;
    }
}

// A tab's page not shown yet has no size of its own: it takes the sheet's page area when shown.
QSize designSizeOf(const QWidget* container) {
    if (const auto* stack = qobject_cast<const QStackedWidget*>(container->parentWidget()))
        return stack->size();
    return container->size();
}

// Halves round away from zero: 10 at scale 1.25 gives 13.
int scaled(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

bool overlapsAcross(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

} // namespace

WindowResizer::WindowResizer(WindowManager& window)
    : window_(window) {}

void WindowResizer::Init() {
    placed_.clear();
    for (QWidget* c : containers_)
        c->removeEventFilter(this);
    containers_.clear();
    for (const Control& c : window_.controls()) {
        QWidget* container = c.widget->parentWidget();
        // Tab pages and layout-placed controls (empty design) are skipped. For the others, the
        // widget's geometry now, not its design rect in window units, is the reference.
        if (c.design.isEmpty() || c.kind == ControlKind::Tab || !container) continue;
        const QRect design = c.widget->geometry();
        const QSize containerDesign = designSizeOf(container);
        // Each flag says whether the control's centre lies past its container's middle.
        // keepButtonRowsTogether later replaces nearRight for buttons.
        placed_.push_back(Placed{c.widget, static_cast<int>(c.kind), design, containerDesign,
                                 design.center().x() * 2 > containerDesign.width(),
                                 design.center().y() * 2 > containerDesign.height()});
        if (std::find(containers_.begin(), containers_.end(), container) == containers_.end()) {
            containers_.push_back(container);
            container->installEventFilter(this);
        }
    }
    keepButtonRowsTogether();
    stackLists();
}

void WindowResizer::stackLists() {
    const auto isList = [](const Placed& p) { return static_cast<ControlKind>(p.kind) == ControlKind::List; };
    for (Placed& p : placed_) {
        // Only lists in the same parent whose columns overlap p's count. A list sums their heights
        // into stackHeight, and those wholly above it into heightAbove. Any other control keeps
        // the nearest such list above (largest bottom) and below (smallest top); a negative index
        // means none yet.
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            const Placed& q = placed_[i];
            if (&q == &p || !isList(q) || q.widget->parentWidget() != p.widget->parentWidget() ||
                !overlapsAcross(p.design, q.design))
                continue;
            if (isList(p)) {
                p.stackHeight += q.design.height();
                if (q.design.bottom() < p.design.top()) p.heightAbove += q.design.height();
                continue;
            }
            if (q.design.bottom() < p.design.top() &&
                (p.listAbove < 0 || q.design.bottom() > placed_[std::size_t(p.listAbove)].design.bottom()))
                p.listAbove = int(i);
            if (q.design.top() > p.design.bottom() &&
                (p.listBelow < 0 || q.design.top() < placed_[std::size_t(p.listBelow)].design.top()))
                p.listBelow = int(i);
        }
        if (isList(p)) p.stackHeight += p.design.height();
    }
}

// How far a list's top and bottom move when its container grows by `added`: the lists of a stack take
// their shares of it in turn, so that each starts where the one above it ends.
int WindowResizer::topShift(const Placed& list, int added) const {
    // With lists 100 and 300 high (stack 400) and 80 added, the upper list's top stays and its
    // bottom moves 20. The lower list's top moves 20 and its bottom 80.
    return static_cast<int>(std::lround(double(added) * list.heightAbove / std::max(1, list.stackHeight)));
}

int WindowResizer::bottomShift(const Placed& list, int added) const {
    return static_cast<int>(std::lround(double(added) * (list.heightAbove + list.design.height()) /
                                        std::max(1, list.stackHeight)));
}

// Buttons side by side in one row keep together: the row follows the side its middle is nearer to, so that
// Insert never stays behind on the left while Change and Delete move right.
void WindowResizer::keepButtonRowsTogether() {
    for (Placed& p : placed_) {
        if (ruleOf(static_cast<ControlKind>(p.kind)) != Rule::NearerSide) continue;
        QRect row = p.design;
        // Repeats until no button joins, so a chain of neighbours joins even where only the
        // nearest touches the first. Only buttons with exactly the same top count.
        for (bool grown = true; grown;) {
            grown = false;
            for (const Placed& q : placed_) {
                if (q.widget->parentWidget() != p.widget->parentWidget() || q.design.y() != p.design.y() ||
                    ruleOf(static_cast<ControlKind>(q.kind)) != Rule::NearerSide || row.contains(q.design))
                    continue;
                // Neighbours: no wider gap between them than a button's height.
                const int gap = std::max(q.design.left() - row.right(), row.left() - q.design.right());
                if (gap > q.design.height()) continue;
                row |= q.design;
                grown = true;
            }
        }
        // Buttons 70 wide at x 10, 85 and 160 in a 300-wide container form a row 10..229 centred
        // at 119, left of 150. The third, centred at 194, would alone go right; here it stays left
        // with the others.
        p.nearRight = row.center().x() * 2 > p.containerDesign.width();
    }
}

void WindowResizer::place(const Placed& p) const {
    const QSize now = p.widget->parentWidget()->size();
    // max(1, ...) keeps a container recorded at zero size from dividing by zero. added is negative
    // when the container shrinks.
    const double sx = static_cast<double>(now.width()) / std::max(1, p.containerDesign.width());
    const double sy = static_cast<double>(now.height()) / std::max(1, p.containerDesign.height());
    const QRect d = p.design;
    const int rightGap = p.containerDesign.width() - (d.x() + d.width());
    const int bottomGap = p.containerDesign.height() - (d.y() + d.height());
    const int added = now.height() - p.containerDesign.height();
    // A control under a list keeps its distance to it.
    const int top = p.listAbove >= 0 ? d.y() + bottomShift(placed_[std::size_t(p.listAbove)], added) : d.y();
    QRect r;
    switch (ruleOf(static_cast<ControlKind>(p.kind))) {
    case Rule::ScaleLeftAndWidth:
        // Only horizontal: the height stays, and the top moves only with a list above.
        r = QRect(scaled(d.x(), sx), top, scaled(d.width(), sx), d.height());
        break;
    case Rule::Stretch:
        // Only lists gain a stack height. A stacked list's height becomes its design height plus
        // bottomShift minus topShift.
        if (p.stackHeight > 0) {
            const int y = d.y() + topShift(p, added);
            r = QRect(d.x(), y, now.width() - rightGap - d.x(), d.bottom() + 1 + bottomShift(p, added) - y);
        } else {
            // Other stretched areas keep their left and top and their gaps to the right and bottom
            // edges.
            r = QRect(d.x(), d.y(), now.width() - rightGap - d.x(), now.height() - bottomGap - d.y());
        }
        break;
    case Rule::NearerSide: {
        // Kept to the bottom, it keeps its distance to the list below it, if any.
        const int bottomY = p.listBelow >= 0 ? d.y() + topShift(placed_[std::size_t(p.listBelow)], added)
                                             : now.height() - bottomGap - d.height();
        r = QRect(p.nearRight ? now.width() - rightGap - d.width() : d.x(), p.nearBottom ? bottomY : top,
                  d.width(), d.height());
        break;
    }
    case Rule::ScaleAll:
        r = QRect(scaled(d.x(), sx), scaled(d.y(), sy), scaled(d.width(), sx), scaled(d.height(), sy));
        break;
    }
    p.widget->setGeometry(r);
}

void WindowResizer::Resize() {
    for (const Placed& p : placed_)
        place(p);
    window_.focusMarker().redraw();
}

bool WindowResizer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Only controls directly in the resized container move. Nested containers follow when
        // their own resize event arrives.
        for (const Placed& p : placed_)
            if (p.widget->parentWidget() == watched) place(p);
        window_.focusMarker().redraw();
    }
    // The base filter returns false, so the container still handles its resize.
    return QObject::eventFilter(watched, event);
}

} // namespace karvento
