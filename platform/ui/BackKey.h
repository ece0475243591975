// The back-key stream: every accepted press reaches every connected receiver, with a short
// cool-down between accepted presses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// What a receiver is told about one press.
struct BackKeySignal {
  std::int64_t frame = 0;
};

// A connection to the back-key stream. It stays connected while it lives; destroying it (with the
// object that holds it) disconnects it, so no press reaches a destroyed owner.
class BackKeyReceiver {
 public:
  using Callback = std::function<void(const BackKeySignal&)>;

  BackKeyReceiver() = default;
  explicit BackKeyReceiver(Callback callback);
  BackKeyReceiver(const BackKeyReceiver&) = delete;
  BackKeyReceiver& operator=(const BackKeyReceiver&) = delete;
  BackKeyReceiver(BackKeyReceiver&&) = default;
  BackKeyReceiver& operator=(BackKeyReceiver&&) = default;

  // Connecting again does nothing.
  void Connect();
  bool IsConnected() const { return connected_; }

 private:
  std::shared_ptr<Callback> callback_;
  bool connected_ = false;
};

// One per runtime. Press is the input of the back key: a press counts in the last started frame and
// is accepted only when at least the cool-down has passed (in simulated time) since the last
// accepted press. Receivers run in the order they were connected; one connected during a press
// joins from the next press. Press answers whether the press was accepted.
class BackKey {
 public:
  static constexpr double kDefaultCooldownSeconds = 0.2;

  static BackKey& Get();
  static bool Press();
  static void SetCooldown(double seconds);
  static double Cooldown();

 private:
  friend class BackKeyReceiver;
  std::vector<std::weak_ptr<BackKeyReceiver::Callback>> receivers_;
  double cooldown_ = kDefaultCooldownSeconds;
  std::optional<double> lastAccepted_;
};

}  // namespace platform
