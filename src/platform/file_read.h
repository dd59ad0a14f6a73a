// Reading a whole open file in as few read calls as its file system allows.
// On a network share each call is a round trip to the server: the bytes the
// file holds when it is opened are asked for in one call, and the reading
// goes on, in large pieces, until the file system says the file ends, since
// a file written meanwhile can grow or shrink under its size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The least asked for by a call past the size the file had when opened: the
// FUSE layer's own unit, so that a file that grew is read on in whole units.
inline constexpr std::size_t read_piece = 128 * 1024;

// Every byte of the open file `fd` from its current position to its end;
// nullopt when a read fails, even after others gave part of the file. `fd`
// is left open; `path` is what it was opened as, for the tests' fault hook.
std::optional<std::string> read_to_end(int fd, const std::filesystem::path& path);
// The same, for a caller that has the file's size already (0 for a file that
// tells none: a pipe, a device, a file of /proc).
std::optional<std::string> read_to_end(int fd, std::size_t size, const std::filesystem::path& path);

// Whether the file holds exactly `bytes` (false when it cannot be read),
// read piece by piece beside them rather than copied whole.
bool file_holds(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
