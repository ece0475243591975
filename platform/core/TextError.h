// An error whose message may hold any byte, a NUL included. what() can give a message only up to its
// first NUL, so code that reports an error takes the text from ErrorText.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class TextError : public std::runtime_error {
 public:
  explicit TextError(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
  const std::string& Message() const noexcept { return *message_; }

 private:
  std::shared_ptr<const std::string> message_;  // shared, so copying the error cannot throw
};

// The whole message of `error`: a TextError's own, else what().
inline std::string ErrorText(const std::exception& error) {
  if (const auto* text = dynamic_cast<const TextError*>(&error)) return text->Message();
  return error.what();
}

}  // namespace platform
