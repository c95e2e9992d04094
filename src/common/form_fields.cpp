// The form's entries: field bindings, the field history, lookups of codes, drop combos and required
// entries.
#include "common/form_manager.h"
#include "common/picture_button.h"
#include "common/requests.h"
#include "dictionary/figures.h"
#include "dictionary/session.h"
#include "platform/images.h"
#include "runtime/collation.h"
#include "runtime/field_picture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace karvento {

void FormManager::bindField(int control, Field& field, const std::string& picture, bool history) {
    const std::optional<Picture> shown = picture.empty() ? std::nullopt : Picture::parse(picture);
    Field* f = &field;
    EntryLimits limits;
    limits.maxChars = typedLimit(field, shown);
    if (!field.isText())
        limits.fits = [f, shown](std::string_view typed) { return fitsTyped(*f, shown, typed); };
    // An entry left as it shows its field keeps the field: what it shows may not read back as the same
    // value (a blank time shows 0:00, which reads as midnight).
    bindEntry(
        control, shown, [f, shown] { return showField(*f, shown, ShownIn::Entry); },
        [f, shown](std::string_view typed) {
            // Text left as it was shown keeps the field as it is: a blank time shows as 0:00, which read
            // back would be midnight.
            if (typed == showField(*f, shown, ShownIn::Entry)) return;
            storeTyped(*f, shown, typed);
        },
        std::move(limits));
    if (history) historyField(control, field);
}

int FormManager::addLookupButton(QRect design, int container) {
    return addControl(new PictureButton(programIcon(QStringLiteral("lupa.gif"))), ControlKind::Button, design,
                      container);
}

int FormManager::addPromptedEntry(const QString& prompt, QRect promptDesign, QRect entryDesign, int container,
                                  Field& field, const std::string& picture) {
    auto* label = new QLabel(prompt);
    addControl(label, ControlKind::Prompt, promptDesign, container);
    auto* entry = new QLineEdit;
    label->setBuddy(entry);
    const int number = addControl(entry, ControlKind::Entry, entryDesign, container);
    bindField(number, field, picture);
    return number;
}

void FormManager::historyField(int control, Field& field) {
    historyFields_.emplace_back(control, &field);
}

void FormManager::require(int control) {
    required_.push_back(control);
}

void FormManager::useTable(FileManager& table) {
    used_.push_back(&table);
}

// ---- values the form works out

bool FormManager::storeComputed(Field& field, const Decimal& value, int from) {
    if (field.assign(value)) return true;
    QString what;
    for (const auto& [number, bound] : historyFields_)
        if (bound == &field)
            for (auto* label : content()->findChildren<QLabel*>())
                if (label->buddy() == widget(number)) what = label->text().remove(QLatin1Char('&')).trimmed();
    if (what.endsWith(QLatin1Char(':'))) what.chop(1);
    sayTooLarge(what.isEmpty() ? QString::fromStdString(field.def().label) : what, value, field, from);
    return false;
}

void FormManager::sayTooLarge(const QString& what, const Decimal& value, const Field& holder, int from) {
    const auto text = [](const Decimal& d) { return QString::fromStdString(amountText(d)); };
    refuse(from, QStringLiteral("%1 would be %2, more than it can hold (at most %3).")
                     .arg(what, text(value), text(largestIn(holder))));
}

// ---- field history

RecordImage& FormManager::history() {
    RecordImage& kept = session().FormHistory[settings().procedure];
    if (kept.texts.empty()) {
        // Before the first completion on this thread the history is a blank record.
        Record& record = primary().access().buffer();
        const RecordImage now = record.image();
        record.clear();
        kept = record.image();
        record.restore(now);
    }
    return kept;
}

void FormManager::RestoreField(int control) {
    Record& record = primary().access().buffer();
    for (const auto& [number, field] : historyFields_) {
        if (number != control || &field->owner() != &record) continue;
        const RecordImage now = record.image();
        record.restore(history());
        const std::string text = field->storedText();
        const std::int64_t integer = field->storedInteger();
        record.restore(now);
        field->setStored(text);
        field->setStored(integer);
        display(control);
        for (const auto& drop : drops_)
            if (drop->settings().combo == control) drop->showField();
        return;
    }
}

// ---- lookups

void FormManager::addLookup(Lookup lookup) {
    if (!lookup.formField)
        for (const auto& [number, field] : historyFields_)
            if (number == lookup.entry) lookup.formField = field;
    lookups_.push_back(std::move(lookup));
}

int FormManager::takeLookup(const Lookup& lookup) {
    Field& code = lookup.key->field();
    if (!lookup.formField->isBlank()) {
        code = *lookup.formField;
        FileManager& table = session().access(code.owner().def());
        const int found = table.TryFetch(*lookup.key);
        if (found == Level::Fatal) {
            // The read failed (message shown): that is no missing code, so no list opens.
            select(lookup.entry);
            return Level::Notify;
        }
        if (found != Level::Benign) {
            // The selection list opens at that code or the next one.
            if (Run(lookup.selectionList, SelectRecord) != RequestCompleted) {
                // No record has the code: what the lookup shows beside it is blank, not the last one read.
                table.buffer().clear();
                Reset();
                select(lookup.entry);
                return Level::Notify;
            }
            *lookup.formField = code;
            for (const auto& [from, into] : lookup.copyBack)
                *into = *from;
        }
    }
    Reset();
    return Level::Benign;
}

int FormManager::pressLookupButton(const Lookup& lookup) {
    Update();
    Field& code = lookup.key->field();
    code = *lookup.formField;
    if (Run(lookup.selectionList, SelectRecord) == RequestCompleted) {
        *lookup.formField = code;
        for (const auto& [from, into] : lookup.copyBack)
            *into = *from;
    }
    Reset(true);
    return Level::Benign;
}

void FormManager::rereadLookups() {
    if (acceptAll_) return;
    std::vector<const Lookup*> inOrder;
    for (const Lookup& lookup : lookups_)
        inOrder.push_back(&lookup);
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const Lookup* a, const Lookup* b) { return a->refreshOrder < b->refreshOrder; });
    for (const Lookup* each : inOrder) {
        const Lookup& lookup = *each;
        if (!lookup.showsRecord) continue;
        Field& code = lookup.key->field();
        FileManager& table = session().access(code.owner().def());
        if (lookup.formField->isBlank()) {
            table.buffer().clear();
            continue;
        }
        code = *lookup.formField;
        table.Fetch(*lookup.key); // not found: the buffer is cleared, the names show blank
    }
}

void FormManager::Reset(bool force) {
    rereadLookups();
    WindowManager::Reset(force);
    for (const auto& drop : drops_) {
        if (force)
            drop->fill();
        else
            drop->showField();
    }
}

// ---- drop combos

void FormManager::addDropCombo(DropCombo combo) {
    auto* box = qobject_cast<QComboBox*>(widget(combo.combo));
    if (!box) return;
    historyFields_.emplace_back(combo.combo, combo.formField);
    drops_.push_back(std::make_unique<FormDropCombo>(std::move(combo), box));
}

int FormManager::takeDropCombo(FormDropCombo& drop) {
    const DropCombo& set = drop.settings();
    const std::string typed = drop.combo()->currentText().trimmed().toStdString();
    if (typed.empty()) {
        drop.clear();
        return Level::Benign;
    }
    if (const int row = drop.find(typed); row >= 0) {
        drop.choose(row);
        return Level::Benign;
    }
    // The stored value itself, kept although its table no longer has it.
    if (keysEqual(typed, set.formField->text())) return Level::Benign;
    // A form that views a record adds nothing to any table.
    if (set.add != DropAdd::Refuse && OriginalRequest != ViewRecord) {
        FileManager& table = session().access(set.shown->owner().def());
        bool added = false;
        if (table.PrimeRecord() == Level::Benign) {
            *set.shown = typed;
            if (set.add == DropAdd::Silently)
                added = table.Insert() == Level::Benign;
            else
                added = Run(set.addForm, InsertRecord) == RequestCompleted;
            if (!added && set.add == DropAdd::Silently) table.CancelAutoInc();
        }
        if (added) {
            *set.formField = *set.copied;
            // Every combo of the form over the same file offers the new row at once.
            for (const auto& other : drops_)
                if (other->settings().shown->owner().def().fileName == set.shown->owner().def().fileName)
                    other->fill();
            return Level::Benign;
        }
    }
    drop.clear();
    select(set.combo);
    return Level::Notify;
}

} // namespace karvento
