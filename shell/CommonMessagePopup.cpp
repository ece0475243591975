/*
 * Passes each term on to its localised text, or drops it when that reference is unset.
 */
#include "shell/CommonMessagePopup.h"

void CommonMessagePopup::SetTitleTermKey(std::string key) {
  if (_titleLocalize != nullptr) _titleLocalize->SetTerm(std::move(key));
}

void CommonMessagePopup::SetMessageTermKey(std::string key) {
  if (_messageLocalize != nullptr) _messageLocalize->SetTerm(std::move(key));
}
