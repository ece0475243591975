// Base of everything the asset store hands out, so that one store can hold assets of every kind and
// answer none for a path that holds a different kind.
#pragma once

namespace platform {

class Asset {
 public:
  virtual ~Asset() = default;

 protected:
  Asset() = default;
  Asset(const Asset&) = default;
  Asset& operator=(const Asset&) = default;
};

}  // namespace platform
