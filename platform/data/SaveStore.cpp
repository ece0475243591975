#include "platform/data/SaveStore.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

bool IsStoredNone(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1) == "null";
}

}  // namespace

SaveStore::SaveStore() : backend_(std::make_shared<MemorySaveBackend>()) {
  Runtime::Current().AddPhaseWork(FramePhase::SaveCommit, [this] { Commit(); });
}

SaveStore::~SaveStore() = default;

SaveStore& SaveStore::Current() { return Runtime::Current().Facility<SaveStore>(); }

bool SaveStore::ExistsImpl(std::string_view identifier) const { return backend_->Exists(identifier); }

std::optional<std::string> SaveStore::ReadImpl(std::string_view identifier) {
  std::optional<std::string> text;
  try {
    text = backend_->Read(identifier);
  } catch (const std::exception& e) {
    Refuse(identifier, e.what());
  }
  if (!text || IsStoredNone(*text)) return std::nullopt;
  return text;
}

void SaveStore::Refuse(std::string_view identifier, std::string_view reason) {
  std::string detail = "cannot read \"" + std::string(identifier) + "\": " + std::string(reason);
  try {
    if (const auto bad = backend_->MoveAside(identifier)) detail += "; moved aside as \"" + *bad + "\"";
  } catch (const std::exception& e) {
    detail += "; cannot move it aside: " + std::string(e.what());
  }
  throw SaveStoreError(detail);
}

void SaveStore::Enqueue(std::string identifier, std::string content) {
  pending_.emplace_back(std::move(identifier), std::move(content));
}

void SaveStore::Commit() {
  if (pending_.empty()) return;
  auto batch = std::move(pending_);
  pending_.clear();
  for (const auto& [identifier, content] : batch) {
    try {
      backend_->Write(identifier, content);
    } catch (const std::exception& e) {
      EngineLog::Error("SaveStore: cannot write \"" + identifier + "\": " + e.what());
      continue;
    }
    for (const auto& listener : listeners_) listener(identifier, content);
  }
}

}  // namespace platform
