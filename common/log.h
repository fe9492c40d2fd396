// The diagnostic log: plain lines with no levels. Backends choose where lines go (stderr,
// the browser console); tests install a sink and read them back.
#pragma once

#include <string_view>

namespace bench {

using LogSink = void (*)(std::string_view line, void* user);

namespace Log {
void Write(std::string_view line);
// Lines with a subsystem tag, e.g. Log::Tagged("content", "missing file").
void Tagged(std::string_view tag, std::string_view message);
// Replaces the sink; nullptr restores the default (stderr).
void SetSink(LogSink sink, void* user);
}  // namespace Log

}  // namespace bench
