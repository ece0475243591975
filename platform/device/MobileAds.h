// The mobile-ads SDK's native advertisements, as a scripted stand-in: initialisation with a completion
// callback, native loaders for a unit identifier with loaded, failed, clicked and impression events,
// the loaded advertisement's assets and paid event, and the registration of scene objects as its
// views. A script (per runtime) says when initialisation completes and what each load answers.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Scene.h"
#include "platform/data/Texture.h"
#include "platform/events/DueQueue.h"

namespace platform {

// The assets of one native advertisement; any of them may be missing.
struct NativeAdAssets {
  std::shared_ptr<Texture> icon;
  std::vector<std::shared_ptr<Texture>> images;
  std::shared_ptr<Texture> adChoices;
  std::optional<std::string> headline, body, callToAction, advertiser;
};

// What the network answers to one load request.
struct NativeAdAnswer {
  enum class Kind { Loaded, Failed, Unanswered };
  Kind kind = Kind::Failed;
  int afterFrames = 1;  // at least 1: an answer never arrives inside the request
  std::string failure = "no fill";
  NativeAdAssets assets;
  // Single registrations the network refuses: "icon", "adChoices", "callToAction", "headline".
  std::vector<std::string> refused;
  // What the images registration answers (the objects it could not register).
  int imagesRefused = 0;
  // Counted from the first registration of one of the advertisement's views; none: never.
  std::optional<int> impressionAfterFrames = 1;
  std::optional<int> clickAfterFrames;
  // Paid values, each reported in the frame after the impression, in order.
  std::vector<std::int64_t> paid;
};

struct NativeAdScript {
  // Frames from the first initialisation request to its completion; none: it never completes.
  std::optional<int> initialiseAfterFrames = 1;
  // The answers to the load requests, in the order the requests are made; the last one answers
  // every later request. None at all: every load fails with "no fill" a frame later.
  std::vector<NativeAdAnswer> loads;
};

class NativeAdNetwork;

// One loaded native advertisement.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
 public:
  // The network's number of this advertisement, counted from 1 in the order of loading.
  std::uint64_t Number() const { return number_; }

  // The paid event (a value in micro-units of the currency); one handler, replaced by a second one.
  void SubscribePaid(std::function<void(std::int64_t)> handler) { paid_ = std::move(handler); }
  void UnsubscribePaid() { paid_ = nullptr; }
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  std::shared_ptr<Texture> IconTexture() const { return assets_.icon; }
  const std::vector<std::shared_ptr<Texture>>& ImageTextures() const { return assets_.images; }
  std::shared_ptr<Texture> AdChoicesTexture() const { return assets_.adChoices; }
  const std::optional<std::string>& HeadlineText() const { return assets_.headline; }
  const std::optional<std::string>& BodyText() const { return assets_.body; }
  const std::optional<std::string>& CallToActionText() const { return assets_.callToAction; }
  const std::optional<std::string>& AdvertiserText() const { return assets_.advertiser; }

  // Each answers whether the object was registered as that view.
  bool RegisterIcon(SceneObject& object);
  bool RegisterAdChoicesLogo(SceneObject& object);
  bool RegisterCallToAction(SceneObject& object);
  bool RegisterHeadline(SceneObject& object);
  // Answers how many of the objects it could not register.
  int RegisterImages(const std::vector<SceneObject*>& objects);

  // The objects registered so far, as "icon", "images", ... with the object; for tests and the trace.
  struct Registration {
    std::string view;
    Ref<SceneObject> object;
  };
  const std::vector<Registration>& Registrations() const { return registrations_; }

  NativeAd(NativeAdNetwork& network, std::uint64_t number, std::uint64_t loaderId,
           const NativeAdAnswer& answer);

 private:
  friend class NativeAdNetwork;
  bool Register(std::string_view view, SceneObject& object);
  NativeAdNetwork* Network() const { return networkAlive_.expired() ? nullptr : network_; }

  NativeAdNetwork* network_;
  std::weak_ptr<const char> networkAlive_;
  std::uint64_t number_;
  std::uint64_t loaderId_;
  NativeAdAssets assets_;
  std::vector<std::string> refused_;
  int imagesRefused_;
  std::optional<int> impressionAfterFrames_, clickAfterFrames_;
  std::vector<std::int64_t> paidValues_;
  std::function<void(std::int64_t)> paid_;
  std::vector<Registration> registrations_;
  bool destroyed_ = false;
  bool shownScheduled_ = false;
};

// A loader of native advertisements for one unit identifier, made and built at once. Its events
// run on the main thread in a later frame than the request; a destroyed loader's unanswered
// requests are dropped.
class NativeAdLoader {
 public:
  explicit NativeAdLoader(std::string adUnitId);
  ~NativeAdLoader();
  NativeAdLoader(const NativeAdLoader&) = delete;
  NativeAdLoader& operator=(const NativeAdLoader&) = delete;

  std::function<void(std::shared_ptr<NativeAd>)> onLoaded;
  std::function<void(const std::string& failure)> onFailed;
  std::function<void()> onClicked;
  std::function<void()> onImpression;

  // Loads with a new request.
  void Load();
  const std::string& AdUnitId() const { return adUnitId_; }
  std::uint64_t Id() const { return id_; }

 private:
  NativeAdNetwork* Network() const { return networkAlive_.expired() ? nullptr : network_; }

  std::string adUnitId_;
  NativeAdNetwork* network_;
  std::weak_ptr<const char> networkAlive_;
  std::uint64_t id_;
};

// The SDK's entry point.
class MobileAds {
 public:
  // Starts the SDK; `onComplete` runs on the main thread once it has initialised (a later frame,
  // also when it has initialised already). Answers a ticket for DropCompletion.
  static std::uint64_t Initialize(std::function<void()> onComplete);
  // Forgets a completion that has not run yet (its owner is going away).
  static void DropCompletion(std::uint64_t ticket);
};

// The runtime's stand-in network: its script, its pending events and an observer of everything it
// does (the player's trace). Events are delivered in the NativeAdEvents slot of the frame they are
// due in, in the order they were scheduled; a handler that throws is logged and the events after it
// still arrive. Its per-frame work does not allocate once its lists have reached their sizes.
class NativeAdNetwork {
 public:
  NativeAdNetwork();
  static NativeAdNetwork& Current();

  void SetScript(NativeAdScript script);
  const NativeAdScript& Script() const { return script_; }
  bool IsInitialised() const { return initialised_; }
  // Load requests made so far.
  std::uint64_t LoadCount() const { return loadCount_; }
  // One text per event: "initialised", "load UNIT", "loaded ad N", "failed FAILURE", "impression
  // ad N", "clicked ad N", "paid ad N VALUE", "register ad N VIEW OBJECT ok|refused", "register
  // ad N images COUNT refused", "destroy ad N".
  void SetObserver(std::function<void(std::string_view)> observer) { observer_ = std::move(observer); }

  // Forgets a completion that has not run yet; the same as MobileAds::DropCompletion, for an owner
  // that keeps this network (and its life token) rather than reaching it through the runtime.
  void DropCompletion(std::uint64_t ticket);
  // Dies with the network.
  std::weak_ptr<const char> LifeToken() const { return alive_; }
  // Forgets the unanswered requests of a loader (its owner starts afresh with it).
  void DropRequests(const NativeAdLoader& loader);

 private:
  friend class NativeAd;
  friend class NativeAdLoader;
  friend class MobileAds;

  enum class EventKind : std::uint8_t { Initialised, Loaded, Failed, Impression, Clicked, Paid };
  struct Scheduled {
    EventKind kind;
    std::uint64_t loaderId;
    std::size_t answer;          // index into the script's loads (Loaded, Failed)
    std::weak_ptr<NativeAd> ad;  // Impression, Clicked, Paid
    std::int64_t value;
  };
  struct Completion {
    std::uint64_t ticket;
    std::int64_t frame;  // of the request: it completes in a later one
    std::function<void()> run;
  };

  std::uint64_t AddCompletion(std::function<void()> run);
  void Request(NativeAdLoader& loader);
  void OnRegistered(const std::shared_ptr<NativeAd>& ad);
  // Formats into a buffer on the stack, so an observed event costs the heap nothing.
  template <typename... Args>
  void Note(fmt::format_string<Args...> format, Args&&... args) const {
    if (!observer_) return;
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    observer_(std::string_view(text.data(), text.size()));
  }
  NativeAdLoader* FindLoader(std::uint64_t id) const;
  const NativeAdAnswer& AnswerAt(std::size_t index) const;
  void Schedule(int afterFrames, Scheduled event);
  void DeliverEvent(const Scheduled& event);
  void DeliverDue();

  NativeAdScript script_;
  std::function<void(std::string_view)> observer_;
  bool initialising_ = false;
  bool initialised_ = false;
  std::vector<Completion> completions_;
  std::vector<Completion> runningCompletions_;
  std::vector<NativeAdLoader*> loaders_;
  DueQueue<Scheduled> scheduled_{"an advertisement network event"};
  std::uint64_t nextTicket_ = 0;
  std::uint64_t nextLoaderId_ = 0;
  std::uint64_t loadCount_ = 0;
  std::uint64_t adCount_ = 0;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
  static const NativeAdAnswer kNoFill;
};

}  // namespace platform
