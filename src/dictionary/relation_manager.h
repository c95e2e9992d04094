#pragma once

#include "dictionary/relations.h"
#include "runtime/record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace karvento {

struct Session;
class FileManager;
class KeptRelatives;

// The relation manager of one table on one logical thread (Relate:<TABLE>): opens the table with its
// related tables, and deletes and stores records with the referential actions of their relations, inside
// one transaction over every file the cascades reach.
class RelationManager {
public:
    RelationManager(Session& session, FileManager& access);
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    FileManager& access() { return access_; }
    void SetOpenRelated() { openRelated_ = true; }
    int Open();
    int Close();
    int Delete(bool query = true); // 0 deleted, Level::Cancel declined, Level::Notify failed
    // 0 stored, Level::Notify changed meanwhile (message 8 from a form, 7 otherwise), not begun, or refused
    // because values its relatives keep would not fit (kept_values.h; said why), Level::User another error
    // (message 28; 15 naming the key for a duplicate outside a form).
    int Update(bool fromForm = true);
    // Deletes the record the table numbered at priming (without asking); when that record is gone, or
    // another stands in its place, nothing is deleted and nothing is pending any more.
    int CancelAutoInc();
    void SetQuickScan(bool on);

    // Called after each cascaded child row is deleted (crash tests stop the process there).
    static void setCascadeRowHook(std::function<void(int deleted)> hook);

private:
    // Deletes the record at that position with its cascades; `primedOnly`: only while the record the table
    // primed still stands there.
    int remove(std::int64_t rowid, bool primedOnly);
    std::vector<FileManager*> related(bool transitively) const;
    int beginCascade(const std::vector<const RelationDef*>& cascades, std::vector<std::string>& schemas,
                     KeptRelatives& kept);

    Session& session_;
    FileManager& access_;
    bool openRelated_ = false;
    std::vector<std::vector<FileManager*>> opened_; // what each Open opened besides the table
};

// A row as this thread stored it: its position and its values.
struct StoredRow {
    std::int64_t rowid = 0;
    RecordImage image;
};
// Rows this thread stored in one or more tables (a new record's lines, abandoned with it), deleted with
// their relations' delete actions, and the values their parents keep of them worked out again, all in one
// transaction. A row gone already, or no longer as stored (another workstation's by now), is left alone.
// 0 deleted, Level::Notify failed (message 13 shown).
struct RowsOf {
    FileManager* table = nullptr;
    std::vector<StoredRow> rows;
};
int deleteRows(const std::vector<RowsOf>& rows);

} // namespace karvento
