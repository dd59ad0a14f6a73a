// A plain read of a file, the yardstick of the catalogue's load: the whole
// file through a standard stream, as a program that makes nothing of the
// bytes reads it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
inline std::string plain_read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace bench
