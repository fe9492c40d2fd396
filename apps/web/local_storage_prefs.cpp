// localStorage through a few lines of JavaScript; every access is guarded, because a
// browser may throw on it.
#include "apps/web/local_storage_prefs.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace bench {

namespace {

constexpr const char* kKey = "chemistry-bench.preferences";

// Returns a malloc'd copy of the stored text, or null when there is none or no storage.
EM_JS(char*, StorageRead, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, StorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

class LocalStoragePrefsStore : public PrefsStore {
public:
    ReadResult Read(std::string& text) override {
        char* stored = StorageRead(kKey);
        if (!stored) return ReadResult::Missing;
        text = stored;
        std::free(stored);
        return ReadResult::Ok;
    }
    bool Write(std::string_view text) override { return StorageWrite(kKey, std::string(text).c_str()) != 0; }
    void SetAsideUnreadable() override {
        std::string text;
        if (Read(text) == ReadResult::Ok) StorageWrite("chemistry-bench.preferences.unreadable", text.c_str());
    }
    std::string where() const override { return std::string("browser storage '") + kKey + "'"; }
};

}  // namespace

std::unique_ptr<PrefsStore> MakeLocalStoragePrefsStore() { return std::make_unique<LocalStoragePrefsStore>(); }

}  // namespace bench
