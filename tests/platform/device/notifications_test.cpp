/*
 * Sends notifications through the notification service and checks their identifiers, their status
 * over time and the errors it throws. SetUp fixes the clock and registers one channel, so a test
 * can send at once. The clock then moves with the runtime's frames, which is how a notification
 * becomes delivered without real waiting. The service holds the channels, the sent notifications
 * and any failure set for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlatformFixture.h"
#include "platform/core/LocalClock.h"
#include "platform/device/Notifications.h"

using platform::DateTime;
using platform::LocalClock;
using platform::Notification;
using platform::NotificationChannel;
using platform::Notifications;
using platform::NotificationServiceError;
using platform::NotificationStatus;

namespace {

class NotificationsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    // Fire times below are given relative to kStart, so the clock must be fixed before anything is
    // sent.
    LocalClock::FixNowForTests(kStart);
    NotificationChannel channel;
    channel.id = channel.name = "daily_channel";
    Service().RegisterChannel(channel);
  }
  static Notifications& Service() { return Notifications::Current(); }
  static Notification FiringAt(DateTime fireTime) {
    Notification n;
    n.title = "title";
    n.fireTime = fireTime;
    return n;
  }
  const DateTime kStart = DateTime::FromCivil(2027, 3, 10, 20, 59);
};

TEST_F(NotificationsTest, ChannelsAreUnknownUntilRegisteredAndKeepTheirSettings) {
  EXPECT_EQ(Service().GetChannel("channel_day_1").id, "") << "unregistered: an empty identifier";
  NotificationChannel channel;
  channel.id = channel.name = "channel_day_1";
  channel.description = "Generic notifications";
  channel.importance = platform::NotificationImportance::High;
  channel.canBypassDnd = channel.canShowBadge = channel.enableLights = channel.enableVibration = true;
  channel.lockScreenVisibility = platform::LockScreenVisibility::Public;
  Service().RegisterChannel(channel);
  const auto got = Service().GetChannel("channel_day_1");
  EXPECT_EQ(got.id, "channel_day_1");
  EXPECT_EQ(got.description, "Generic notifications");
  EXPECT_EQ(got.importance, platform::NotificationImportance::High);
  EXPECT_EQ(got.lockScreenVisibility, platform::LockScreenVisibility::Public);
  EXPECT_TRUE(got.canBypassDnd && got.canShowBadge && got.enableLights && got.enableVibration);

  channel.description = "changed";
  Service().RegisterChannel(channel);
  EXPECT_EQ(Service().GetChannel("channel_day_1").description, "changed");
  // The two are daily_channel from SetUp and channel_day_1.
  EXPECT_EQ(Service().Channels().size(), 2u) << "registering again replaces, it does not add";
  EXPECT_THROW(Service().RegisterChannel(NotificationChannel{}), NotificationServiceError);
}

TEST_F(NotificationsTest, ASentNotificationIsScheduledUntilTheClockReachesItsFireTime) {
  // Identifiers count up from 1 in sending order.
  const int first = Service().Send(FiringAt(kStart.AddSeconds(1)), "daily_channel");
  const int second = Service().Send(FiringAt(kStart.AddDays(1)), "daily_channel");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // Frame 29 is 29/30 of a second after kStart, just short of the first fire time; the next frame
  // reaches it.
  Frames(29);
  EXPECT_EQ(Service().StatusOf(first), NotificationStatus::Scheduled);
  Frames(1);  // one second at 30 frames per second
  EXPECT_EQ(Service().StatusOf(first), NotificationStatus::Delivered);
  EXPECT_EQ(Service().StatusOf(second), NotificationStatus::Scheduled);

  Service().Cancel(second);
  // Cancelling an identifier that was not handed out does not throw, and it is still recorded in
  // CancelledIds.
  Service().Cancel(99);
  EXPECT_EQ(Service().StatusOf(second), NotificationStatus::Unknown) << "cancelled";
  EXPECT_EQ(Service().StatusOf(99), NotificationStatus::Unknown) << "never handed out";
  EXPECT_EQ(Service().CancelledIds(), (std::vector<int>{2, 99}));
  // Cancelling marks the entry and keeps it in the list, so positions still match the order of
  // sending.
  ASSERT_EQ(Service().SentNotifications().size(), 2u);
  EXPECT_TRUE(Service().SentNotifications()[1].cancelled);
  EXPECT_EQ(Service().SentNotifications()[0].channelId, "daily_channel");

  // This overrides the real state: the first notification was Delivered a moment ago and now reads
  // as Unavailable.
  Service().SetStatusUnavailable(true);
  EXPECT_EQ(Service().StatusOf(first), NotificationStatus::Unavailable);
}

TEST_F(NotificationsTest, RefusedRequestsAndASetFailureThrow) {
  // This test registers no channel of its own, so daily_channel is the one known channel. The
  // refused send leaves no entry.
  EXPECT_THROW(Service().Send(FiringAt(kStart), "channel_day_1"), NotificationServiceError)
      << "no such channel";
  EXPECT_TRUE(Service().SentNotifications().empty());

  Service().SetFailure("service down");
  // EXPECT_THROW checks the type alone; the try block is needed to compare the text as well.
  try {
    Service().GetChannel("daily_channel");
    FAIL() << "no error";
  } catch (const NotificationServiceError& e) {
    EXPECT_STREQ(e.what(), "service down");
  }
  EXPECT_THROW(Service().RegisterChannel(Service().Channels().front()), NotificationServiceError);
  EXPECT_THROW(Service().Send(FiringAt(kStart), "daily_channel"), NotificationServiceError);
  EXPECT_THROW(Service().StatusOf(1), NotificationServiceError);
  EXPECT_THROW(Service().Cancel(1), NotificationServiceError);
  Service().SetFailure(std::nullopt);
  // With the failure gone, sending works again. The identifier is 1 because the refused sends used
  // up none. A fire time equal to the present is accepted.
  EXPECT_EQ(Service().Send(FiringAt(kStart), "daily_channel"), 1);
}

// Pins the numeric values, including the negative one, so that reordering the enumerators is
// noticed.
TEST(NotificationStatusTest, NamesAndNumbers) {
  struct Case {
    NotificationStatus status;
    int number;
    const char* name;
  };
  for (const auto& c : std::vector<Case>{{NotificationStatus::Unavailable, -1, "Unavailable"},
                                         {NotificationStatus::Unknown, 0, "Unknown"},
                                         {NotificationStatus::Scheduled, 1, "Scheduled"},
                                         {NotificationStatus::Delivered, 2, "Delivered"}}) {
    EXPECT_EQ(static_cast<int>(c.status), c.number);
    EXPECT_EQ(platform::StatusName(c.status), c.name);
  }
}

}  // namespace
