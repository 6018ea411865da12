#include "lists/TPresetDates.h"

#include <gtest/gtest.h>

// The server is asked once per client day; its day, not the client's, decides the presets,
// and after midnight "今天" is the new day.
TEST(PresetDates, follow_the_server_day_across_midnight_with_one_query_per_day)
{
    int asked = 0;
    // The server runs 90 minutes ahead of the client.
    QDateTime client(QDate(2031, 3, 9), QTime(21, 0), Qt::UTC);
    TPresetDates dates(
        [&] {
            ++asked;
            return Result<QDateTime>(client.addSecs(90 * 60));
        },
        [&] { return client; });

    EXPECT_EQ(dates.Today().value(), QDate(2031, 3, 9));
    client = client.addSecs(3 * 3600); // 00:00 on the client, 01:30 on the server
    const Result<QPair<QDate, QDate>> three = dates.Range(TDatePreset::ThreeDays);
    ASSERT_TRUE(three.ok());
    EXPECT_EQ(three.value(), qMakePair(QDate(2031, 3, 8), QDate(2031, 3, 10)));
    EXPECT_EQ(asked, 2) << "a new client day asks again";
    client = client.addSecs(22 * 3600 + 10 * 60); // 22:10 client, 23:40 server: same day, no query
    EXPECT_EQ(dates.Range(TDatePreset::Week).value(), qMakePair(QDate(2031, 3, 4), QDate(2031, 3, 10)));
    client = client.addSecs(30 * 60); // 22:40 client, 00:10 server
    EXPECT_EQ(dates.Today().value(), QDate(2031, 3, 11)) << "the kept difference follows the server past midnight";
    EXPECT_EQ(asked, 2);
}

TEST(PresetDates, a_failing_server_fails_the_preset_and_is_asked_again)
{
    bool up = false;
    TPresetDates dates([&] {
        return up ? Result<QDateTime>(QDateTime(QDate(2031, 1, 1), QTime(8, 0), Qt::UTC))
                  : Result<QDateTime>::failure(1, QStringLiteral("server gone"));
    });
    EXPECT_FALSE(dates.Today().ok());
    up = true;
    EXPECT_EQ(dates.Today().value(), QDate(2031, 1, 1));
}
