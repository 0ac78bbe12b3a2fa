#include "framework/saved_state.h"

#include <vector>

namespace qrorb::saved {
namespace {

struct Entry {
  void* state;
  void (*reset)(void*);
  void (*plain)();
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void enrol(void* state, void (*reset)(void*)) { registry().push_back({state, reset, nullptr}); }
void enrol(void (*reset)()) { registry().push_back({nullptr, nullptr, reset}); }

}  // namespace qrorb::saved

namespace qrorb {

void reset_saved_state() {
  for (const auto& e : saved::registry()) {
    if (e.plain != nullptr)
      e.plain();
    else
      e.reset(e.state);
  }
}

}  // namespace qrorb
