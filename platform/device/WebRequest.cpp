/*
 * Reads the link's file during construction but holds the outcome back until the runtime's frame
 * counter has moved past the request's frame. Callers poll for completion; before that, bytes and
 * error both read as empty.
 */
#include "platform/device/WebRequest.h"

#include <filesystem>

#include "platform/core/Runtime.h"
#include "platform/data/BoundedRead.h"

namespace platform {
namespace {
// The accessors return references, so the empty answer needs an object that outlives the call.
const std::string kNothing;
constexpr std::string_view kFileScheme = "file://";
}  // namespace

WebRequest::WebRequest(std::string url, std::int64_t frame) : url_(std::move(url)), frame_(frame) {
  if (!url_.starts_with(kFileScheme)) {
    error_ = "Cannot connect to destination host";
    return;
  }
  const auto read = ReadFileBounded(std::filesystem::path(url_.substr(kFileScheme.size())));
  if (read.Ok()) {
    bytes_ = read.text;
  } else {
    error_ = "the file " + read.Problem();
  }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(std::move(url), Runtime::Current().Frame());
}

bool WebRequest::IsDone() const { return Runtime::Current().Frame() > frame_; }

const std::string& WebRequest::Bytes() const { return IsDone() ? bytes_ : kNothing; }

const std::string& WebRequest::Error() const { return IsDone() ? error_ : kNothing; }

}  // namespace platform
