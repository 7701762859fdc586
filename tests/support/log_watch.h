#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"

/// Every test fails on an error line that it did not announce with one of these.

/// Starts watching: the test program's main calls it once, after setting up the test framework.
void WatchTheLog();

/// From now to the end of the test, error lines that contain the text are allowed, and at least one must come.
void ExpectErrorLine(std::string text);
/// Fails the test for each announced error line that has not come yet. The end of a test does this by itself; a
/// process that ends inside a test calls it first.
void CheckAnnouncedErrorLines();
/// How many lines of any level have contained the text during this test.
int CountLogLines(std::string_view text);
/// How many lines of that level have contained the text during this test.
int CountLogLines(std::string_view text, engine::LogLevel level);
