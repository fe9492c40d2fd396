// Indexing content files by the records they hold.
#include "reactions/chemistry/record_files.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "reactions/content/content_files.h"

namespace bench::chem {

namespace {

void IndexFile(const nlohmann::json& doc, const std::string& relative, RecordFiles& out) {
    for (const auto& [kind, records] : doc.items()) {
        if (kind == "controller") out.controllerFile = relative;
        if (!records.is_array()) continue;
        for (const auto& record : records) {
            if (!record.is_object() || !record.contains("name") || !record["name"].is_string()) continue;
            out.byKind[kind].emplace(record["name"].get<std::string>(), relative);
        }
    }
}

}  // namespace

std::string RecordFiles::Of(std::string_view kind, const std::string& name) const {
    auto records = byKind.find(kind);
    if (records == byKind.end()) return "";
    auto file = records->second.find(name);
    return file == records->second.end() ? "" : file->second;
}

RecordFiles IndexRecordFiles(const std::string& dir) {
    RecordFiles out;
    std::vector<ContentProblem> ignored;
    content::ProblemSink problems(ignored);
    std::vector<std::string> paths;
    if (!content::ListContentFiles(dir, paths, problems)) return out;
    for (const std::string& path : paths) {
        std::string text;
        if (!content::ReadContentFile(dir, path, text, problems)) continue;
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_discarded() && doc.is_object()) IndexFile(doc, path, out);
    }
    return out;
}

}  // namespace bench::chem
