// Quit requests and external links, recorded for the front end. Links are checked here so
// that no front end ever hands the system something that is not a plain web address.
#include "common/application.h"

#include <cstring>

#include "common/log.h"

namespace bench::Application {

namespace {

struct State {
    bool quit = false;
    std::vector<std::string> urls;
};

State& S() {
    static State state;
    return state;
}

constexpr size_t kMaxUrl = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Printable ASCII that may stand in a URL as it is.
bool UrlChar(char c) { return c > ' ' && c < 0x7f && !std::strchr("\"<>\\^`{|}", c); }

bool HostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// host[:port] with a plain name or address; no user name, which could disguise the host.
bool ValidAuthority(std::string_view authority) {
    size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!HostChar(c)) return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return true;
}

const char* Problem(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxUrl) return "the link is longer than 2048 characters";
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return "only http and https links are opened";
    for (char c : url)
        if (!UrlChar(c)) return "the link has a space, quote or control character";
    std::string_view rest = url.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (!ValidAuthority(authority)) return "the link has no valid host";
    return nullptr;
}

}  // namespace

void Quit() { S().quit = true; }

bool quitRequested() { return S().quit; }

bool IsOpenableUrl(std::string_view url) { return Problem(url) == nullptr; }

bool OpenURL(std::string_view url) {
    if (const char* problem = Problem(url)) {
        Log::Tagged("application", problem);
        return false;
    }
    S().urls.emplace_back(url);
    return true;
}

std::vector<std::string> TakeOpenedUrls() {
    std::vector<std::string> taken;
    taken.swap(S().urls);
    return taken;
}

void Reset() {
    S().quit = false;
    S().urls.clear();
}

}  // namespace bench::Application
