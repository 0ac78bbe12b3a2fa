// Where start-up looks for the initialisation file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qrorb::startup {

struct InitPath {
  std::string directory;  // 64 characters
  std::string path;       // 64 characters; its first name_length characters are the file name
  std::int64_t name_length = 0;
  std::string extension;  // 3 characters
};

// From the text settings "ORB" and "KAVD": with "ORB" blank, ORB.INI in the directory "KAVD";
// otherwise "ORB" split at its last "." into name and extension (cut or padded to three).
InitPath locate_init_file(std::string_view orb, std::string_view kavd);

}  // namespace qrorb::startup
