// Which content file each record was written in, so that a problem found in the loaded
// catalogue can point the author at the file to open.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bench::chem {

struct RecordFiles {
    // Kind as content files name it ("chemicals", "reactions", "looks", ...) -> record
    // name -> path relative to the content folder.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> byKind;
    std::string controllerFile;

    // "" when the record's file is not known.
    std::string Of(std::string_view kind, const std::string& name) const;
};

// Reads the record names of every *.json file below dir. A file that cannot be read or
// parsed is skipped: reporting it is the loader's job.
RecordFiles IndexRecordFiles(const std::string& dir);

}  // namespace bench::chem
