/*
 * Runs the tests under GoogleMock with the log watch on.
 */
#include <gmock/gmock.h>

#include "support/log_watch.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  tilehaven::test::WatchLog();
  return RUN_ALL_TESTS();
}
