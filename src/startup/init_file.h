// The initialisation file: library-wide defaults read before the components are loaded.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::startup {

// Reads the whole file open on `unit`. `path` is the file's name as messages show it. Boxes go
// to the message unit; every error is counted in ierr. The file stays open.
void read_init_file(std::int64_t unit, std::string_view path, std::int64_t message_unit, std::int64_t& ierr);

}  // namespace qrorb::startup
