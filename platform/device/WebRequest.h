// A web request for the bytes at a link, answered in a later frame. The stand-in has no network: it
// serves "file://" links from the disk and fails every other one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Rules:
// - Get made in frame F (or between the steps after F) is done from frame F + 1 on; a sequence that
//   waits a frame at a time sees it done at its first resumption.
// - A "file://" link is read from the file it names, whole and within the limit of BoundedRead.h;
//   a missing or unreadable file, and any other kind of link, fail with an error text.
class WebRequest {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);

  const std::string& Url() const { return url_; }
  bool IsDone() const;
  // Done, and the bytes arrived.
  bool Succeeded() const { return IsDone() && error_.empty(); }
  // Empty until done.
  const std::string& Bytes() const;
  const std::string& Error() const;

  WebRequest(std::string url, std::int64_t frame);

 private:
  std::string url_;
  std::int64_t frame_;
  std::string bytes_;
  std::string error_;
};

}  // namespace platform
