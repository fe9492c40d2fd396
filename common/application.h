// The application as a whole: quitting and opening external links. The engine only records
// these; the front end acts on them (closes its window, hands the link to the system's
// browser without a shell).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace Application {
void Quit();
bool quitRequested();

// Records an http or https link for the front end to open; anything else (other schemes,
// spaces, control characters, quotes, a missing host, over 2,048 characters) is refused
// with a log line. True when recorded.
bool OpenURL(std::string_view url);
bool IsOpenableUrl(std::string_view url);
// The links recorded since the last call, oldest first.
std::vector<std::string> TakeOpenedUrls();

// Clears the quit request and the recorded links, as at start-up.
void Reset();
}  // namespace Application

}  // namespace bench
