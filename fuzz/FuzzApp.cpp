#include "FuzzApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "bridge/AndroidBridge.h"
#include "bridge/TavroConstants.h"
#include "catalogue/SelectBackground.h"
#include "catalogue/UnlockBackground.h"
#include "foundation/GameSingleton.h"
#include "foundation/ProcessState.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Runtime.h"
#include "platform/data/Assets.h"
#include "platform/data/AudioClip.h"
#include "platform/data/SaveStore.h"
#include "platform/device/Android.h"
#include "platform/device/AndroidAnswersFile.h"
#include "platform/device/Application.h"
#include "platform/events/EventBroker.h"
#include "player/DataFolders.h"
#include "player/SaveTrace.h"
#include "player/Trace.h"
#include "player/UiCommands.h"
#include "shell/AppScene.h"

namespace fuzzing {
namespace {

constexpr std::string_view kScratchPrefix = "prank-fuzz-";

// The scratch folder of this process (one per process, so parallel fuzzing jobs keep apart), removed
// with its contents when the process ends. It holds the launches' asset folder and the input's files.
// A process that crashed (what fuzzing is for) leaves its folder behind; the next one removes it.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              (std::string(kScratchPrefix) + std::to_string(::getpid()))) {
    RemoveFoldersOfEndedProcesses();
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  static void RemoveFoldersOfEndedProcesses() {
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(kScratchPrefix)) continue;
      const std::string pid = name.substr(kScratchPrefix.size());
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      if (std::filesystem::exists("/proc/" + pid, ec)) continue;
      std::filesystem::remove_all(entry.path(), ec);
    }
  }

  std::filesystem::path path_;
};

const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.Path();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The assets every launch starts from, made once per process from the bundled ones: the catalogue
// files with only the first two sounds of each category, and the English table alone (the language the
// app starts in). Reading the whole bundled data again for every input took most of an input's time;
// what the inputs meet is the same, only less of it.
const std::filesystem::path& StartingAssets() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path bundled = player::DefaultAssetFolders().front();
    auto made = Scratch() / "starting-assets";
    auto sounds = nlohmann::ordered_json::parse(ReadFile(bundled / "Database/SoundDatabase.json"));
    for (auto& [category, list] : sounds.items())
      if (list.is_array() && list.size() > 2) list.erase(list.begin() + 2, list.end());
    WriteFile(made / "Database/SoundDatabase.json", sounds.dump(1));
    for (const char* file :
         {"Database/ModeSoundData.json", "Database/BackgroundDatabase.json", "Localization/English.json"})
      WriteFile(made / file, ReadFile(bundled / file));
    return made;
  }();
  return folder;
}

// The folder of the input's asset files.
std::filesystem::path InputAssets() { return Scratch() / "input-assets"; }

// Formatting the player's trace is a tenth of an input's time; it is made only when asked for.
bool TraceWanted() {
  static const bool wanted = std::getenv("PRANK_FUZZ_TRACE") != nullptr;
  return wanted;
}

// The clips of the asset folders, read once per process and put into every launch's asset store: each
// launch reads the sound catalogue, which refers to a clip per sound, and reading those hundred-odd
// files again would take most of an input's time. The clips are build output, not an input of the app.
const std::map<std::string, std::shared_ptr<platform::AudioClip>>& BuiltClips() {
  static const auto clips = [] {
    std::map<std::string, std::shared_ptr<platform::AudioClip>> found;
    for (const auto& folder : player::DefaultAssetFolders()) {
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".wav") continue;
        const auto resource = it->path().lexically_relative(folder).replace_extension().generic_string();
        if (found.contains(resource)) continue;  // the first folder wins, as in the store's search
        try {
          found.emplace(resource, platform::AudioClip::ReadWav(it->path(), resource));
        } catch (const std::exception&) {
          // a broken clip is left to the store, which reports it
        }
      }
    }
    return found;
  }();
  return clips;
}

// What the clock reads in every launch, so that the same input always takes the same path.
platform::DateTime LaunchMoment() { return platform::DateTime::FromCivil(2025, 6, 2, 10, 30); }

void StartProcess() {
  ResetProcessState();
  platform::SystemClock::SetTickCountForTests(123456789);
}

void EndProcess() {
  GameSingleton::SetBridgeFactory(nullptr);
  ResetProcessState();
}

// The notification record the first launch of the app stored two days before the launch moment, made
// once per process by the root of such a launch.
const std::string& EarlierNotificationRecord() {
  static const std::string record = [] {
    StartProcess();
    auto records = std::make_shared<platform::MemorySaveBackend>();
    {
      platform::Runtime runtime;
      platform::LocalClock::FixNowForTests(LaunchMoment().AddDays(-2));
      platform::SaveStore::UseBackend(records);
      GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::AndroidBridge>(); });
      BuildAppRoot(runtime.GetScene());
      platform::SaveStore::Flush();
    }
    EndProcess();
    const auto stored = records->Raw("notification.dat");
    if (!stored) throw std::logic_error("the first launch stored no notification record");
    return *stored;
  }();
  return record;
}

}  // namespace

struct AppLaunch::Parts {
  // The trace outlives the runtime: the runtime's last objects still write to it.
  std::unique_ptr<player::Trace> trace;
  std::unique_ptr<platform::Runtime> runtime;
};

std::string ReadyDeviceAnswers() {
  return R"({"results": {
    "IsOnline": true, "IsConsentFlowFinish": true, "CanRequestAds": true, "AdMobCanRequestAds": true,
    "IsInterAdsAvailable": true, "IsRewardedVideoAvailable": true, "IsOpenAppAdsAvailable": true,
    "IsCameraPermissionGranted": true, "GetRectAdType": 1, "GetGameplayAdType": 1,
    "GetRemoteConfigBoolValue": {"show_open_ads": true, "show_open_ads_first_open": true, "show_collap_ad": true},
    "GetRemoteConfigIntValue": {"collaps_interval": 1, "time_reload_collap_ad": 1}}})";
}

AppLaunch::AppLaunch(const LaunchSetup& setup) : parts_(std::make_unique<Parts>()) {
  for (const auto& [path, content] : setup.assetFiles) {
    const auto file = InputAssets() / path;
    writtenFiles_.push_back(file.string());
    WriteFile(file, content);
  }

  const std::string& earlierNotifications = EarlierNotificationRecord();
  StartProcess();
  parts_->runtime = std::make_unique<platform::Runtime>();
  platform::LocalClock::FixNowForTests(LaunchMoment());

  GameSingleton::SetBridgeFactory([] { return std::make_unique<TavroSdk::AndroidBridge>(); });
  auto& side = Side();
  if (setup.answers)
    (void)platform::LoadAndroidAnswers(side, *setup.answers, TavroSdk::TavroConstants::SDK_OBJECT_NAME);
  if (TraceWanted()) {
    auto& trace = *(parts_->trace = std::make_unique<player::Trace>(std::cerr));
    side.SetCallObserver([&trace](const platform::StaticCall& call) {
      trace.Line("android", call.method + " " + platform::WriteArguments(call.args));
    });
  }
  if (setup.launchLink) platform::Application::SetLaunchLink(*setup.launchLink);

  auto records = std::make_shared<platform::MemorySaveBackend>();
  for (const auto& [identifier, text] : setup.records) records->PutRaw(identifier, text);
  if (!setup.records.contains("notification.dat")) records->PutRaw("notification.dat", earlierNotifications);
  platform::SaveStore::UseBackend(records);
  // The starting assets, then the generated clips (the bundled assets' place in the player's path).
  std::vector<std::filesystem::path> folders{StartingAssets(), player::DefaultAssetFolders().back()};
  if (setup.filesAfterBundled) {
    folders.push_back(InputAssets());
  } else {
    folders.insert(folders.begin(), InputAssets());
  }
  platform::AssetStore::SetSearchPath(std::move(folders));
  for (const auto& [resource, clip] : BuiltClips()) platform::AssetStore::Put(resource, clip);

  if (parts_->trace) {
    player::TraceSaves(*parts_->trace);
    player::TraceUiEvents(*parts_->trace);
  }
  BuildAppStartScene(parts_->runtime->GetScene());
}

AppLaunch::~AppLaunch() {
  platform::SaveStore::Flush();
  parts_->runtime.reset();
  EndProcess();
  std::error_code ignored;
  for (const auto& file : writtenFiles_) std::filesystem::remove(file, ignored);
}

void AppLaunch::Frames(int count) { parts_->runtime->StepFrames(count); }

void AppLaunch::CallbackNextFrame(std::string method, std::optional<std::string> text) {
  Side().DeliverAfterFrames(1, TavroSdk::TavroConstants::SDK_OBJECT_NAME, std::move(method), std::move(text));
}

void AppLaunch::DeepLink(const std::string& url) { platform::Application::ActivateDeepLink(url); }

platform::AndroidSide& AppLaunch::Side() { return parts_->runtime->Facility<platform::AndroidSide>(); }

void UseBackgroundStore(AppLaunch& app) {
  StartBackgroundStore();
  app.Frames(3);
  auto& broker = platform::EventBroker::Default();
  broker.Publish(SelectBackground{1});
  broker.Publish(UnlockBackground{2});
  app.Frames(2);
}

std::vector<std::string> JoinedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    const bool goesOn = !line.empty() && line.back() == '\\' && end < text.size();
    if (goesOn) line.remove_suffix(1);
    current.append(line);
    if (goesOn) {
      current += '\n';
    } else {
      lines.push_back(std::move(current));
      current.clear();
    }
    start = end + 1;
  }
  // A text that ends with a line break has no further line.
  if (!text.empty() && text.back() == '\n' && !lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace fuzzing
