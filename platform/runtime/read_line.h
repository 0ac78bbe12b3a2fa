// Record input shared inside the host stand-in: the statement and name-list readers need a
// record's full length (to tell an over-long line) while sharing the unit's read position
// with the fixed-width record reads of the run time.
#pragma once

#include <cstdint>
#include <string>

namespace qrorb::rt {

// Reads the next record of a unit open for reading: tabs become blanks, a final carriage
// return is dropped. Returns 0 on success, -1 at end of file, 1 when the unit is not open for reading.
int read_line(std::int64_t unit, std::string& line);

}  // namespace qrorb::rt
