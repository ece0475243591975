#include <gtest/gtest.h>

#include <string>

#include "NestedJson.h"
#include "TestRuntime.h"
#include "ads/NotificationLocalData.h"
#include "catalogue/BgLocalData.h"
#include "catalogue/SaveGameData.h"
#include "foundation/SettingData.h"
#include "platform/data/SaveStore.h"

namespace {

using testing_support::Member;
using testing_support::NestedArrays;
using testing_support::WithMemberValue;

class SavedRecordLimitsTest : public testing_support::RuntimeFixture {
 protected:
  void SetUp() override { platform::SaveStore::UseBackend(disk); }

  // The stored form of a fresh record, as the store writes it.
  template <class R>
  std::string Defaults(const std::string& id) {
    platform::SaveStore::SaveAsync(id, R{});
    platform::SaveStore::Flush();
    return *disk->Raw(id);
  }

  // "record" with the record's stored form after a save of what was read, or the load's error.
  template <class R>
  std::string Load(const std::string& id, const std::string& stored) {
    disk->PutRaw(id, stored);
    try {
      const auto record = platform::SaveStore::Load<R>(id);
      if (!record) return "none";
      platform::SaveStore::SaveAsync(id, *record);
      platform::SaveStore::Flush();
      return "record " + *disk->Raw(id);
    } catch (const platform::SaveStoreError& e) {
      return e.what();
    }
  }

  // The record's own defaults with a deep value in its first or last field, and with an extra field
  // that brings the whole record to 64 levels (read) or 65 (refused).
  template <class R>
  void Check(const std::string& id) {
    const std::string defaults = Defaults<R>(id);
    const std::string refused = "SaveStoreError: cannot read \"" + id +
                                "\": nested deeper than 64 levels; moved aside as \"" + id + ".bad\"";
    const std::string deep = NestedArrays(100'000);
    EXPECT_EQ(Load<R>(id, WithMemberValue(defaults, Member::First, deep)), refused) << id << " first";
    EXPECT_EQ(Load<R>(id, WithMemberValue(defaults, Member::Last, deep)), refused) << id << " last";
    const auto withExtra = [&](std::size_t levels) {
      return defaults.substr(0, defaults.size() - 1) + ",\"extra\":" + NestedArrays(levels) + "}";
    };
    EXPECT_EQ(Load<R>(id, withExtra(63)), "record " + defaults) << id;
    EXPECT_EQ(Load<R>(id, withExtra(64)), refused) << id;
  }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
};

TEST_F(SavedRecordLimitsTest, EveryRecordTakes64LevelsAndRefusesDeeperInAnyField) {
  Check<SettingData>("setting.data");
  Check<SaveGameData>("savegame.data");
  Check<BgLocalData>("bg.data");
  Check<NotificationLocalData>("notification.dat");
}

}  // namespace
