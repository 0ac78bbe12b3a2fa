// Golden-text comparison for boxes and reports: exact text, with a readable line-by-line diff.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace qrorb::test {

// Joins lines with newlines (and a final newline), as a unit receives them.
std::string lines(const std::vector<std::string>& ls);

// Compares actual text with the expected text exactly; on a difference names the first line that differs.
::testing::AssertionResult same_text(std::string_view expected, std::string_view actual);

// The text of a file ("" when it cannot be read).
std::string file_text(const std::string& path);

// Compares text with a golden file (a path below tests/); with QRORB_WRITE_GOLDEN=1 in the
// environment the file is rewritten instead.
void expect_golden_file(const std::string& path, const std::string& actual);

}  // namespace qrorb::test

#define EXPECT_TEXT(expected, actual) EXPECT_TRUE(::qrorb::test::same_text((expected), (actual)))
