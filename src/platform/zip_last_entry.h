#pragma once

#include <QString>
#include <string>

namespace karvento {

enum class ZipReplace {
    Replaced,
    Unchanged, // not an archive this reads, or the file is not its last: left as it was
    Failed,    // the archive could not be written: it is damaged
};

// Replaces the file `name` of the zip archive at `path` by `content`, stored without compression, when
// it is the archive's last file (as a workbook's document properties are): the archive is cut where that
// file began and the new file and the directory written after it, so a large archive is not copied.
ZipReplace replaceLastZipEntry(const QString& path, const std::string& name, const std::string& content);

} // namespace karvento
