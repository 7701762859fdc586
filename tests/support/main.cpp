/*
 * Runs all tests with the log watched, then removes the redirection before returning.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/log_watch.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    WatchTheLog();
    const int result = RUN_ALL_TESTS();
    engine::RedirectLog(nullptr);
    return result;
}
