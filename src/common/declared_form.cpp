#include "common/declared_form.h"

#include "common/accessibility.h"
#include "common/control_metrics.h"
#include "common/option_group.h"
#include "common/picture_box.h"
#include "common/picture_spin_box.h"
#include "common/requests.h"
#include "common/window_look.h"
#include "dictionary/kept_values.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"
#include "platform/file_dialog.h"
#include "platform/images.h"
#include "platform/message_box.h"
#include "runtime/field_picture.h"
#include "runtime/picture.h"
#include "runtime/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

namespace karvento {

// The places of one row's parts, in the units of the tab (or window) that holds it.
struct RowPlaces {
    QRect prompt;
    QRect control;
    QRect button;  // magnifier or file button
    QRect beside;  // what a lookup shows beside (or under) its code
    QRect buttons; // a child list's button row
    QRect after;   // the text right after the control
};

namespace {

// The layout's measures, in window units.
constexpr int Margin = 8;       // inside a tab, around its rows
constexpr int RowHeight = 10;   // an entry, a prompt, a check box
constexpr int RowPitch = 14;    // from one row to the next
constexpr int PromptGap = 10;   // between the prompt column and the entries: room for the focus marker
constexpr int ButtonWidth = 12; // the magnifier and file buttons
constexpr int NarrowestPage = 160;
constexpr int FootButtonWidth = 48, FootButtonHeight = 14;
constexpr int GroupInset = 6;     // a group's rows from its frame
constexpr int GroupTitle = 14;    // from a group's top to its first row: below its title, as styles draw it
constexpr int GroupFoot = 5;      // from a group's last row to its bottom
constexpr int GridGap = 4;        // between the columns of a grid
constexpr int GridPitch = 12;     // from one row of a grid to the next
constexpr int HeadingHeight = 13; // a child list's heading, in the larger bold font
constexpr int InlineGap = 4;      // before a text after a control, and before a row on the same line

QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

QString controlName(const Field& field) {
    const FieldDef& def = field.def();
    QString name = QString::fromStdString(def.label);
    if (def.element > 0) name += QStringLiteral("[%1]").arg(def.element);
    return name;
}

QString nameOf(const FormRow& row) {
    if (!row.name.isEmpty()) return row.name;
    if (row.field) return controlName(*row.field);
    if (row.kind == FormRow::Kind::Child) return row.child.name;
    if (row.kind == FormRow::Kind::Group) return QStringLiteral("?Group:") + spokenName(row.prompt);
    return {};
}

bool hasPrompt(const FormRow& row) {
    switch (row.kind) {
    case FormRow::Kind::Options:
    case FormRow::Kind::Check:
    case FormRow::Kind::Picture:
    case FormRow::Kind::Child:
    case FormRow::Kind::Group:
    case FormRow::Kind::Grid:
        return false;
    default:
        return !row.prompt.isEmpty();
    }
}

int pictureChars(const std::string& written, const Field* field) {
    if (const std::optional<Picture> picture = Picture::parse(written)) return picture->width();
    return field ? std::max(field->size(), 10) : 20;
}

// The columns of a grid: where each starts from the grid's left edge and how wide it is.
std::vector<std::pair<int, int>> gridColumns(const ControlMetrics& metrics, const FormRow& row) {
    std::vector<std::pair<int, int>> columns;
    int x = 0;
    for (const GridColumn& c : row.grid) {
        const Field* first = c.fields.empty() ? nullptr : c.fields.front();
        const int w = std::max(ControlMetrics::entryWidth(pictureChars(c.picture, first)),
                               metrics.textWidth(c.heading));
        columns.emplace_back(x, w);
        x += w + GridGap;
    }
    return columns;
}

int gridRows(const FormRow& row) {
    std::size_t rows = 0;
    for (const GridColumn& c : row.grid)
        rows = std::max(rows, c.fields.size());
    return int(rows);
}

// A cell of a grid laid at `area`: its heading (row -1) or its entry on a row.
QRect gridCell(const std::vector<std::pair<int, int>>& columns, QPoint area, int column, int row) {
    const int y = row < 0 ? 0 : RowHeight + 2 + row * GridPitch;
    return QRect(area.x() + columns[column].first, area.y() + y, columns[column].second, RowHeight);
}

// A spin box shown through its picture. Over the field (`spinOverField`): as many integer digits as it
// keeps, and its places, no sign unless the picture shows one; otherwise the row's range. The entry's check
// (bindField) keeps typed text and steps to what the field holds either way.
PictureSpinBox* pictureSpin(const Field& field, const std::string& written, const FormRow& row) {
    const Picture picture = Picture::parse(written).value_or(*Picture::parse("@n12.2"));
    if (!row.spinOverField)
        return new PictureSpinBox(picture, Decimal(row.spinLow), Decimal(row.spinHigh),
                                  Decimal(row.spinStep));
    const int places = field.type() == FieldType::Decimal ? field.places() : 0;
    Int128 largest = 1;
    for (int i = 0; i < field.size(); ++i)
        largest *= 10;
    const Decimal high = Decimal::fromScaled(largest - 1, places);
    const Decimal low = picture.showsSign() ? -high : Decimal(0);
    return new PictureSpinBox(picture, low, high, Decimal(1));
}

// Where the rows of a column (or of a group within it) lie: prompts from `left`, nothing past `right`.
struct Frame {
    int left;
    int right;
    int promptWidth;
    int entryX() const { return left + promptWidth + (promptWidth ? PromptGap : 0); }
};

// The rows of a column: [first, end), in a band of columns side by side.
struct Span {
    std::size_t first, end;
    int band;
};

// The rows of a tab split where a row starts a new column or a new band of columns.
std::vector<Span> columnsOf(const std::vector<FormRow>& rows) {
    std::vector<Span> spans;
    std::size_t start = 0;
    int band = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].newColumn || rows[i].newBand) {
            spans.push_back({start, i, band});
            start = i;
            if (rows[i].newBand) ++band;
        }
    spans.push_back({start, rows.size(), band});
    return spans;
}

// Lays the rows out in order: a prompt column as wide as the widest prompt, entries as wide as their
// pictures, every row under the one before; a row that starts a column starts again at the top of its
// band, right of the column before; a row that starts a band starts at the left under every column
// before it; a group frames as many rows after it as it says, their entries in line with the column's.
// The first column of every band of every tab shares one prompt column; further columns have their own.
// Explicit places are kept as given.
class RowLayout {
public:
    RowLayout(const ControlMetrics& metrics, const std::vector<FormTab>& tabs)
        : metrics_(metrics) {
        for (const FormTab& tab : tabs) {
            const auto spans = columnsOf(tab.rows);
            for (std::size_t i = 0; i < spans.size(); ++i)
                if (i == 0 || spans[i].band != spans[i - 1].band)
                    firstPrompt_ = std::max(firstPrompt_, promptWidthOf(tab.rows, spans[i]));
        }
        for (const FormTab& tab : tabs) {
            std::vector<Column> columns;
            int x = 0;
            for (const Span& span : columnsOf(tab.rows)) {
                const bool first = columns.empty() || columns.back().band != span.band;
                if (first) x = 0;
                Column c{span.first, span.end, x, 0, first ? firstPrompt_ : promptWidthOf(tab.rows, span),
                         span.band};
                c.width = naturalWidth(tab.rows, c);
                x += c.width;
                width_ = std::max(width_, x);
                columns.push_back(c);
            }
            tabs_.push_back(std::move(columns));
        }
        width_ = std::max(width_, NarrowestPage);
    }

    // Places the rows of one tab; answers their places and the height they take.
    std::vector<RowPlaces> place(std::size_t tab, const std::vector<FormRow>& rows, int pageWidth,
                                 int& height) const {
        std::vector<RowPlaces> places(rows.size());
        height = 0;
        const std::vector<Column>& columns = tabs_[tab];
        int top = Margin; // of the band
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            if (c > 0 && column.band != columns[c - 1].band) top = height;
            const bool lastInBand = c + 1 == columns.size() || columns[c + 1].band != column.band;
            const int right = (lastInBand ? pageWidth : column.x + column.width) - Margin;
            const Frame outer{column.x + Margin, right, column.promptWidth};
            const Frame inner{outer.left + GroupInset, outer.right - GroupInset,
                              std::max(0, outer.promptWidth - GroupInset)};
            int y = top;
            // The group whose rows these are, or None (an index: GCC cannot follow an optional here).
            constexpr std::size_t None = std::size_t(-1);
            std::size_t group = None;
            int framed = 0; // how many of its rows are still to come
            const auto closeGroup = [&] {
                if (group == None) return;
                const QRect& box = places[group].control;
                y = box.bottom() + 1 + (RowPitch - RowHeight);
                height = std::max(height, box.bottom() + 1 + Margin);
                group = None;
            };
            for (std::size_t i = column.first; i < column.end; ++i) {
                const FormRow& row = rows[i];
                if (row.kind == FormRow::Kind::Group) {
                    closeGroup();
                    group = i;
                    framed = row.lines;
                    places[i].control =
                        QRect(outer.left, y, outer.right - outer.left, GroupTitle + GroupFoot);
                    y += GroupTitle;
                    if (framed <= 0) closeGroup();
                    continue;
                }
                const RowPlaces p = row.sameLine && i > column.first
                                        ? placeInline(row, places[i - 1])
                                        : placeRow(row, y, group != None ? inner : outer);
                const QRect all = p.prompt | p.control | p.button | p.beside | p.buttons | p.after;
                if (row.place.isEmpty()) {
                    y = all.bottom() + 1 + (RowPitch - RowHeight);
                    if (group != None) places[group].control.setBottom(all.bottom() + GroupFoot);
                }
                height = std::max(height, all.bottom() + 1 + Margin);
                places[i] = p;
                if (group != None && !row.sameLine && --framed <= 0) closeGroup();
            }
            closeGroup();
        }
        return places;
    }

    int naturalWidth() const { return width_; }

private:
    struct Column {
        std::size_t first, end;
        int x;     // from the page's left edge
        int width; // from its own left edge to the next column's
        int promptWidth;
        int band;
    };

    // The prompt column of a column of rows: those within a group start further in, their entries in line
    // with the others.
    int promptWidthOf(const std::vector<FormRow>& rows, const Span& span) const {
        int widest = 0, framed = 0;
        for (std::size_t i = span.first; i < span.end; ++i) {
            const FormRow& row = rows[i];
            if (row.kind == FormRow::Kind::Group) {
                framed = row.lines;
                continue;
            }
            if (row.sameLine) continue; // its prompt stands on its line
            const int inset = framed-- > 0 ? GroupInset : 0;
            if (hasPrompt(row) && row.place.isEmpty())
                widest = std::max(widest, metrics_.textWidth(row.prompt) + inset);
        }
        return widest;
    }
    // How wide the column's rows make it when nothing limits them.
    int naturalWidth(const std::vector<FormRow>& rows, const Column& c) const {
        const Frame outer{Margin, 0, c.promptWidth};
        const Frame inner{Margin + GroupInset, 0, std::max(0, c.promptWidth - GroupInset)};
        int framed = 0; // rows of a group still to come
        int width = 0;
        bool grouped = false;
        int lineRight = 0; // where the line so far ends
        for (std::size_t i = c.first; i < c.end; ++i) {
            const FormRow& row = rows[i];
            if (row.kind == FormRow::Kind::Group) {
                framed = row.lines;
                continue;
            }
            if (!row.sameLine) grouped = framed-- > 0;
            if (!row.place.isEmpty()) {
                width = std::max(width, row.place.right() + 1 + Margin - c.x);
                continue;
            }
            lineRight =
                row.sameLine ? inlineRight(row, lineRight) : naturalRight(row, grouped ? inner : outer);
            width = std::max(width, lineRight + (grouped ? GroupInset : 0) + Margin);
        }
        return width;
    }

    int controlWidth(const FormRow& row) const {
        if (row.width) return row.width;
        switch (row.kind) {
        case FormRow::Kind::Options: {
            int w = metrics_.textWidth(row.prompt) + 16;
            for (const QString& choice : row.choices)
                w = std::max(w, metrics_.textWidth(choice) + 24);
            return std::max(w, 80);
        }
        case FormRow::Kind::Check:
            return metrics_.textWidth(row.prompt) + 16;
        case FormRow::Kind::DropList: {
            int w = 40;
            for (const QString& choice : row.choices)
                w = std::max(w, metrics_.textWidth(choice) + 20);
            return w;
        }
        case FormRow::Kind::DropCombo:
        case FormRow::Kind::Spin:
            return ControlMetrics::entryWidth(pictureChars(row.picture, row.field)) + 12;
        case FormRow::Kind::Display:
            return ControlMetrics::entryWidth(row.picture.empty() ? 40 : pictureChars(row.picture, nullptr));
        case FormRow::Kind::Grid: {
            const auto columns = gridColumns(metrics_, row);
            return columns.empty() ? 0 : columns.back().first + columns.back().second;
        }
        default:
            return ControlMetrics::entryWidth(pictureChars(row.picture, row.field));
        }
    }
    // An entry without a prompt goes on from the one above it (an address's second line): in line with it.
    static int controlX(const FormRow& row, const Frame& frame) {
        return hasPrompt(row) || row.kind == FormRow::Kind::Check || row.kind == FormRow::Kind::Entry
                   ? frame.entryX()
                   : frame.left;
    }
    // What a lookup shows under its code: as wide as that field, within the column.
    static int belowWidth(const FormRow& row) {
        return ControlMetrics::entryWidth(std::max(row.lookup.shows->size(), 10));
    }
    // How far right the row reaches when nothing limits it.
    int naturalRight(const FormRow& row, const Frame& frame) const {
        const int x = controlX(row, frame);
        switch (row.kind) {
        case FormRow::Kind::Lookup: {
            const int code = x + controlWidth(row) + 2 + ButtonWidth;
            if (!row.lookup.shows) return code;
            return row.lookup.below ? std::max(code, x + belowWidth(row)) : code + 4 + 60;
        }
        case FormRow::Kind::File:
        case FormRow::Kind::Date:
            return x + controlWidth(row) + 2 + ButtonWidth;
        case FormRow::Kind::Child:
            return row.width ? x + row.width : 0;
        case FormRow::Kind::Memo:
        case FormRow::Kind::Picture:
            return 0; // they take the width the other rows give the page
        default:
            return x + controlWidth(row) + afterWidth(row);
        }
    }
    // The text after a control, with the gap before it.
    int afterWidth(const FormRow& row) const {
        return row.after.isEmpty() ? 0 : InlineGap + metrics_.textWidth(row.after);
    }
    int inlinePromptWidth(const FormRow& row) const {
        return hasPrompt(row) ? metrics_.textWidth(row.prompt) + PromptGap : 0;
    }
    // How far right a row on the same line reaches when the line so far ends at `left`.
    int inlineRight(const FormRow& row, int left) const {
        return left + InlineGap + inlinePromptWidth(row) + controlWidth(row) + afterWidth(row);
    }
    // A row on the line of the row before it: its prompt, its control and its text, left to right.
    RowPlaces placeInline(const FormRow& row, const RowPlaces& before) const {
        RowPlaces p;
        const int y = before.control.y();
        int x = (before.control | before.button | before.after).right() + 1 + InlineGap;
        if (hasPrompt(row)) p.prompt = QRect(x, y, metrics_.textWidth(row.prompt), RowHeight);
        x += inlinePromptWidth(row);
        p.control = QRect(x, y, controlWidth(row), RowHeight);
        placeAfter(row, p);
        return p;
    }
    void placeAfter(const FormRow& row, RowPlaces& p) const {
        if (!row.after.isEmpty())
            p.after = QRect(p.control.right() + 1 + InlineGap, p.control.y(), metrics_.textWidth(row.after),
                            RowHeight);
    }

    RowPlaces placeRow(const FormRow& row, int y, const Frame& frame) const {
        RowPlaces p;
        const int right = frame.right;
        if (!row.place.isEmpty()) {
            p.control = row.place;
            if (hasPrompt(row))
                p.prompt =
                    QRect(Margin, row.place.y(), std::max(1, row.place.x() - PromptGap - Margin), RowHeight);
            if (row.kind == FormRow::Kind::Lookup || row.kind == FormRow::Kind::File ||
                row.kind == FormRow::Kind::Date)
                p.button = QRect(row.place.right() + 3, row.place.y(), ButtonWidth, RowHeight);
            if (row.kind == FormRow::Kind::Lookup && row.lookup.shows)
                p.beside = QRect(p.button.right() + 5, row.place.y(),
                                 std::max(20, right - p.button.right() - 5), RowHeight);
            return p;
        }
        const int x = controlX(row, frame);
        if (hasPrompt(row)) p.prompt = QRect(frame.left, y, frame.promptWidth, RowHeight);
        switch (row.kind) {
        case FormRow::Kind::Lookup: {
            p.control = QRect(x, y, controlWidth(row), RowHeight);
            p.button = QRect(p.control.right() + 3, y, ButtonWidth, RowHeight);
            if (row.lookup.shows && row.lookup.below)
                p.beside =
                    QRect(x, y + RowPitch, std::max(20, std::min(belowWidth(row), right - x)), RowHeight);
            else if (row.lookup.shows)
                p.beside =
                    QRect(p.button.right() + 5, y, std::max(20, right - p.button.right() - 4), RowHeight);
            break;
        }
        case FormRow::Kind::File:
        case FormRow::Kind::Date: {
            const int w = std::min(controlWidth(row), right - x - 2 - ButtonWidth);
            p.control = QRect(x, y, w, RowHeight);
            p.button = QRect(p.control.right() + 3, y, ButtonWidth, RowHeight);
            break;
        }
        case FormRow::Kind::Options:
            p.control = QRect(x, y - 2, controlWidth(row), 14 + 13 * int(row.choices.size()));
            break;
        case FormRow::Kind::Memo:
            p.control = QRect(x, y, right - x, RowHeight * std::max(1, row.lines));
            break;
        case FormRow::Kind::Picture:
            p.control = QRect(x, y, right - x, RowHeight * std::max(1, row.lines));
            break;
        case FormRow::Kind::Child: {
            const ChildListOf& child = row.child;
            if (!child.heading.isEmpty()) p.prompt = QRect(x, y, right - x, HeadingHeight);
            const int top = child.heading.isEmpty() ? y : y + HeadingHeight + 2;
            p.control = QRect(x, top, right - x, 12 + RowHeight * std::max(1, child.rows));
            const int count = int(child.buttons.size());
            const int w = count * (FootButtonWidth - 3) + (count - 1) * 2;
            // With a total the buttons start at the left and the total ends at the right.
            p.buttons = QRect(child.total ? x : right - w, p.control.bottom() + 5, w, FootButtonHeight);
            if (child.total)
                p.beside = QRect(p.buttons.right() + 5, p.buttons.y() + 2,
                                 std::max(20, right - p.buttons.right() - 5), RowHeight);
            break;
        }
        case FormRow::Kind::Grid: {
            const int rows = gridRows(row);
            p.control = QRect(x, y, controlWidth(row),
                              RowHeight + 2 + std::max(0, rows - 1) * GridPitch + (rows ? RowHeight : 0));
            break;
        }
        default:
            p.control = QRect(x, y, std::min(controlWidth(row), right - x - afterWidth(row)), RowHeight);
            placeAfter(row, p);
            break;
        }
        return p;
    }

    const ControlMetrics& metrics_;
    int firstPrompt_ = 0;
    std::vector<std::vector<Column>> tabs_;
    int width_ = 0;
};

} // namespace

DeclaredForm::DeclaredForm(FormDeclaration declaration)
    : FormManager(declaration.window, declaration.form)
    , declaration_(std::move(declaration)) {}

DeclaredForm::~DeclaredForm() = default;

std::uint8_t runForm(FormDeclaration declaration) {
    DeclaredForm ThisWindow(std::move(declaration));
    return ThisWindow.Run();
}

BrowseClass* DeclaredForm::childList(const QString& name) const {
    for (const Child& child : children_)
        if (child.name == name) return child.list.get();
    return nullptr;
}

void DeclaredForm::buildControls() {
    const QFont& font = settings().font;
    const ControlMetrics metrics(font);
    const std::vector<FormTab>& tabs = declaration_.tabs;
    const RowLayout layout(metrics, tabs);
    const bool sheet =
        std::any_of(tabs.begin(), tabs.end(), [](const FormTab& t) { return !t.text.isEmpty(); });
    const QSize design = settings().designSize;
    const int buttonsHeight = declaration_.buttons.empty() ? 0 : FootButtonHeight + 4;
    QStringList tabTexts;
    for (const FormTab& tab : tabs)
        tabTexts << tab.text;
    const QSize chrome = sheet ? sheetChrome(font, tabTexts) : QSize(0, 0);
    const QPoint origin = sheet ? QPoint(4, 4) : QPoint(0, 0);

    // A stated size gives the pages what the sheet and the buttons leave; otherwise the rows give the size.
    int pageWidth = layout.naturalWidth();
    if (!design.isEmpty()) pageWidth = design.width() - 2 * origin.x() - chrome.width();
    std::vector<std::vector<RowPlaces>> places;
    int pageHeight = 0;
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        int height = 0;
        places.push_back(layout.place(t, tabs[t].rows, pageWidth, height));
        pageHeight = std::max(pageHeight, height);
    }
    // A stated size too low for the rows (drawn for a smaller font than ours) grows to show them all.
    QRect sheetPlace(origin, QSize(pageWidth, pageHeight) + chrome);
    if (!design.isEmpty())
        sheetPlace.setSize(
            QSize(design.width() - 2 * origin.x(),
                  std::max(sheetPlace.height(), design.height() - origin.y() - buttonsHeight - 4)));

    std::vector<int> containers(tabs.size(), 0);
    if (sheet) {
        auto* tabWidget = new QTabWidget;
        tabWidget->setObjectName(QStringLiteral("?CurrentTab"));
        const int sheetNumber = addControl(tabWidget, ControlKind::Sheet, sheetPlace);
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            const QColor colour = tabs[t].colour.isValid() ? tabs[t].colour : declaration_.sheetColour;
            containers[t] = addTab(sheetNumber, tabs[t].text, colour);
            widget(containers[t])->setObjectName(QStringLiteral("?Tab:") + plain(tabs[t].text));
        }
    }
    for (std::size_t t = 0; t < tabs.size(); ++t)
        for (std::size_t r = 0; r < tabs[t].rows.size(); ++r)
            addRow(tabs[t].rows[r], containers[t], places[t][r]);

    // The buttons at the foot, right-aligned under the sheet.
    const int windowWidth = design.isEmpty() ? sheetPlace.right() + 1 + origin.x() : design.width();
    const int count = int(declaration_.buttons.size());
    int x = windowWidth - 4 - count * FootButtonWidth - std::max(0, count - 1) * 4;
    const int y = std::max(sheetPlace.bottom() + 1 + 4, design.height() - FootButtonHeight - 4);
    for (ControlRole role : declaration_.buttons) {
        addControl(new QPushButton, ControlKind::Button, QRect(x, y, FootButtonWidth, FootButtonHeight), 0,
                   role);
        x += FootButtonWidth + 4;
    }
    if (!design.isEmpty())
        growDesign(QSize(design.width(), (count ? y + FootButtonHeight : sheetPlace.bottom() + 1) + 4));
    if (!FirstField)
        for (const Control& c : controls())
            if (c.kind == ControlKind::Entry || c.kind == ControlKind::DropCombo ||
                c.kind == ControlKind::Option || c.kind == ControlKind::Check ||
                c.kind == ControlKind::List) {
                FirstField = c.number;
                break;
            }
}

void DeclaredForm::addRow(const FormRow& row, int container, const RowPlaces& p) {
    const QString name = nameOf(row);
    QLabel* promptLabel = nullptr;
    if (hasPrompt(row)) {
        promptLabel = new QLabel(row.prompt);
        promptLabel->setObjectName(QStringLiteral("?") + name + QStringLiteral(":Prompt"));
        promptLabel->setAccessibleName(plain(row.prompt)); // Qt reads a second "&" ("&Ma&ke:") as text
        addControl(promptLabel, ControlKind::Prompt, p.prompt, container);
    }
    const QString spoken = row.spoken.isEmpty() ? spokenName(row.prompt) : row.spoken;
    const auto named = [&](QWidget* w) {
        w->setObjectName(name);
        if (!spoken.isEmpty()) w->setAccessibleName(spoken);
        if (promptLabel) promptLabel->setBuddy(w);
        return w;
    };
    // A control that shows the row's field and takes it back.
    const auto bound = [&](QWidget* w, ControlKind kind, const std::string& picture = {}) {
        const int n = addControl(named(w), kind, p.control, container);
        bindField(n, *row.field, picture, row.history);
        return n;
    };
    int number = 0;
    switch (row.kind) {
    case FormRow::Kind::Entry:
    case FormRow::Kind::Lookup:
    case FormRow::Kind::File:
    case FormRow::Kind::Date: {
        auto* edit = new QLineEdit;
        edit->setReadOnly(row.readOnly);
        number = bound(edit, ControlKind::Entry, row.picture);
        if (row.kind == FormRow::Kind::Entry) break;
        if (row.kind == FormRow::Kind::Date) {
            calendars_.push_back(std::make_unique<CalendarButton>(*this, name, DateVariable::of(*row.field),
                                                                  p.button, container, row.calendarIcon));
            break;
        }
        const QString& text = row.lookup.buttonText;
        const int button = text.isEmpty()
                               ? addLookupButton(p.button, container)
                               : addControl(new QPushButton(text), ControlKind::Button, p.button, container);
        widget(button)->setObjectName(
            QStringLiteral("?") + name +
            (row.kind == FormRow::Kind::File ? QStringLiteral(":File") : QStringLiteral(":Lookup")));
        widget(button)->setAccessibleName(row.kind == FormRow::Kind::File
                                              ? QStringLiteral("Choose the file of ") + spokenName(row.prompt)
                                              : QStringLiteral("Look up ") + spokenName(row.prompt));
        if (row.kind == FormRow::Kind::File) {
            choosers_.push_back({button, number, row.field});
            break;
        }
        Lookup lookup = Lookup::on(number, *row.lookup.key, addCall(row.lookup.list));
        lookup.button = row.lookup.button ? button : 0;
        if (!row.lookup.button) widget(button)->hide();
        lookup.formField = row.field;
        lookup.copyBack = row.lookup.copyBack;
        lookup.refreshOrder = row.lookup.refreshOrder;
        addLookup(std::move(lookup));
        if (row.lookup.shows) {
            auto* beside = new QLabel;
            beside->setObjectName(controlName(*row.lookup.shows));
            if (!spoken.isEmpty()) markAsShownValue(beside, spoken + QStringLiteral(" name"));
            const int shown = addControl(beside, ControlKind::String, p.beside, container);
            const Field* f = row.lookup.shows;
            bind(shown, {[f] { return QString::fromStdString(f->text()); }, {}});
        }
        break;
    }
    case FormRow::Kind::Options:
        number = bound(new OptionGroup(row.prompt, row.choices), ControlKind::Option);
        break;
    case FormRow::Kind::Check:
        number = bound(new QCheckBox(row.prompt), ControlKind::Check);
        break;
    case FormRow::Kind::DropList: {
        auto* box = new QComboBox;
        box->addItems(row.choices);
        number = bound(box, ControlKind::DropList);
        break;
    }
    case FormRow::Kind::DropCombo: {
        number = addControl(named(new QComboBox), ControlKind::DropCombo, p.control, container);
        DropCombo combo = DropCombo::on(number, *row.field, *row.combo.shown);
        combo.copied = row.combo.copied;
        combo.recordOrder = row.combo.recordOrder;
        combo.greenBar = row.combo.greenBar;
        combo.add = row.combo.add;
        combo.heading = row.combo.heading;
        combo.dropRows = row.combo.dropRows;
        if (row.combo.addForm) combo.addForm = addCall(row.combo.addForm);
        addDropCombo(std::move(combo));
        break;
    }
    case FormRow::Kind::Spin: {
        // A decimal field with places turns through its picture: typed text and steps are kept to what the
        // field holds, within the row's range (or the field's own).
        if (row.spinOverField || (row.field->type() == FieldType::Decimal && row.field->places() > 0)) {
            number = bound(pictureSpin(*row.field, row.picture, row), ControlKind::Spin, row.picture);
            break;
        }
        auto* box = new QSpinBox;
        box->setRange(row.spinLow, row.spinHigh);
        box->setSingleStep(row.spinStep);
        number = bound(box, ControlKind::Spin);
        break;
    }
    case FormRow::Kind::Memo: {
        auto* text = new QPlainTextEdit;
        text->setReadOnly(row.readOnly);
        number = bound(text, ControlKind::Text);
        break;
    }
    case FormRow::Kind::Picture: {
        auto* box = new PictureBox;
        box->setObjectName(QStringLiteral("?") + name + QStringLiteral(":Picture"));
        number = addControl(box, ControlKind::Image, p.control, container);
        pictures_.push_back({number, row.field, {}, false, row.followsPath});
        break;
    }
    case FormRow::Kind::Group: {
        auto* frame = new QGroupBox(row.prompt);
        frame->setObjectName(name);
        number = addControl(frame, ControlKind::Group, p.control, container);
        break;
    }
    case FormRow::Kind::Grid: {
        const auto columns = gridColumns(ControlMetrics(settings().font), row);
        for (std::size_t c = 0; c < row.grid.size(); ++c) {
            const GridColumn& column = row.grid[c];
            auto* heading = new QLabel(column.heading);
            if (!column.fields.empty())
                heading->setObjectName(QStringLiteral("?") +
                                       QString::fromStdString(column.fields[0]->def().label) +
                                       QStringLiteral(":Heading"));
            addControl(heading, ControlKind::Prompt, gridCell(columns, p.control.topLeft(), int(c), -1),
                       container);
        }
        // In design order row by row, the columns from left to right.
        for (int r = 0; r < gridRows(row); ++r)
            for (std::size_t c = 0; c < row.grid.size(); ++c) {
                const GridColumn& column = row.grid[c];
                if (r >= int(column.fields.size())) continue;
                Field& field = *column.fields[std::size_t(r)];
                auto* edit = new QLineEdit;
                edit->setObjectName(controlName(field));
                edit->setAccessibleName(spokenName(column.heading) + QStringLiteral(" %1").arg(r + 1));
                const int n = addControl(edit, ControlKind::Entry,
                                         gridCell(columns, p.control.topLeft(), int(c), r), container);
                bindField(n, field, column.picture, row.history);
                if (!number) number = n;
            }
        break;
    }
    case FormRow::Kind::Display: {
        auto* label = new QLabel;
        markAsShownValue(label, spoken);
        number = addControl(named(label), ControlKind::String, p.control, container);
        bind(number, {row.shown, {}});
        break;
    }
    case FormRow::Kind::Child: {
        const ChildListOf& of = row.child;
        auto* box = new BrowseBox;
        box->setObjectName(of.name);
        number = addControl(box, ControlKind::List, p.control, container, ControlRole::BrowseList);
        BrowseSettings s = of.browse;
        s.list = number;
        s.sheet = 0;
        s.keepsAdded = true; // its rows belong to the form's record
        s.form = of.form ? addCall(of.form) : 0;
        int x = p.buttons.x();
        const int w = FootButtonWidth - 3;
        if (of.view) {
            auto* button = new QPushButton(QStringLiteral("&View"));
            button->setIcon(programIcon(QStringLiteral("WAView.ico")));
            s.buttons.view = addControl(button, ControlKind::Button,
                                        QRect(p.control.x(), p.buttons.y(), w, FootButtonHeight), container);
            button->setObjectName(QStringLiteral("?View:") + of.name);
        }
        for (ControlRole role : of.buttons) {
            auto* button = new QPushButton;
            const QRect place(x, p.buttons.y(), w, FootButtonHeight);
            const int b = of.enterPresses ? addEnterButton(button, place, container, role)
                                          : addControl(button, ControlKind::Button, place, container, role);
            button->setObjectName(button->objectName() + QStringLiteral(":") + of.name);
            x += w + 2;
            switch (role) {
            case ControlRole::Insert:
                s.buttons.insert = b;
                break;
            case ControlRole::Change:
                s.buttons.change = b;
                break;
            case ControlRole::Delete:
                s.buttons.remove = b;
                break;
            default:
                break;
            }
        }
        if (!of.heading.isEmpty()) {
            auto* heading = new QLabel(of.heading);
            heading->setObjectName(QStringLiteral("?Heading:") + of.name);
            QFont font = windowFont(QStringLiteral("Arial"), 10);
            font.setBold(true);
            heading->setFont(font);
            addControl(heading, ControlKind::Prompt, p.prompt, container);
            box->setAccessibleName(spokenName(of.heading));
        }
        if (of.total) {
            auto* total = new QLabel;
            total->setObjectName(controlName(*of.total));
            total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            markAsShownValue(total, of.heading.isEmpty() ? QStringLiteral("Total")
                                                         : spokenName(of.heading) + QStringLiteral(" total"));
            const int shown = addControl(total, ControlKind::String, p.beside, container);
            const std::optional<Picture> picture = Picture::parse(of.totalPicture);
            bind(shown, {[f = of.total, picture] {
                             return QString::fromStdString(showField(*f, picture, ShownIn::Display));
                         },
                         {}});
        }
        useTable(*of.table);
        for (const BrowseJoin& join : of.browse.joins)
            useTable(*join.table); // the names its rows show
        children_.push_back({of.name, std::make_unique<BrowseClass>(*this, *of.table, std::move(s))});
        break;
    }
    }
    if (!p.after.isEmpty()) {
        auto* text = new QLabel(row.after);
        text->setObjectName(QStringLiteral("?") + name + QStringLiteral(":Text"));
        addControl(text, ControlKind::Prompt, p.after, container);
        widget(number)->setAccessibleDescription(row.after); // the unit the value is in
    }
    if (row.tabSkipped) widget(number)->setFocusPolicy(Qt::ClickFocus);
    if (row.isRequired) require(number);
    if (row.isCode) CodeEntry = number;
    if (row.isFirst) FirstField = number;
}

void DeclaredForm::afterOpen() {
    FormManager::afterOpen();
    // A record viewed read-only takes no other file either.
    if (OriginalRequest == ViewRecord && formSettings().view == ViewMode::ReadOnly)
        for (const FileChooser& chooser : choosers_)
            disableFor(chooser.button, OnlyViewed);
    showPictures();
}

void DeclaredForm::Reset(bool force) {
    FormManager::Reset(force);
    showPictures(); // a restored or re-read path shows its picture
}

int DeclaredForm::TakeCloseEvent() {
    const int level = FormManager::TakeCloseEvent();
    // A new record abandoned: the rows its child lists added under it go too, all in one transaction.
    if (level == Level::Benign && OriginalRequest == InsertRecord && Response != RequestCompleted) {
        std::vector<RowsOf> added;
        for (const Child& child : children_)
            added.push_back({&child.list->table(), child.list->abandonAdded()});
        deleteRows(added);
    }
    return level;
}

int DeclaredForm::TakeCompleted() {
    const bool writes = Request == InsertRecord || changed();
    const int level = FormManager::TakeCompleted();
    stored_ = writes && Response == RequestCompleted;
    return level;
}

// A record changed and left without storing it: the rows its child lists wrote meanwhile took what the form
// showed of it (a repair's lines its date and vehicle); they take the stored record's values back.
int DeclaredForm::Kill() {
    if (OriginalRequest == ChangeRecord && !stored_)
        for (const Child& child : children_)
            restoreCopies(child.list->table(), child.list->written());
    return FormManager::Kill();
}

int DeclaredForm::TakeAccepted() {
    for (const FileChooser& chooser : choosers_)
        if (event().control == chooser.button) {
            chooseFile(chooser);
            return Level::Benign;
        }
    const int level = FormManager::TakeAccepted();
    for (const FileChooser& chooser : choosers_)
        if (event().control == chooser.entry) showPictures();
    return level;
}

// A picture is read again only when its path changed.
void DeclaredForm::showPictures(bool afterChoice) {
    for (ShownPicture& shown : pictures_) {
        auto* box = dynamic_cast<PictureBox*>(widget(shown.box));
        const QString path = QString::fromStdString(shown.path->text());
        if (!box) continue;
        if (afterChoice && !path.trimmed().isEmpty()) box->setVisible(true);
        if (shown.loaded && path == shown.shown) continue;
        if (shown.loaded && !shown.followsPath && !afterChoice) continue; // until a file is chosen
        shown.loaded = true;
        shown.shown = path;
        box->showFile(path);
    }
}

// A cancelled dialog keeps the path and the picture as they were; so does a path the field can't hold
// whole, which cut would name another file.
void DeclaredForm::chooseFile(const FileChooser& chooser) {
    Update();
    const std::optional<QString> chosen =
        fileDialogs().openFile({QStringLiteral("Select A File"), QStringLiteral("All Files (*.*)")});
    if (!chosen) return;
    const std::string path = chosen->toStdString();
    if (!fitsIn(path, std::size_t(chooser.path->size()))) {
        messageBoxes().show(
            {settings().title.toStdString(),
             QStringLiteral("The path of the chosen file is %1 characters long; no more than %2 "
                            "are kept.\nMove the file to a folder with a shorter path, "
                            "then choose it again.")
                 .arg(qulonglong(charCount(path)))
                 .arg(chooser.path->size())
                 .toStdString(),
             BoxIcon::Warning, ButtonOk, ButtonOk});
        select(chooser.button);
        return;
    }
    *chooser.path = path;
    display(chooser.entry);
    showPictures(true);
}

} // namespace karvento
