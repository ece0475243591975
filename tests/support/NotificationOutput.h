// What the notification service writes at every start-up (dozens of log lines, its record's saves), for
// suites about other services that compare whole logs or save lists and leave it out.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A log line of the service ("log AndroidNotificationHelper...", with or without the player's frame
// prefix) or a save of its record ("save notification.dat ...", or the bare identifier).
inline bool IsNotificationServiceOutput(std::string_view line) {
  return line.find("log AndroidNotificationHelper") != std::string_view::npos ||
         line.find("save notification.dat ") != std::string_view::npos ||
         line.starts_with("notification.dat");
}

inline std::vector<std::string> WithoutNotificationService(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return IsNotificationServiceOutput(line); }),
              lines.end());
  return lines;
}

}  // namespace testing_support
