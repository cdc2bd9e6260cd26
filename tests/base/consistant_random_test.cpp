/*
 * Checks the generator against fixed expected numbers and at the limits of int.
 */
#include "base/consistant_random.h"

#include <climits>

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

TEST(ConsistantRandom, GivesThePublishedSequences) {
  ConsistantRandom random(42);
  for (const int value : {1434747710, 302596119, 269548474}) EXPECT_EQ(random.Next(), value);
  EXPECT_EQ(ConsistantRandom(0).Next(), 1559595546);
  EXPECT_EQ(ConsistantRandom(42).Next(10, 110), 76);
}

TEST(ConsistantRandom, ExtremeSeedsAndRangesDoNotOverflow) {
  ConsistantRandom lowest(INT_MIN);
  ConsistantRandom highest(INT_MAX);
  int negative = 0;
  for (int i = 0; i < 200; ++i) {
    const int value = lowest.Next(INT_MIN, INT_MAX);
    // INT_MIN and INT_MAX as seeds must give the same sequence. The range between them is wider
    // than an int can hold.
    EXPECT_EQ(value, highest.Next(INT_MIN, INT_MAX));
    negative += value < 0;
  }
  // About half the draws should be negative; 70 to 130 of the 200 are accepted.
  EXPECT_NEAR(negative, 100, 30);
  EXPECT_THROW(lowest.Next(-1), std::invalid_argument);
  EXPECT_THROW(lowest.Next(2, 1), std::invalid_argument);
}

}  // namespace
}  // namespace piecemeal
