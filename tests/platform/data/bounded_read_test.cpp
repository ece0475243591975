/*
 * Checks that a bounded file read gives back either the whole file or a refusal with no text. The
 * first test puts small files, a missing path, a folder and an endless device under a limit of 10
 * bytes. The second uses the default limit on one file that is first exactly full, then one byte
 * over, then stretched to a gibibyte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AssetFolders.h"
#include "platform/data/BoundedRead.h"

namespace {

using Outcome = platform::BoundedRead::Outcome;

TEST(BoundedReadTest, AFileUpToTheLimitIsReadWholeAndALargerOneIsRefused) {
  const testing_support::TempFolder folder;
  // Returns the path, so a table row can create its file while the row is being built. The stream
  // is a temporary that closes at the end of its statement, so the content is on disk before any
  // read.
  const auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(folder.Path() / name, std::ios::binary) << content;
    return folder.Path() / name;
  };
  std::filesystem::create_directories(folder.Path() / "folder");
  const struct {
    std::filesystem::path file;
    Outcome outcome;
    std::string text;
    std::string problem;
  } cases[] = {
      {write("empty", ""), Outcome::Read, "", ""},
      {write("at-limit", "0123456789"), Outcome::Read, "0123456789", ""},
      {write("one-over", "0123456789A"), Outcome::TooLarge, "", "larger than 10 bytes"},
      {folder.Path() / "missing", Outcome::CannotOpen, "", "cannot be opened"},
      {folder.Path() / "folder", Outcome::CannotOpen, "", "cannot be opened"},
      // No size on disk, no end: the read must stop at the limit by itself.
      {"/dev/zero", Outcome::TooLarge, "", "larger than 10 bytes"},
  };
  for (const auto& c : cases) {
    const auto read = platform::ReadFileBounded(c.file, 10);
    EXPECT_EQ(read.outcome, c.outcome) << c.file;
    EXPECT_EQ(read.text, c.text) << c.file;
    EXPECT_EQ(read.Problem(), c.problem) << c.file;
  }
}

TEST(BoundedReadTest, TheDefaultLimitIsEightMebibytesAndReadsAcrossPieces) {
  const testing_support::TempFolder folder;
  const auto file = folder.Path() / "big";
  // Different first and last bytes make a piece lost or misplaced at either end show in the
  // comparison.
  std::string content(platform::kMaxDataFileBytes, 'x');
  content.front() = 'a';
  content.back() = 'z';
  std::ofstream(file, std::ios::binary) << content;
  const auto read = platform::ReadFileBounded(file);
  ASSERT_EQ(read.outcome, Outcome::Read);
  // A plain truth check keeps a failure from printing two strings of 8 MiB.
  EXPECT_TRUE(read.text == content);

  std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
  EXPECT_EQ(platform::ReadFileBounded(file).Problem(), "larger than 8388608 bytes");
  // A huge file is refused by its size alone, in no time and without its bytes in memory.
  std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
  EXPECT_EQ(platform::ReadFileBounded(file).outcome, Outcome::TooLarge);
}

}  // namespace
