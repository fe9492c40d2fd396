// Preference stores: memory, and one file in the user's configuration folder written
// atomically (temporary file, flush, rename) so that a crash or a full disk never leaves a
// half-written file behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "common/prefs.h"

namespace bench {

PrefsStore::ReadResult MemoryPrefsStore::Read(std::string& out) {
    if (!exists) return ReadResult::Missing;
    out = text;
    return ReadResult::Ok;
}

bool MemoryPrefsStore::Write(std::string_view in) {
    if (failWrites) return false;
    text.assign(in.data(), in.size());
    exists = true;
    ++writes;
    return true;
}

namespace {

constexpr long kMaxFileBytes = 1L << 20;  // preferences are a few lines; more is not ours

std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : ".") : path.substr(0, slash);
}

// mkdir -p, private to the user, as configuration folders are.
bool MakeFolders(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    std::string parent = ParentOf(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

class FilePrefsStore : public PrefsStore {
public:
    explicit FilePrefsStore(std::string path) : path_(std::move(path)) {}

    ReadResult Read(std::string& text) override {
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
        text.clear();
        char buffer[4096];
        bool ok = true;
        for (;;) {
            size_t n = std::fread(buffer, 1, sizeof buffer, f);
            text.append(buffer, n);
            if (static_cast<long>(text.size()) > kMaxFileBytes) ok = false;
            if (n < sizeof buffer || !ok) break;
        }
        if (std::ferror(f)) ok = false;
        std::fclose(f);
        return ok ? ReadResult::Ok : ReadResult::Failed;
    }

    bool Write(std::string_view text) override {
        std::string folder = ParentOf(path_);
        if (!MakeFolders(folder)) return false;
        std::string temp = path_ + ".XXXXXX";
        int fd = mkstemp(temp.data());
        if (fd < 0) return false;
        bool ok = WriteAll(fd, text) && fsync(fd) == 0;
        ok = (close(fd) == 0) && ok;
        if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
        if (!ok) unlink(temp.c_str());
        return ok;
    }

    void SetAsideUnreadable() override {
        std::string aside = path_ + ".unreadable";
        if (std::rename(path_.c_str(), aside.c_str()) == 0)
            Log::Tagged("prefs", "kept the unreadable preferences as " + aside);
    }

    std::string where() const override { return path_; }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<PrefsStore> MakeFilePrefsStore(std::string path) {
    return std::make_unique<FilePrefsStore>(std::move(path));
}

std::string DefaultPrefsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (xdg && xdg[0] == '/')  // a relative value is to be ignored
        base = xdg;
    else if (home && home[0] != '\0')
        base = std::string(home) + "/.config";
    else
        return {};
    return base + "/chemistry-bench/preferences.txt";
}

std::unique_ptr<PrefsStore> MakeDesktopPrefsStore() {
    std::string path = DefaultPrefsPath();
    if (path.empty()) {
        Log::Tagged("prefs", "neither XDG_CONFIG_HOME nor HOME is set; preferences last for this run only");
        return std::make_unique<MemoryPrefsStore>();
    }
    return MakeFilePrefsStore(std::move(path));
}

}  // namespace bench
