// A component list with more components than the room the host's tables give each list: the
// words that refuse it, alike whether the list comes as a model's option word or as a statement of
// its configuration file.
#pragma once

#include <string>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::streams {

// The two halves of the refusal: "<components> components, and" and "<room word> gives the lists
// room for <room>". `components` is the list's count, or "more than <room>" where the list reader
// keeps no more names than the room; `room_word` names the room (LDC, NCMAX).
struct ListRoomText {
  std::string components;
  std::string room;
};

inline ListRoomText list_room_text(std::string_view components, std::string_view room_word, qr_int room) {
  return {std::string(components) + " components, and",
          std::string(room_word) + " gives the lists room for " + std::to_string(room)};
}

}  // namespace qrorb::streams
