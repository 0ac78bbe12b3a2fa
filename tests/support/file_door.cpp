#include "support/file_door.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "qrorb/components.h"

namespace qrorb::test {

std::string list_statement(const std::string& keyword, const std::vector<std::string>& items) {
  std::string out = keyword + " =", line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = " " + items[i] + (i + 1 < items.size() ? "," : "");
    if (!line.empty() && out.size() + line.size() + item.size() > 78) {
      out += line + "\n";
      line.clear();
    }
    line += item;
  }
  return out + line + "\n";
}

std::string component_name(kit::Int id) {
  char name[32];
  kit::Int err = 0;
  const kit::Int one = 1;
  KAV_COMPNAME(&one, &id, name, &err, sizeof name);
  if (err != 0 || id < 1) return "";
  std::string s(name, sizeof name);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::optional<std::vector<std::string>> component_names(const std::vector<std::string>& items) {
  std::vector<std::string> out;
  for (const std::string& item : items) {
    if (item.empty()) continue;
    const bool number = std::all_of(item.begin(), item.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!number) {
      out.push_back(item);
      continue;
    }
    const std::string name = item.size() < 10 ? component_name(std::stoll(item)) : "";
    if (name.empty()) return std::nullopt;
    out.push_back(name);
  }
  return out;
}

std::optional<std::string> distributing_range_statements(const std::vector<std::string>& dist,
                                                         const std::vector<std::string>& names) {
  auto at = [&](const std::string& position) -> std::optional<std::string> {
    const int i = std::atoi(position.c_str());
    if (i < 1 || i > static_cast<int>(names.size())) return std::nullopt;
    return names[static_cast<std::size_t>(i - 1)];
  };
  if (dist.empty()) return std::nullopt;
  const auto first = at(dist.front());
  const auto last = dist.size() > 1 ? at(dist[1]) : at(std::to_string(names.size()));
  if (!first || !last) return std::nullopt;
  return "FIRST DISTRIBUTING COMPONENT = " + *first + "\nLAST DISTRIBUTING COMPONENT = " + *last + "\n";
}

std::string without_statement_lines(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    const std::size_t lead = line.find_first_not_of(' ');
    const bool statement = lead != std::string::npos &&
                           (line.compare(lead, 8, "on line ") == 0 || line.compare(lead, 9, "in field ") == 0);
    // A message line that ends in the statement's line number keeps its words, not the number.
    const std::size_t number = line.find_last_not_of("0123456789");
    if (number != std::string::npos && number + 1 < line.size()) {
      const std::size_t words = line.find_last_not_of(' ', number);
      if (words != std::string::npos && words >= 6 && line.compare(words - 6, 7, "on line") == 0)
        line.erase(words + 1);
    }
    if (!statement) out += line + (end < text.size() ? "\n" : "");
    at = end + 1;
  }
  return out;
}

namespace {

// This process's folder of written files, removed when the program ends.
struct DoorFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qrorb-doors-" + std::to_string(::getpid()));
  ~DoorFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string write_configuration(const std::string& name, const std::string& text) {
  static DoorFolder root;
  static std::atomic<int> serial{0};
  const std::filesystem::path folder = root.path / std::to_string(++serial);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (name + ".CFG")) << text;
  return folder.string();
}

}  // namespace qrorb::test
