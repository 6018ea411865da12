#include "TLoginThrottle.h"

#include <gtest/gtest.h>

TEST(LoginThrottle, slows_repeated_failures_of_one_account_only)
{
    TLoginThrottle::Policy policy;
    policy.freeFailures = 3;
    policy.baseDelayMs = 500;
    policy.maxDelayMs = 2000;
    policy.maxWaitMs = 4500;
    policy.forgetAfterMs = 60000;
    TLoginThrottle throttle(policy);
    qint64 now = 1000;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.admit("eve", now), 0);
        throttle.recordFailure("eve", now);
    }
    EXPECT_EQ(throttle.admit("eve", now), 500);  // third failure reached
    EXPECT_EQ(throttle.admit("eve", now), 1000); // a parallel attempt queues behind it
    EXPECT_EQ(throttle.admit("frank", now), 0);  // other accounts are not affected
    now += 5000;
    throttle.recordFailure("eve", now);
    EXPECT_EQ(throttle.admit("eve", now), 1000); // doubles per failure
    throttle.recordFailure("eve", now);
    throttle.recordFailure("eve", now);
    EXPECT_EQ(throttle.admit("eve", now), 2000 + 1000); // capped, behind the pending one
    EXPECT_EQ(throttle.admit("eve", now), -1);          // would wait too long: refused
    throttle.recordSuccess("eve");
    EXPECT_EQ(throttle.admit("eve", now), 0);
    throttle.recordFailure("eve", now);
    throttle.recordFailure("eve", now);
    throttle.recordFailure("eve", now);
    EXPECT_EQ(throttle.admit("eve", now + 60001), 0); // forgotten after a quiet while
}
