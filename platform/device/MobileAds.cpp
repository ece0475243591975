/*
 * Plays the part of an advertisement network: requests become events with a due frame, and
 * DeliverDue hands them out once per frame through DeliverEvent, which calls the loader's or the
 * ad's handler. A script decides what each load answers and after how many frames. Events name a
 * loader by its number and an ad by a weak pointer, so either may be destroyed while an event is
 * pending. Loaders and ads in turn reach the network only through Network(), which gives null once
 * the network's life token has expired. Completions of the initialisation wait in a list of their
 * own and run after the frame's events.
 */
#include "platform/device/MobileAds.h"

#include <algorithm>
#include <string_view>

#include "platform/core/LoggedFailure.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

// Names a completion that throws in the engine log.
constexpr std::string_view kCompletionFailure = "an advertisement network completion";

}  // namespace

// Takes the defaults of NativeAdAnswer: Failed, one frame later, "no fill". It is static because
// AnswerAt returns a reference to it.
const NativeAdAnswer NativeAdNetwork::kNoFill{};

// --- NativeAd ----------------------------------------------------------------------------------

NativeAd::NativeAd(NativeAdNetwork& network, std::uint64_t number, std::uint64_t loaderId,
                   const NativeAdAnswer& answer)
    : network_(&network),
      networkAlive_(network.LifeToken()),
      number_(number),
      loaderId_(loaderId),
      assets_(answer.assets),
      refused_(answer.refused),
      imagesRefused_(answer.imagesRefused),
      impressionAfterFrames_(answer.impressionAfterFrames),
      clickAfterFrames_(answer.clickAfterFrames),
      paidValues_(answer.paid) {}

// The flag makes a second call do nothing, so the observer hears of one destruction only. Events
// still pending for the ad are not removed here; DeliverEvent discards them when it finds the ad
// destroyed.
void NativeAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  paid_ = nullptr;
  if (NativeAdNetwork* network = Network()) network->Note("destroy ad {}", number_);
}

// A refused view is noted but neither recorded nor passed to OnRegistered, so it does not set off
// the impression or the click. The ad must be owned by a shared_ptr, since shared_from_this is
// called on success.
bool NativeAd::Register(std::string_view view, SceneObject& object) {
  NativeAdNetwork* network = Network();
  if (destroyed_ || network == nullptr) return false;
  const bool refused = std::find(refused_.begin(), refused_.end(), view) != refused_.end();
  network->Note("register ad {} {} {} {}", number_, view, object.Name(), refused ? "refused" : "ok");
  if (refused) return false;
  registrations_.push_back({std::string(view), Ref<SceneObject>(object)});
  network->OnRegistered(shared_from_this());
  return true;
}

bool NativeAd::RegisterIcon(SceneObject& object) { return Register("icon", object); }
bool NativeAd::RegisterAdChoicesLogo(SceneObject& object) { return Register("adChoices", object); }
bool NativeAd::RegisterCallToAction(SceneObject& object) { return Register("callToAction", object); }
bool NativeAd::RegisterHeadline(SceneObject& object) { return Register("headline", object); }

// The refused objects are taken from the front of the list. With three objects and imagesRefused_
// 1, the objects at 1 and 2 are registered and 1 is returned; with imagesRefused_ 5 the clamp
// gives 3 and none is registered. A destroyed ad, or one whose network has gone, refuses them all.
// Null entries are passed over, and a list that registers nothing does not count as showing the
// ad.
int NativeAd::RegisterImages(const std::vector<SceneObject*>& objects) {
  NativeAdNetwork* network = Network();
  if (destroyed_ || network == nullptr) return static_cast<int>(objects.size());
  const int refused = std::clamp(imagesRefused_, 0, static_cast<int>(objects.size()));
  network->Note("register ad {} images {} refused", number_, refused);
  bool any = false;
  for (std::size_t i = static_cast<std::size_t>(refused); i < objects.size(); ++i) {
    if (objects[i] == nullptr) continue;
    registrations_.push_back({"images", Ref<SceneObject>(*objects[i])});
    any = true;
  }
  if (any) network->OnRegistered(shared_from_this());
  return refused;
}

// --- NativeAdLoader ----------------------------------------------------------------------------

NativeAdLoader::NativeAdLoader(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)),
      network_(&NativeAdNetwork::Current()),
      networkAlive_(network_->LifeToken()),
      id_(++network_->nextLoaderId_) {
  // The network keeps a bare pointer, which the destructor takes out again; the loader cannot be
  // copied, so the address stays good until then.
  network_->loaders_.push_back(this);
}

NativeAdLoader::~NativeAdLoader() {
  // A loader that outlives its network (at the runtime's end) has nothing left to leave.
  if (NativeAdNetwork* network = Network()) std::erase(network->loaders_, this);
}

void NativeAdLoader::Load() {
  if (NativeAdNetwork* network = Network()) network->Request(*this);
}

// --- MobileAds ---------------------------------------------------------------------------------

std::uint64_t MobileAds::Initialize(std::function<void()> onComplete) {
  return NativeAdNetwork::Current().AddCompletion(std::move(onComplete));
}

void MobileAds::DropCompletion(std::uint64_t ticket) {
  // An owner may go away after the runtime has ended, when there is no network left to ask.
  if (Runtime::HasCurrent()) NativeAdNetwork::Current().DropCompletion(ticket);
}

// --- NativeAdNetwork ---------------------------------------------------------------------------

NativeAdNetwork::NativeAdNetwork() {
  // Room for the slots of a busy screen from the start, so their number going up and down does not
  // grow the lists frame after frame.
  constexpr std::size_t kRoom = 64;
  completions_.reserve(kRoom);
  runningCompletions_.reserve(kRoom);
  loaders_.reserve(kRoom);
  scheduled_.Reserve(kRoom);
  Runtime::Current().AddPhaseWork(FrameSlot::NativeAdEvents, [this] { DeliverDue(); });
}

NativeAdNetwork& NativeAdNetwork::Current() { return Runtime::Current().Facility<NativeAdNetwork>(); }

void NativeAdNetwork::SetScript(NativeAdScript script) { script_ = std::move(script); }

// Only the first request schedules the Initialised event; later ones just join the list. The frame
// is stored so that a completion never runs in the frame it was asked for, even when the network
// is already initialised. If the script gives no frame count, nothing is scheduled and the
// completions keep waiting.
std::uint64_t NativeAdNetwork::AddCompletion(std::function<void()> run) {
  const std::int64_t frame = Runtime::Current().Frame();
  if (!initialising_ && !initialised_) {
    initialising_ = true;
    if (script_.initialiseAfterFrames)
      Schedule(*script_.initialiseAfterFrames, {EventKind::Initialised, 0, 0, {}, 0});
  }
  completions_.push_back({++nextTicket_, frame, std::move(run)});
  return nextTicket_;
}

// Impressions, clicks and paid events of ads this loader has already delivered stay scheduled.
void NativeAdNetwork::DropRequests(const NativeAdLoader& loader) {
  const std::uint64_t id = loader.Id();
  scheduled_.DropIf([id](const Scheduled& s) {
    return s.loaderId == id && (s.kind == EventKind::Loaded || s.kind == EventKind::Failed);
  });
}

void NativeAdNetwork::DropCompletion(std::uint64_t ticket) {
  std::erase_if(completions_, [ticket](const Completion& c) { return c.ticket == ticket; });
  // One of the batch that is running: it must not run after its owner has gone.
  for (Completion& c : runningCompletions_)
    if (c.ticket == ticket) c.run = nullptr;
}

// Numbers are not reused, so a late event cannot reach a newer loader that happens to sit at the
// same address.
NativeAdLoader* NativeAdNetwork::FindLoader(std::uint64_t id) const {
  for (NativeAdLoader* loader : loaders_)
    if (loader->Id() == id) return loader;
  return nullptr;
}

// The last answer repeats: with two answers, index 0 gives the first, and 1, 2 or 5 gives the
// second.
const NativeAdAnswer& NativeAdNetwork::AnswerAt(std::size_t index) const {
  if (script_.loads.empty()) return kNoFill;
  return script_.loads[std::min(index, script_.loads.size() - 1)];
}

// The count runs over all loaders of the network, so the script's answers go out in the order of
// the requests, whichever loader makes them. An Unanswered entry uses up its place too.
void NativeAdNetwork::Request(NativeAdLoader& loader) {
  const std::size_t index = static_cast<std::size_t>(loadCount_++);
  Note("load {}", loader.AdUnitId());
  const NativeAdAnswer& answer = AnswerAt(index);
  if (answer.kind == NativeAdAnswer::Kind::Unanswered) return;
  const EventKind kind = answer.kind == NativeAdAnswer::Kind::Loaded ? EventKind::Loaded : EventKind::Failed;
  Schedule(answer.afterFrames, {kind, loader.Id(), index, {}, 0});
}

void NativeAdNetwork::OnRegistered(const std::shared_ptr<NativeAd>& ad) {
  // The first registered view is the advertisement on screen: its impression and click follow.
  if (ad->shownScheduled_) return;
  // Set once per ad, so registering further views does not repeat the events.
  ad->shownScheduled_ = true;
  if (ad->impressionAfterFrames_) {
    // Raised to 1 here as well as in Schedule, so that paid values stay one frame behind: a
    // scripted 0 gives the impression after 1 frame and the paid values after 2.
    const int after = std::max(*ad->impressionAfterFrames_, 1);
    Schedule(after, {EventKind::Impression, ad->loaderId_, 0, ad, 0});
    for (const std::int64_t value : ad->paidValues_)
      Schedule(after + 1, {EventKind::Paid, ad->loaderId_, 0, ad, value});
  }
  if (ad->clickAfterFrames_) Schedule(*ad->clickAfterFrames_, {EventKind::Clicked, ad->loaderId_, 0, ad, 0});
}

void NativeAdNetwork::Schedule(int afterFrames, Scheduled event) {
  scheduled_.Schedule(Runtime::Current().Frame() + std::max(afterFrames, 1), std::move(event));
}

void NativeAdNetwork::DeliverEvent(const Scheduled& event) {
  switch (event.kind) {
    case EventKind::Initialised:
      initialised_ = true;
      initialising_ = false;
      Note("initialised");
      break;
    case EventKind::Loaded:
    case EventKind::Failed: {
      NativeAdLoader* loader = FindLoader(event.loaderId);
      if (loader == nullptr) break;  // destroyed meanwhile: the answer goes nowhere
      const NativeAdAnswer& answer = AnswerAt(event.answer);
      if (event.kind == EventKind::Failed) {
        Note("failed {}", answer.failure);
        // A copy runs: the handler may destroy the loader it belongs to.
        if (const auto handler = loader->onFailed) handler(answer.failure);
        break;
      }
      // Only the handler can keep the ad: if nobody stores the pointer, the ad dies at the end of
      // this case and its number stays used.
      auto ad = std::make_shared<NativeAd>(*this, ++adCount_, loader->Id(), answer);
      Note("loaded ad {}", ad->Number());
      if (const auto handler = loader->onLoaded) handler(ad);
      break;
    }
    case EventKind::Impression:
    case EventKind::Clicked:
    case EventKind::Paid: {
      const std::shared_ptr<NativeAd> ad = event.ad.lock();
      // The locked pointer keeps the ad alive while a handler runs, even if the handler lets go of
      // the last other reference.
      if (!ad || ad->IsDestroyed()) break;
      if (event.kind == EventKind::Paid) {
        Note("paid ad {} {}", ad->Number(), event.value);
        if (const auto handler = ad->paid_) handler(event.value);
        break;
      }
      const bool impression = event.kind == EventKind::Impression;
      Note("{} ad {}", impression ? "impression" : "clicked", ad->Number());
      // Paid events go to the ad itself, but impressions and clicks belong to the loader, so they
      // are noted and then lost if it has been destroyed.
      NativeAdLoader* loader = FindLoader(event.loaderId);
      if (loader == nullptr) break;
      if (const auto handler = impression ? loader->onImpression : loader->onClicked) handler();
      break;
    }
  }
}

void NativeAdNetwork::DeliverDue() {
  // Events come before completions, so an Initialised event due now lets the waiting completions
  // run in this same frame.
  const std::int64_t frame = Runtime::Current().Frame();
  // What an event schedules for this frame waits for the next one.
  scheduled_.DeliverDue(frame, [this](const Scheduled& event) { DeliverEvent(event); });
  if (!initialised_) return;
  // Completions asked for in an earlier frame run now, in the order they were asked for.
  runningCompletions_.clear();
  // The batch is moved out before anything runs, so a completion that asks for another one adds to
  // completions_ without disturbing the loop below. Asked for in frame 10, a completion can run
  // from frame 11 on.
  std::erase_if(completions_, [&](Completion& c) {
    if (c.frame >= frame) return false;
    runningCompletions_.push_back(std::move(c));
    return true;
  });
  // Each function is copied before the call, because DropCompletion may empty the stored one while
  // it runs; dropped entries stay in place as empty functions and are skipped.
  for (std::size_t i = 0; i < runningCompletions_.size(); ++i)
    if (const auto run = runningCompletions_[i].run) RunLoggingFailure(kCompletionFailure, run);
  // Releases what the completions captured now rather than in the next frame, while the list keeps
  // its capacity.
  runningCompletions_.clear();
}

}  // namespace platform
