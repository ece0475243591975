/*
 * Turns the saved records into JSON text and back through WriteRecord and ReadRecord, without a
 * save store. Small builders supply records with telling values, Written gives their text, and
 * ReadInto lays a text over a record that already has values. Comparing texts checks field order
 * along with content, and ReadError covers the texts that must be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/NotificationLocalData.h"
#include "catalogue/BgLocalData.h"
#include "catalogue/SaveGameData.h"
#include "foundation/SettingData.h"
#include "platform/data/JsonFields.h"

// The four saved records as their files hold them: the field order of a file is part of its form,
// and reading keeps each record's own value for a field that is absent.
namespace {

// Gives the record's exact text, so two records can be compared in full without an equality
// operator of their own.
template <class R>
std::string Written(const R& record) {
  platform::JsonFieldWriter out;
  WriteRecord(out, record);
  return out.ToJson();
}

// The record comes in by value and serves as the base: what the text does not set stays as passed.
// A default record shows what the text alone yields, a filled one shows what survives.
template <class R>
R ReadInto(R record, const std::string& text) {
  ReadRecord(platform::JsonFieldReader::Parse(text), record);
  return record;
}

// The error a text gives when read into a default record; empty when it reads.
template <class R>
std::string ReadError(const std::string& text) {
  try {
    ReadInto(R{}, text);
  } catch (const platform::JsonFieldError& e) {
    // Only JsonFieldError becomes text. Another exception type escapes and fails the calling test.
    return e.what();
  }
  return "";
}

// Each field differs from its default, so a field lost in writing or reading changes the compared
// text. Keep that true when adding a field.
SettingData Settings() {
  SettingData s;
  s.isShowRatePopup = true;
  s.isSoundOn = false;
  s.isFlashOn = false;
  s.isVibrateOn = false;
  s.openCount = 7;
  s.isPlayTut = true;
  s.isShowShakeTut = true;
  s.isFirstIntoGamePlay = true;
  return s;
}

// The ids are out of order on purpose: the list must keep 43 before 3, while the map of used ids
// is written by numeric key, 3 before 20. Sorted as strings, "20" would come first.
SaveGameData Progress() {
  SaveGameData s;
  s.gunIdUnlocked = {43, 3};
  *s.gunUsed = {{20, false}, {3, true}};
  return s;
}

BgLocalData Backgrounds() {
  BgLocalData b;
  b.backgroundIdUnlocked = {4, 2};
  b.SelectedBackgroundId = 2;
  return b;
}

// The constructor argument is written as firstTimePlay. These 64-bit values lie above 2^53, where
// neighbouring doubles are 128 apart, so a path through double would lose the last digits that
// tell them apart. The map comes out sorted by key, 1 before 3, but the daily list keeps 21 before
// 20.
NotificationLocalData Schedule() {
  NotificationLocalData n(638000000000000000);
  n.notificationIds = {{3, {12, 638000000000000003}}, {1, {11, 638000000000000001}}};
  n.dailyNotifications = {{21, 638000000000000021}, {20, 638000000000000020}};
  n.lastTimePlay = 638000000000000099;
  n.notificationIndex = 2;
  return n;
}

TEST(SavedRecordsTest, EachRecordWritesItsFieldsInTheOrderOfItsFileAndReadsItsOwnText) {
  const std::string settings =
      R"({"isShowRatePopup":true,"isSoundOn":false,"isFlashOn":false,"isVibrateOn":false,"openCount":7,)"
      R"("isPlayTut":true,"isShowShakeTut":true,"isFirstIntoGamePlay":true})";
  const std::string progress = R"({"gunIdUnlocked":[43,3],"gunUsed":{"3":true,"20":false}})";
  const std::string backgrounds = R"({"backgroundIdUnlocked":[4,2],"SelectedBackgroundId":2})";
  const std::string schedule =
      R"({"firstTimePlay":638000000000000000,"notificationIds":{"1":{"id":11,"fireTimeInTicks":638000000000000001},)"
      R"("3":{"id":12,"fireTimeInTicks":638000000000000003}},"dailyNotifications":[{"id":21,"fireTimeInTicks":)"
      R"(638000000000000021},{"id":20,"fireTimeInTicks":638000000000000020}],"lastTimePlay":638000000000000099,)"
      R"("notificationIndex":2})";
  EXPECT_EQ(Written(Settings()), settings);
  EXPECT_EQ(Written(Progress()), progress);
  EXPECT_EQ(Written(Backgrounds()), backgrounds);
  EXPECT_EQ(Written(Schedule()), schedule);
  // Reading into a default record and writing again must give the same text, so each field has to
  // be both read and written.
  EXPECT_EQ(Written(ReadInto(SettingData{}, settings)), settings);
  EXPECT_EQ(Written(ReadInto(SaveGameData{}, progress)), progress);
  EXPECT_EQ(Written(ReadInto(BgLocalData{}, backgrounds)), backgrounds);
  EXPECT_EQ(Written(ReadInto(NotificationLocalData{}, schedule)), schedule);

  EXPECT_EQ(Written(SettingData{}),
            R"({"isShowRatePopup":false,"isSoundOn":true,"isFlashOn":true,"isVibrateOn":true,"openCount":0,)"
            R"("isPlayTut":false,"isShowShakeTut":false,"isFirstIntoGamePlay":false})");
  EXPECT_EQ(Written(SaveGameData{}), R"({"gunIdUnlocked":[],"gunUsed":{}})");
  // gunUsed is a pointer and may be null. That state is written as null and stays distinct from
  // the empty map of a default record.
  SaveGameData noneUsed;
  noneUsed.gunUsed = nullptr;
  EXPECT_EQ(Written(noneUsed), R"({"gunIdUnlocked":[],"gunUsed":null})");
  EXPECT_EQ(Written(NotificationLocalData{}),
            R"({"firstTimePlay":0,"notificationIds":{},"dailyNotifications":[],"lastTimePlay":0,"notificationIndex":0})");
}

// Null has no single meaning for these records: it leaves both notification collections as they
// were, clears gunUsed, and is an error for gunIdUnlocked and for a boolean. A change to null
// handling must keep these cases apart.
TEST(SavedRecordsTest, AbsentFieldsAndNullListsOfRecordsKeepTheRecordsOwnValues) {
  EXPECT_EQ(Written(ReadInto(Settings(), "{}")), Written(Settings()));
  EXPECT_EQ(Written(ReadInto(Progress(), "{}")), Written(Progress()));
  EXPECT_EQ(Written(ReadInto(Backgrounds(), "{}")), Written(Backgrounds()));
  EXPECT_EQ(Written(ReadInto(Schedule(), "{}")), Written(Schedule()));
  EXPECT_EQ(Written(ReadInto(Schedule(), R"({"notificationIds":null,"dailyNotifications":null})")),
            Written(Schedule()));

  // A stored null map of used sounds reads as none; a present one replaces the record's own.
  EXPECT_EQ(ReadInto(Progress(), R"({"gunUsed":null})").gunUsed, nullptr);
  // Keys 3 and 20 of the base record are gone, so the maps are not merged; the absent id list is
  // kept.
  EXPECT_EQ(Written(ReadInto(Progress(), R"({"gunUsed":{"7":true}})")),
            R"({"gunIdUnlocked":[43,3],"gunUsed":{"7":true}})");
  // A present list of notifications replaces the record's own; each one starts from a new record.
  const auto read = ReadInto(Schedule(), R"({"notificationIds":{"5":{"id":9}},"dailyNotifications":[{}]})");
  // The entry gives only an id, so its time is 0 and nothing is borrowed from the base record's
  // entries. Likewise {} yields one element with both numbers 0, not an empty list.
  EXPECT_EQ(read.notificationIds, (std::map<int, NotificationData>{{5, {9, 0}}}));
  EXPECT_EQ(read.dailyNotifications, (std::vector<NotificationData>{{0, 0}}));
  EXPECT_EQ(read.lastTimePlay, 638000000000000099);
}

// Reading follows the record's field order, not the text's: with both isPlayTut and openCount
// wrong, the error names openCount, which comes earlier in the record although later in the text.
TEST(SavedRecordsTest, AFieldOfAnotherKindIsAnErrorNamingItsPath) {
  // Range counts as well as kind: 2147483648 is one above the largest 32-bit integer and is
  // refused like a string, as is the fraction 1.5.
  const struct {
    std::string error;
    // The path joins map keys with dots and puts zero-based list positions in brackets, so a bad
    // id in the second daily entry is "dailyNotifications[1].id".
    std::string expected;
  } cases[] = {
      {ReadError<SettingData>(R"({"openCount":"7"})"), R"(field "openCount": expected a 32-bit integer)"},
      {ReadError<SettingData>(R"({"openCount":2147483648})"), R"(field "openCount": expected a 32-bit integer)"},
      {ReadError<SettingData>(R"({"isSoundOn":null})"), R"(field "isSoundOn": expected a boolean)"},
      {ReadError<SettingData>(R"({"isPlayTut":1,"openCount":"x"})"), R"(field "openCount": expected a 32-bit integer)"},
      {ReadError<SaveGameData>(R"({"gunIdUnlocked":null})"),
       R"(field "gunIdUnlocked": expected a list of 32-bit integers)"},
      {ReadError<SaveGameData>(R"({"gunUsed":{"x":true}})"),
       R"(field "gunUsed": expected an object of integer keys to booleans)"},
      {ReadError<SaveGameData>(R"({"gunUsed":[]})"), R"(field "gunUsed": expected an object of integer keys to booleans)"},
      {ReadError<BgLocalData>(R"({"SelectedBackgroundId":1.5})"),
       R"(field "SelectedBackgroundId": expected a 32-bit integer)"},
      {ReadError<NotificationLocalData>(R"({"firstTimePlay":"0"})"), R"(field "firstTimePlay": expected a 64-bit integer)"},
      {ReadError<NotificationLocalData>(R"({"notificationIds":[]})"),
       R"(field "notificationIds": expected an object of integer keys to objects)"},
      {ReadError<NotificationLocalData>(R"({"notificationIds":{"1":{"fireTimeInTicks":true}}})"),
       R"(field "notificationIds.1.fireTimeInTicks": expected a 64-bit integer)"},
      {ReadError<NotificationLocalData>(R"({"dailyNotifications":{}})"),
       R"(field "dailyNotifications": expected a list of objects)"},
      {ReadError<NotificationLocalData>(R"({"dailyNotifications":[{"id":1},{"id":"2"}]})"),
       R"(field "dailyNotifications[1].id": expected a 32-bit integer)"},
      {ReadError<NotificationLocalData>(R"({"dailyNotifications":[7]})"),
       R"(field "dailyNotifications[0]": expected an object)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error, c.expected);
}

}  // namespace
