// The lines of a text already read, one view at a time: the lines that
// split_lines gives (platform/text_file.h), for a reader that keeps only a
// part of each, without a copy of every line nor a list of them.
#pragma once

#include <cstring>
#include <string_view>

namespace platform {

// Calls f(line) for each line, ended by LF or CR LF, without its end; a last
// line without its end counts, an empty text has none.
template <class F>
void each_line(std::string_view bytes, F&& f) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const next = lf ? lf + 1 : end;
        if (!lf) lf = end;
        if (lf > p && lf[-1] == '\r') --lf;
        f(std::string_view(p, static_cast<std::size_t>(lf - p)));
        p = next;
    }
}

}  // namespace platform
