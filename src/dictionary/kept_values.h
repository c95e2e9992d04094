#pragma once

#include "dictionary/global_errors.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace karvento {

struct Session;
class FileManager;

// What a parent record keeps of its children beyond their link (figures worked out from sums of their
// fields: a repair's subtotal, tax and total from its lines' amounts), and what its children keep of it
// (copies of its fields: each line's date and vehicle).
struct KeptValues {
    const TableDef* parent = nullptr;
    const TableDef* child = nullptr;
    int parentField = 0; // the link: parent field = child field
    int childField = 0;
    std::vector<int> summed;  // child fields whose sums the parent keeps
    std::vector<int> figures; // parent fields worked out from those sums
    // Works the figures out into the parent's record from the sums (each with its child field's places);
    // answers "" when they fit, or why not (the record left as it was).
    // Every write of the parent works them out again too, from its children as stored: two forms never
    // store figures that its children don't add up to.
    std::string (*workOut)(Record& parent, const std::vector<Decimal>& sums) = nullptr;
    std::vector<std::pair<int, int>> copied; // parent field, child field
};

const std::vector<KeptValues>& keptValues();
// The fields of a table's records that hold figures worked out from their children (none for most).
std::vector<int> figuresKeptIn(const TableDef& parent);

// Keeps the relatives of one written table true inside the transaction of its write, so that a parent's
// stored figures always agree with its stored children and its children with its stored values: the
// managers join the relatives' files to the written table's connection before the transaction begins,
// let them follow each row written or deleted, and commit the whole or nothing.
class KeptRelatives {
public:
    KeptRelatives(Session& session, FileManager& written);
    // The written table as another file's connection holds it, under `schema`.
    KeptRelatives(Session& session, const TableDef& written, storage::TableFile& on, std::string schema);
    bool any() const { return !asParent_.empty() || !asChild_.empty(); }
    bool begun = false; // the write's transaction began with the relatives joined

    // The tables whose files the write's transaction joins to the written table's connection.
    std::vector<const TableDef*> relatives() const;
    // The transaction began with them joined, under these schema names (in the order of relatives()).
    void joined(std::vector<std::string> schemas);
    // Inside the transaction, after `record` was stored at rowid: the children take the copies and the
    // figures are worked out again for the parents of the record as it is and as it was (`before`, a
    // child moved to another parent), and for the record itself when it is a parent. False after a
    // message: the transaction is to be rolled back.
    bool followStored(Record& record, std::int64_t rowid, const RecordImage* before);
    // Inside the transaction, after the stored `record` was deleted: its parents' figures.
    bool followDeleted(const Record& record);
    // Once committed: a record this thread holds for change whose figures were written meanwhile (a
    // repair on its form while its lines are stored) is read as it now is, so that saving it is no clash
    // with another workstation.
    void committed();
    // The last follow failed because the kept values don't fit (not because the store failed).
    bool refused() const { return refused_; }
    // Shows why the last follow failed, once the caller has rolled the transaction back: no message waits
    // for the user while other workstations wait for the files.
    void tell();

private:
    bool workOutParent(const KeptValues& kept, std::size_t relative, const Field& childLink);
    bool refuse(const std::string& why);
    bool failed(const TableDef& table);

    Session& session_;
    const TableDef& written_;
    storage::TableFile& file_; // the connection that runs the transaction
    const std::string schema_; // where the written table is on it
    bool refused_ = false;
    std::optional<MessageBoxRequest> refusal_; // why, held until tell()
    std::optional<MessageArgs> failure_;       // message 28's, held until tell()
    std::vector<const KeptValues*> asParent_, asChild_;
    std::vector<std::string> schemas_; // per relation, asParent_ then asChild_: where the relatives are
    struct Written {
        const TableDef* table;
        std::int64_t rowid;
        RecordImage record;
        std::vector<int> fields;
    };
    std::vector<Written> figuresWritten_;
};

// The children at those positions (rows a form wrote, whose parent it then left without storing) take
// again what they keep of their parents as the parents are stored, in one transaction; rows gone are passed
// over. 0, or Level::Notify after the message.
int restoreCopies(FileManager& children, const std::vector<std::int64_t>& rowids);

} // namespace karvento
