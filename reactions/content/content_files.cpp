// Directory walking with dirent and stat, and file reading with stdio: both work natively
// and under Emscripten's file systems.
#include "reactions/content/content_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "reactions/content/content_limits.h"

namespace bench::content {

namespace {

bool EndsWith(const std::string& text, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

void AddTooLarge(const std::string& relativePath, ProblemSink& problems) {
    problems.Add(relativePath, "", "", "file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

struct Walk {
    const std::string& root;
    std::vector<std::string>& found;
    ProblemSink& problems;
    bool tooMany = false;
};

// Collects the entries of one folder first so it can be closed before descending.
bool ListFolder(Walk& walk, const std::string& relative, int depth) {
    std::string path = relative.empty() ? walk.root : Join(walk.root, relative);
    if (depth > kMaxFolderDepth) {
        walk.problems.Add(relative, "", "", "folders nested deeper than " + std::to_string(kMaxFolderDepth));
        return false;
    }
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
        walk.problems.Add(relative, "", "",
                          "cannot open folder " + Quoted(path) + ": " + std::strerror(errno));
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
    bool ok = true;
    for (const std::string& name : names) {
        std::string child = relative.empty() ? name : relative + "/" + name;
        struct stat info {};
        if (stat(Join(walk.root, child).c_str(), &info) != 0) continue;  // vanished or a broken link
        if (S_ISDIR(info.st_mode)) {
            ok = ListFolder(walk, child, depth + 1) && ok;
        } else if (S_ISREG(info.st_mode) && EndsWith(name, ".json")) {
            walk.found.push_back(child);
        }
        if (walk.found.size() > kMaxFiles) {
            walk.tooMany = true;
            return false;
        }
    }
    return ok;
}

}  // namespace

bool ListContentFiles(const std::string& folder, std::vector<std::string>& relativePaths,
                      ProblemSink& problems) {
    relativePaths.clear();
    Walk walk{folder, relativePaths, problems};
    bool ok = ListFolder(walk, "", 0);
    if (walk.tooMany) {
        problems.Add("", "", "",
                     "more than " + std::to_string(kMaxFiles) + " .json files in " + Quoted(folder));
        relativePaths.clear();
        return false;
    }
    std::sort(relativePaths.begin(), relativePaths.end());
    return ok;
}

bool ReadContentFile(const std::string& folder, const std::string& relativePath, std::string& text,
                     ProblemSink& problems) {
    std::string path = Join(folder, relativePath);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        problems.Add(relativePath, "", "", std::string("cannot open file: ") + std::strerror(errno));
        return false;
    }
    text.clear();
    char buffer[65536];
    bool tooLarge = false;
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + got > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        text.append(buffer, got);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        AddTooLarge(relativePath, problems);
        return false;
    }
    if (failed) {
        problems.Add(relativePath, "", "", "cannot read file");
        return false;
    }
    return true;
}

bool ReadMemoryFile(const ContentFile& file, std::string& text, ProblemSink& problems) {
    if (file.text.size() > kMaxFileBytes) {
        AddTooLarge(file.path, problems);
        return false;
    }
    text = file.text;
    return true;
}

bool ListMemoryFiles(const std::vector<ContentFile>& files, std::vector<std::string>& relativePaths,
                     std::vector<std::string>& assets, ProblemSink& problems) {
    relativePaths.clear();
    assets.clear();
    bool ok = true;
    std::set<std::string> seen;
    for (const ContentFile& file : files) {
        const std::string& path = file.path;
        bool hidden = false, malformed = path.empty() || path.front() == '/' || path.back() == '/' ||
                                         path.find('\\') != std::string::npos;
        int depth = 0;
        for (std::size_t start = 0; !malformed && start <= path.size();) {
            std::size_t end = std::min(path.find('/', start), path.size());
            std::string part = path.substr(start, end - start);
            malformed = part.empty() || part == "..";
            hidden = hidden || part.front() == '.';
            if (end < path.size()) ++depth;
            start = end + 1;
        }
        if (malformed) {
            problems.Add(path, "", "", "must be a path inside the content folder, with '/' and no '..'");
            ok = false;
            continue;
        }
        if (hidden) continue;
        if (depth > kMaxFolderDepth) {
            problems.Add(path, "", "", "folders nested deeper than " + std::to_string(kMaxFolderDepth));
            ok = false;
            continue;
        }
        if (!seen.insert(path).second) {
            problems.Add(path, "", "", "the same file is given twice");
            ok = false;
            continue;
        }
        assets.push_back(path);
        if (EndsWith(path, ".json")) relativePaths.push_back(path);
    }
    if (relativePaths.size() > kMaxFiles) {
        problems.Add("", "", "", "more than " + std::to_string(kMaxFiles) + " .json files in the content given");
        relativePaths.clear();
        return false;
    }
    std::sort(relativePaths.begin(), relativePaths.end());
    std::sort(assets.begin(), assets.end());
    return ok;
}

}  // namespace bench::content
