/*
 * Tests how platform::AssetStore turns extensionless paths into data assets, audio clips, prefabs
 * and sprites. The fixture gives the store two temporary folders in a fixed order; the tests write
 * files into them, load by path and check both the result and the log lines. A Tuning is filled by
 * its ReadDataAsset overload, which goes back to the store for the clip the file names. Loaded
 * assets are kept by path, so cases that need a fresh read use a path not loaded before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetFolders.h"
#include "NestedJson.h"
#include "PlatformFixture.h"
#include "platform/core/Threads.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/data/BoundedRead.h"
#include "platform/ui/Image.h"

namespace {

class Tuning : public platform::Asset {
 public:
  int level = 0;
  std::shared_ptr<platform::AudioClip> clip;
};
// Loading a Tuning through the store ends up here, picked by the type of the second argument. The
// JSON holds the clip as a path, not as data, so one load can pull in a second file.
void ReadDataAsset(const platform::JsonFieldReader& in, Tuning& t) {
  in.Read("level", t.level);
  std::string clip;
  in.Read("clip", clip);
  // A file without "clip" leaves the text empty; the check keeps the store from being asked for a
  // clip at an empty path, and t.clip stays null.
  if (!clip.empty()) t.clip = platform::AssetStore::ClipAt(clip);
}

// A mono 16-bit clip of `frames` sample frames, with an extra chunk before the data as some tools write.
void WriteWav(const std::filesystem::path& file, std::uint32_t frames, std::uint32_t rate) {
  // Appends the low n bytes of v, lowest byte first, as WAV fields need on any host. For example
  // 22050 is 0x5622, so four bytes come out as 22 56 00 00.
  auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
  };
  std::string out = "RIFF";
  // The RIFF size stays 0 instead of the real length, so the clip lengths expected below must come
  // from the chunks that follow.
  le(out, 0, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  // The format fields in order: PCM, one channel, sample rate, bytes per second, bytes per frame,
  // bits per sample. One 16-bit mono frame takes 2 bytes, so a rate of 22050 gives 44100 bytes per
  // second.
  le(out, 1, 2);
  le(out, 1, 2);
  le(out, rate, 4);
  le(out, rate * 2, 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out += "LIST";
  // The size counts the three letters but not the pad byte, so a reader has to step over four
  // bytes to land on "data".
  le(out, 3, 4);
  out += "abc";
  out.push_back('\0');  // odd chunks are padded
  out += "data";
  le(out, frames * 2, 4);
  out.append(frames * 2, '\0');
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}

class AssetsTest : public testing_support::PlatformFixture {
 protected:
  // The order matters: where both folders hold a path, the file in `first` wins.
  void SetUp() override { platform::AssetStore::SetSearchPath({first.Path(), second.Path()}); }
  void Put(const testing_support::TempFolder& folder, const std::string& relative, const std::string& text) {
    const auto file = folder.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Built before SetUp uses their paths, and removed only after the test body has ended.
  testing_support::TempFolder first, second;
};

TEST_F(AssetsTest, DataAssetsComeFromTheFirstFolderThatHoldsThemWithTheirClips) {
  Put(first, "Db/Tuning.json", R"({"level":2,"clip":"Audio/beep"})");
  Put(second, "Db/Tuning.json", R"({"level":9})");
  // The clip lies only in the second folder while the tuning comes from the first, so each path is
  // looked up through the folders on its own. 11025 frames at 22050 per second last 0.5 seconds.
  WriteWav(second.Path() / "Audio/beep.wav", 11025, 22050);
  const auto tuning = platform::AssetStore::Load<Tuning>("Db/Tuning");
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(tuning->level, 2);
  ASSERT_NE(tuning->clip, nullptr);
  EXPECT_EQ(tuning->clip->Length(), 0.5f);
  EXPECT_EQ(tuning->clip->Path(), "Audio/beep");
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("Db/Tuning"), tuning) << "a loaded asset is kept";
  EXPECT_EQ(platform::AssetStore::Load<platform::AudioClip>("Db/Tuning"), nullptr) << "another kind is none";
  EXPECT_EQ(platform::AssetStore::Load<platform::PrefabAsset>("Db/Tuning"), nullptr)
      << "another kind is none";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetsTest, MissingUnsafeAndBrokenPathsGiveNoneAndBrokenFilesAreNamed) {
  Put(first, "Db/Bad.json", R"({"level":"high"})");
  Put(first, "Db/Torn.json", R"({"level":)");
  // This file is valid and really exists, so the two escaping paths below give none because of
  // their form and not because nothing is there.
  Put(second, "Escaped.json", R"({"level":1})");
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("Db/Missing"), nullptr);
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("../" + second.Path().filename().string() + "/Escaped"),
            nullptr);
  EXPECT_EQ(platform::AssetStore::Load<Tuning>((second.Path() / "Escaped").string()), nullptr);
  // Checked before the broken files are loaded: a missing data asset or a path outside the folders
  // logs nothing, whereas a missing clip does warn.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("Db/Bad"), nullptr);
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("Db/Torn"), nullptr);
  EXPECT_EQ(platform::AssetStore::ClipAt("Audio/none"), nullptr);
  const auto tagged = log.Tagged();
  ASSERT_EQ(tagged.size(), 3u);
  EXPECT_EQ(tagged[0], "error broken data asset " + (first.Path() / "Db/Bad.json").string() +
                           ": field \"level\": expected a 32-bit integer");
  EXPECT_EQ(tagged[1],
            "error broken data asset " + (first.Path() / "Db/Torn.json").string() + ": not valid JSON");
  EXPECT_EQ(tagged[2], "warn no audio clip at Audio/none");
}

// Past the limits a data file is refused unread, as a broken one is: none and an error line naming it.
TEST_F(AssetsTest, DataFilesPastTheSizeOrNestingLimitAreRefusedAsBroken) {
  const std::string level = R"({"level":2})";
  // Trailing spaces keep the text valid JSON, so only its size decides. The size must be at least
  // that of `level`, 11 bytes, or the unsigned subtraction would wrap.
  const auto padded = [&](std::size_t size) { return level + std::string(size - level.size(), ' '); };
  // The outer object counts as one level: 63 arrays inside it make 64 and are read, 64 make 65 and
  // are refused. DeepFirst puts the deep value ahead of the other members, so the refusal does not
  // depend on where it sits.
  const struct {
    const char* name;
    std::string text;
    const char* problem;  // none: read
  } cases[] = {
      {"AtSizeLimit", padded(platform::kMaxDataFileBytes), nullptr},
      {"OverSizeLimit", padded(platform::kMaxDataFileBytes + 1), "larger than 8388608 bytes"},
      {"AtDepthLimit", R"({"level":2,"x":)" + testing_support::NestedArrays(63) + "}", nullptr},
      {"OverDepthLimit", R"({"level":2,"x":)" + testing_support::NestedArrays(64) + "}",
       "nested deeper than 64 levels"},
      {"DeepFirst", R"({"x":)" + testing_support::NestedArrays(100'000) + R"(,"level":2,"y":3})",
       "nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    Put(first, std::string("Db/") + c.name + ".json", c.text);
    log.Clear();
    const auto tuning = platform::AssetStore::Load<Tuning>(std::string("Db/") + c.name);
    if (c.problem == nullptr) {
      ASSERT_NE(tuning, nullptr) << c.name;
      EXPECT_EQ(tuning->level, 2) << c.name;
      EXPECT_TRUE(log.Lines().empty()) << c.name;
    } else {
      EXPECT_EQ(tuning, nullptr) << c.name;
      EXPECT_EQ(log.Tagged(),
                std::vector<std::string>{"error broken data asset " +
                                         (first.Path() / "Db" / c.name).string() + ".json: " + c.problem})
          << c.name;
    }
  }
}

TEST_F(AssetsTest, ARequestFinishesAtTheNextFrameOrWhenItsAssetIsRead) {
  Put(first, "Db/Tuning.json", R"({"level":2})");
  auto waiting = platform::AssetStore::LoadAsync<Tuning>("Db/Tuning");
  // Two requests for one path, so that one can be finished by reading it and the other by a frame.
  auto read = platform::AssetStore::LoadAsync<Tuning>("Db/Tuning");
  EXPECT_FALSE(waiting->IsDone());
  EXPECT_EQ(waiting->Progress(), 0.0f);
  // Reading the asset completes this request at once, with no frame run in between.
  ASSERT_NE(read->GetAsset(), nullptr);
  EXPECT_TRUE(read->IsDone());
  Frames(1);
  EXPECT_TRUE(waiting->IsDone());
  EXPECT_EQ(waiting->Progress(), 1.0f);
  EXPECT_EQ(waiting->GetAsset(), read->GetAsset());
}

TEST_F(AssetsTest, ARequestMadeInsideAFrameIsNotDoneBeforeTheNextFrame) {
  Put(first, "Db/Tuning.json", R"({"level":2})");
  std::shared_ptr<platform::LoadRequest<Tuning>> request;
  // The main-thread phase comes before the phase in which requests finish.
  platform::MainThread::Post([&request] { request = platform::AssetStore::LoadAsync<Tuning>("Db/Tuning"); });
  Frames(1);
  ASSERT_NE(request, nullptr);
  // The request existed before this frame reached its finishing phase, yet it has to wait for the
  // next one.
  EXPECT_FALSE(request->IsDone());
  Frames(1);
  EXPECT_TRUE(request->IsDone());
}

TEST_F(AssetsTest, TemplatesAndPutAssetsLoadByPathLikeFiles) {
  int built = 0;
  // The builder runs when the prefab is instantiated; the count of 1 shows that loading it did not
  // run it as well.
  platform::AssetStore::RegisterPrefab("Views/Test", [&built](platform::SceneObject&) { ++built; });
  const auto prefab = platform::AssetStore::LoadAsync<platform::PrefabAsset>("Views/Test")->GetAsset();
  ASSERT_NE(prefab, nullptr);
  Rt().GetScene().Instantiate(prefab->GetPrefab());
  EXPECT_EQ(built, 1);
  auto tuning = std::make_shared<Tuning>();
  // No file backs this path; the store hands out the very object that was put there.
  platform::AssetStore::Put("Db/Tuning", tuning);
  EXPECT_EQ(platform::AssetStore::Load<Tuning>("Db/Tuning"), tuning);
  EXPECT_EQ(platform::AssetStore::Load<platform::PrefabAsset>("Views/Nothing"), nullptr);
}

TEST_F(AssetsTest, ANewRuntimeHoldsNoTemplateOfAnEarlierOne) {
  platform::AssetStore::RegisterPrefab("Views/Test", [](platform::SceneObject&) {});
  RestartProcess();
  EXPECT_EQ(platform::AssetStore::Load<platform::PrefabAsset>("Views/Test"), nullptr);
}

TEST(AudioClipTest, LengthComesFromTheFileAndNonWaveFilesAreRefused) {
  testing_support::TempFolder folder;
  // 33075 frames at 22050 per second last 1.5 seconds.
  WriteWav(folder.Path() / "a.wav", 33075, 22050);
  EXPECT_EQ(platform::AudioClip::ReadWav(folder.Path() / "a.wav", "a")->Length(), 1.5f);
  // The RIFF and WAVE marks sit where they belong, so the refusal must come from what follows
  // them.
  std::ofstream(folder.Path() / "b.wav") << "RIFF....WAVEjunk";
  EXPECT_THROW(platform::AudioClip::ReadWav(folder.Path() / "b.wav", "b"), std::runtime_error);
}

}  // namespace

namespace {

// Sprite sizes come from the first folder whose table lists the sprite; an image's native size is its
// sprite's, also under a stretched parent; a broken table is named and skipped.
TEST_F(AssetsTest, SpritesTakeTheirSizesFromTheFirstTableThatListsThem) {
  // The malformed entry for Sprites/Bad costs only itself: Sprites/Icons/A in the same table still
  // gets its size.
  Put(first, "Sprites/SpriteSizes.json", R"({"Sprites/Icons/A": [200, 100], "Sprites/Bad": [1]})");
  Put(second, "Sprites/SpriteSizes.json", R"({"Sprites/Icons/A": [9, 9], "Sprites/Icons/B": [64, 32]})");
  const auto a = platform::AssetStore::SpriteAt("Sprites/Icons/A");
  EXPECT_EQ(std::pair(a->Width(), a->Height()), std::pair(200, 100));
  EXPECT_EQ(platform::AssetStore::SpriteAt("Sprites/Icons/B")->Width(), 64);
  const auto unknown = platform::AssetStore::SpriteAt("Sprites/Icons/C");
  ASSERT_NE(unknown, nullptr) << "any path is a sprite";
  EXPECT_EQ(unknown->Width(), 0);
  // Asked a second time only to show that the warning below is not repeated.
  platform::AssetStore::SpriteAt("Sprites/Icons/C");
  EXPECT_EQ(log.Tagged(), (std::vector<std::string>{"warn sprite sizes " +
                                                        (first.Path() / "Sprites/SpriteSizes.json").string() +
                                                        ": Sprites/Bad is no [width, height]",
                                                    "warn no sprite at Sprites/Icons/C"}))
      << "a path no table lists is named once, as a missing clip is";

  // Canvas and panel both stretch, so the panel fills the screen; the icon must still take its
  // sprite's 200 by 100 and not its parent's size.
  auto& scene = Rt().GetScene();
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::RectTransform>().StretchOverParent();
  auto& panel = scene.CreateObject("Panel", &canvas);
  panel.AddComponent<platform::RectTransform>().StretchOverParent();
  auto& icon = scene.CreateObject("Icon", &panel);
  auto& rect = icon.AddComponent<platform::RectTransform>();
  auto& image = icon.AddComponent<platform::Image>();
  image.SetNativeSize();
  EXPECT_EQ(rect.SizeDelta(), (platform::Vector2{0, 0})) << "no sprite: only the request is kept";
  EXPECT_TRUE(image.HasNativeSize());
  image.sprite = a;
  image.SetNativeSize();
  EXPECT_EQ(rect.RectSize(), (platform::Vector2{200, 100}));
  EXPECT_EQ(
      panel.GetComponent<platform::RectTransform>()->RectSize(),
      (platform::Vector2{static_cast<float>(Rt().ScreenWidth()), static_cast<float>(Rt().ScreenHeight())}));

  log.Clear();
  // An array at the top makes the whole table broken, unlike the single bad entry above. The
  // earlier table of this folder was already in use, so setting the search path again is what gets
  // the new text read.
  Put(second, "Sprites/SpriteSizes.json", R"([{"Sprites/Icons/D": [1, 1]}])");
  platform::AssetStore::SetSearchPath({second.Path()});
  EXPECT_EQ(platform::AssetStore::SpriteAt("Sprites/Icons/D")->Width(), 0);
  // The broken table is the only thing reported; the sprite it fails to list adds no warning of
  // its own.
  ASSERT_EQ(log.Tagged().size(), 1U);
  EXPECT_TRUE(log.Tagged()[0].starts_with("error broken sprite sizes ")) << log.Tagged()[0];
}

}  // namespace
