/*
 * Carries saves to the backend in stages: Enqueue collects them in pending_, Commit puts the
 * latest text of each identifier into unwritten_ and queue_, and WriteNext passes queued ones to
 * the backend, on the writer thread or inside Commit. Reads look in unwritten_ first and go to the
 * backend only for identifiers not found there. mutex_ guards what both threads share and
 * backendMutex_ guards the backend calls; neither is held while the other is taken. Failed writes
 * are collected as text and logged later, outside the lock.
 */
#include "platform/data/SaveStore.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

bool IsStoredNone(std::string_view text) {
  // Blank text counts as none too. Otherwise only the trimmed middle is compared: in " null\n"
  // first is 1 and last is 4, which leaves four characters.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1) == "null";
}

}  // namespace

SaveStore::SaveStore() : backend_(std::make_shared<MemorySaveBackend>()) {
  Runtime::Current().AddPhaseWork(FrameSlot::SaveCommit, [this] { Commit(); });
}

SaveStore::~SaveStore() {
  {
    // Set under the lock, so the writer cannot check its condition, miss the change and then sleep
    // through the notify.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wakeWriter_.notify_one();
  if (writer_.joinable()) writer_.join();
  // Comes after the join, so failures of the last writes are logged too.
  LogWriteFailures();
}

SaveStore& SaveStore::Current() { return Runtime::Current().Facility<SaveStore>(); }

bool SaveStore::ExistsImpl(std::string_view identifier) const {
  {
    const std::lock_guard lock(mutex_);
    if (unwritten_.contains(identifier)) return true;
  }
  // Nothing of this identifier is committed and unwritten, and only this thread commits: the
  // backend holds its latest record.
  const std::lock_guard lock(backendMutex_);
  return backend_->Exists(identifier);
}

std::optional<std::string> SaveStore::ReadImpl(std::string_view identifier) {
  std::optional<std::string> text;
  bool readable = true;
  std::string reason;
  {
    const std::lock_guard lock(mutex_);
    // Copied under the lock, because the writer may erase the entry once its write ends.
    if (const auto it = unwritten_.find(identifier); it != unwritten_.end()) text = *it->second.content;
  }
  if (!text) {
    const std::lock_guard lock(backendMutex_);
    try {
      text = backend_->Read(identifier);
    } catch (const std::exception& e) {
      readable = false;
      reason = e.what();
    }
  }
  // Refuse locks backendMutex_ itself, so it is called only after the guard above is released.
  if (!readable) Refuse(identifier, reason);
  if (!text || IsStoredNone(*text)) return std::nullopt;
  return text;
}

void SaveStore::Refuse(std::string_view identifier, std::string_view reason) {
  std::string detail = "cannot read \"" + std::string(identifier) + "\": " + std::string(reason);
  bool unwritten = false;
  {
    const std::lock_guard lock(mutex_);
    unwritten = unwritten_.contains(identifier);
  }
  // A record read from the store's own copy is on its way to the backend, which replaces the file.
  if (!unwritten) {
    const std::lock_guard lock(backendMutex_);
    try {
      if (const auto bad = backend_->MoveAside(identifier)) detail += "; moved aside as \"" + *bad + "\"";
    } catch (const std::exception& e) {
      detail += "; cannot move it aside: " + std::string(e.what());
    }
  }
  throw SaveStoreError(detail);
}

void SaveStore::Enqueue(std::string identifier, std::string content) {
  pending_.emplace_back(std::move(identifier), std::move(content));
}

void SaveStore::Commit() {
  if (hasFailures_.load(std::memory_order_acquire)) LogWriteFailures();
  if (pending_.empty()) return;
  // Taken out whole first, so a listener that saves adds to the next commit and not to the batch
  // being walked.
  auto batch = std::move(pending_);
  pending_.clear();
  // The records handed to the writer, kept here for the listeners: the writer may drop its copy.
  std::vector<std::shared_ptr<const std::string>> written(batch.size());
  {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      // References, not a structured binding: clang 14 refuses a lambda capturing one.
      const std::string& identifier = batch[i].first;
      std::string& content = batch[i].second;
      const bool supersededInFrame = std::any_of(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(),
                                                 [&](const auto& later) { return later.first == identifier; });
      // With saves A1, B1, A2 in one frame, A1 is skipped here: its text stays in the batch for
      // the listeners, and written[0] stays null.
      if (supersededInFrame) continue;
      written[i] = std::make_shared<const std::string>(std::move(content));
      auto& entry = unwritten_[identifier];
      entry.content = written[i];
      entry.version = ++lastVersion_;
      // An identifier already waiting keeps its place in the queue and is written with the newer
      // text.
      if (!entry.queued) {
        entry.queued = true;
        queue_.push_back(identifier);
      }
    }
    if (!writerThread_) {
      while (!queue_.empty()) WriteNext(lock);
    } else if (!writer_.joinable()) {
      writer_ = std::thread([this] { WriterLoop(); });
    }
  }
  if (writerThread_) wakeWriter_.notify_one();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const std::string& content = written[i] ? *written[i] : batch[i].second;
    for (const auto& listener : listeners_) listener(batch[i].first, content);
  }
  if (!writerThread_) LogWriteFailures();
}

void SaveStore::FlushImpl() {
  Commit();
  WaitUntilWritten();
  LogWriteFailures();
}

void SaveStore::SetBackend(std::shared_ptr<SaveBackend> backend) {
  // Queued writes must reach the old backend first, as WriteNext uses whichever is set when it
  // runs; saves still in pending_ go to the new one.
  WaitUntilWritten();
  writerThread_ = backend->WritesOnWriterThread();
  const std::lock_guard lock(backendMutex_);
  backend_ = std::move(backend);
}

void SaveStore::WaitUntilWritten() {
  std::unique_lock lock(mutex_);
  allWritten_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void SaveStore::LogWriteFailures() {
  std::vector<std::string> failures;
  {
    const std::lock_guard lock(mutex_);
    failures.swap(failures_);
    // Cleared under the same lock as the swap, so a failure reported afterwards raises it again.
    hasFailures_.store(false, std::memory_order_release);
  }
  for (const auto& failure : failures) EngineLog::Error(failure);
}

void SaveStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wakeWriter_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    if (queue_.empty()) return;  // ending, with everything committed written
    WriteNext(lock);
  }
}

void SaveStore::WriteNext(std::unique_lock<std::mutex>& lock) {
  const std::string identifier = std::move(queue_.front());
  queue_.pop_front();
  auto& entry = unwritten_.at(identifier);
  // Cleared before the write, so that a commit made during it queues the identifier again.
  entry.queued = false;
  const auto content = entry.content;
  // If version 5 is being written when 6 is committed, the check after the write finds 6 and keeps
  // the entry.
  const auto version = entry.version;
  writing_ = true;
  lock.unlock();

  std::string failure;
  {
    const std::lock_guard backendLock(backendMutex_);
    try {
      backend_->Write(identifier, *content);
    } catch (const std::exception& e) {
      failure = "SaveStore: cannot write \"" + identifier + "\": " + e.what();
    }
  }

  lock.lock();
  writing_ = false;
  // A newer commit of the identifier during the write stays for its own turn.
  if (const auto it = unwritten_.find(identifier); it != unwritten_.end() && it->second.version == version)
    unwritten_.erase(it);
  if (!failure.empty()) {
    failures_.push_back(std::move(failure));
    hasFailures_.store(true, std::memory_order_release);
  }
  if (queue_.empty()) allWritten_.notify_all();
}

}  // namespace platform
