/*
 * Builds what a write carries along to keep a parent's sum fields up to date. The `AlsoWrites`
 * lists the parent's table and every child's table. Its `run` callback is given the write's
 * transaction. It finds which child table was written, then sums every child again for each parent
 * the written row links to. It stores all the sums into that parent in a single `store`, or stops
 * with `Level::Notify` when a sum does not fit or the transaction fails.
 */
#include "common/parent_totals.h"

#include "dictionary/global_errors.h"
#include "platform/message_box.h"
#include "runtime/decimal.h"
#include "runtime/picture.h"

namespace karvento {

namespace {

using storage::SqlValue;

// An integer value is printed in decimal; any other value is read as its string.
QString textOf(const SqlValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return QString::number(*n);
    return QString::fromStdString(std::get<std::string>(v));
}

// Raises global error 28 with the table's file name and the transaction's error text, and answers
// `Notify` so the callback stops there.
int failed(const WriteTransaction& tx, const Field& field) {
    globalErrors().Throw(28, {field.owner().def().fileName, tx.errorText(), {}, {}, {}});
    return Level::Notify;
}

} // namespace

AlsoWrites storesParentTotals(ParentTotals totals) {
    AlsoWrites also;
    also.tables.push_back(&totals.parentLink->owner().def());
    for (const ChildTotals& child : totals.children)
        also.tables.push_back(&child.link->owner().def());
    also.run = [totals = std::move(totals)](WriteTransaction& tx) {
        const ChildTotals* written = nullptr;
        for (const ChildTotals& child : totals.children)
            if (child.link->owner().def().fileName == tx.written().fileName) written = &child;
        if (!written) return int(Level::Benign);
        for (const SqlValue& parent : tx.linkValues(*written->link)) {
            std::vector<std::pair<const Field*, SqlValue>> stored;
            // Every child is summed, not only the written one, because the single `store` below
            // sets all of the parent's sum fields at once.
            for (const ChildTotals& child : totals.children) {
                std::vector<const Field*> summed;
                for (const BrowseTotal& total : child.totals)
                    summed.push_back(total.summed);
                std::vector<double> sums;
                if (!tx.sums(*child.link, parent, summed, sums)) return failed(tx, *child.link);
                for (std::size_t i = 0; i < sums.size(); ++i) {
                    const Field& target = *child.totals[i].target;
                    const Decimal sum = Decimal::fromDouble(sums[i], target.places());
                    if (!sum.fits(target.size(), target.places())) {
                        // The static is parsed only once and then reused by every later message.
                        static const Picture shown = *Picture::parse("@n-30.2");
                        const QString why = totals.tooLarge.arg(
                            textOf(parent), QString::fromStdString(shown.format(sum)).trimmed());
                        if (totals.whenTooLarge)
                            totals.whenTooLarge(why);
                        else
                            messageBoxes().show({totals.title.toStdString(), why.toStdString(),
                                                 BoxIcon::Warning, ButtonOk, ButtonOk});
                        // Parents handled earlier in this loop have already been stored in the
                        // transaction by this point.
                        return int(Level::Notify);
                    }
                    // What is stored is the sum's mantissa after rounding to the target's places,
                    // as a 64-bit integer.
                    stored.emplace_back(&target,
                                        static_cast<std::int64_t>(sum.rounded(target.places()).mantissa()));
                }
            }
            if (!tx.store(*totals.parentLink, parent, stored)) return failed(tx, *totals.parentLink);
        }
        return int(Level::Benign);
    };
    return also;
}

} // namespace karvento
