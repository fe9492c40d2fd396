// Preferences in the browser's local storage: the whole preference text under one key, so
// settings survive reloads of the page. Falls back to nothing stored when the browser
// refuses storage (private windows, full quota), which the preferences treat as missing.
#pragma once

#include <memory>

#include "common/prefs.h"

namespace bench {

std::unique_ptr<PrefsStore> MakeLocalStoragePrefsStore();

}  // namespace bench
