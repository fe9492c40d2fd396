// A content folder written by a test into a fresh temporary directory and removed after,
// with a small valid catalogue to start from: two chemicals, a look, one acid-base
// reaction, a sub-reaction nothing uses yet, the no-reaction record and the controller.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "reactions/records/catalogue.h"

namespace bench::content_test {

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes `text` to the relative path, creating folders on the way.
    void Write(const std::string& relativePath, const std::string& text);
    void Remove(const std::string& relativePath);

private:
    std::string path_;
};

// The valid starting catalogue, by relative path. Each record sits on a line of its own.
std::map<std::string, std::string> ValidCatalogueFiles();

void WriteAll(ContentFolder& folder, const std::map<std::string, std::string>& files);

// The problems one to a line, for failure messages and comparisons.
std::string Listing(const std::vector<ContentProblem>& problems);

}  // namespace bench::content_test
