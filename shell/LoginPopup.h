// The login popup's component: it prepares its two input fields, an e-mail address and a password.
// Nothing in the app opens it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

class LoginPopup : public platform::Component {
 public:
  // Editor data.
  platform::InputField* usernameTextField = nullptr;
  platform::InputField* passwordTextField = nullptr;

 protected:
  void OnFirstFrame() override;

 private:
  void InitUi();
};
