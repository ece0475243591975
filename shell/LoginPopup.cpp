/*
 * Sets up a login form's two input fields on the first frame, giving each its content type and
 * placeholder text.
 */
#include "shell/LoginPopup.h"

#include "platform/ui/Text.h"

namespace {

// A field left unassigned is skipped, so one missing field does not stop the other from being
// prepared.
void Prepare(platform::InputField* field, platform::InputContentType type, const char* placeholderText) {
  if (field == nullptr) return;
  field->SetContentType(type);
  // A placeholder that is an image, say, keeps what it shows.
  if (auto* text = dynamic_cast<platform::Text*>(field->placeholder)) text->SetText(placeholderText);
}

}  // namespace

void LoginPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  InitUi();
}

void LoginPopup::InitUi() {
  Prepare(usernameTextField, platform::InputContentType::EmailAddress, "Enter username or email");
  Prepare(passwordTextField, platform::InputContentType::Password, "Enter Password");
}
