// Every short sequence of network losses, returns and back presses, a few frames apart, must leave
// the lost-internet popup closable: the deferred shows and hides of the framework meet the popup
// stack's bookkeeping here, and one bad ordering leaves a popup on screen that nothing can close.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "bridge/SdkMessages.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/MessageHub.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Ui.h"
#include "shell/PopupStackRegistry.h"

#include "shell/AppScene.h"
#include "shell/SimpleViewController.h"

namespace {

using platform::PopupContainer;

class LostInternetSequencesTest : public testing_support::RootFixture {
 protected:
  void ScriptBridge(testing_support::FakeBridge& bridge) override { bridge.questions["IsOnline"] = true; }
  void SetUp() override {
    RootFixture::SetUp();
    CreateRoot();
    RegisterAppAssets();
    platform::BackKey::SetCooldown(0);
    Frames(1);
  }

  static void Publish(bool available) {
    TavroSdk::Models::NetworkStateEvent message(nullptr);
    message.isAvailable = available;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(message);
  }
  // The lost-internet popups not waiting for their end-of-frame destruction.
  static std::vector<PopupContainer*> LostPopups() {
    std::vector<PopupContainer*> found;
    for (platform::ViewContainer* c : platform::UiSystem::Get().Containers())
      if (c->Object().Name() == GameConstants::POPUP_LOST_INTERNET_NAME && !c->Object().IsPendingDestroy())
        found.push_back(static_cast<PopupContainer*>(c));
    return found;
  }
  static bool OnStack(const PopupContainer* popup) {
    for (const auto& entry : PopupStackRegistry::GetStack("None").Popups())
      if (entry.Get() == popup) return true;
    return false;
  }
  // Once every deferred request has run: what is wrong, or empty.
  static std::string Settled() {
    const auto popups = LostPopups();
    if (popups.size() > 1) return "two lost-internet popups";
    if (!popups.empty() && !popups.front()->IsHidden() && !OnStack(popups.front()))
      return "a shown popup off its stack: neither the back key nor the network's return closes it";
    if (PopupStackRegistry::HasPopupBeingShown() && popups.empty())
      return "counted with no popup: the back key is blocked for good";
    return "";
  }
};

TEST_F(LostInternetSequencesTest, EveryShortSequenceLeavesThePopupClosable) {
  enum Event { Loss, Return, Back };
  constexpr int kSteps = 3;       // after the first loss
  constexpr int kLongestGap = 3;  // frames between two events
  constexpr int kChoices = (kLongestGap + 1) * 3;
  int sequences = 1;
  for (int i = 0; i < kSteps; ++i) sequences *= kChoices;

  for (int code = 0; code < sequences; ++code) {
    std::vector<std::pair<int, Event>> steps{{0, Loss}};
    for (int i = 0, rest = code; i < kSteps; ++i, rest /= kChoices)
      steps.emplace_back((rest % kChoices) / 3, static_cast<Event>(rest % 3));
    std::string name;
    for (const auto& [gap, event] : steps) name += "+" + std::to_string(gap) + "LRB"[event] + " ";

    for (const auto& [gap, event] : steps) {
      Frames(gap);
      if (event == Back) {
        platform::BackKey::Press();
      } else {
        Publish(event == Return);
      }
    }
    Frames(20);
    std::string problem = Settled();
    // Then the user's way out: the network returns, the back key is pressed.
    Publish(true);
    Frames(20);
    for (int i = 0; i < 2; ++i) {
      platform::BackKey::Press();
      Frames(20);
    }
    if (problem.empty() && (!LostPopups().empty() || PopupStackRegistry::HasPopupBeingShown()))
      problem = "still open after the network's return and the back key";
    // Each sequence starts where the last one closed; a failure would spoil the ones after it.
    ASSERT_EQ(problem, "") << "sequence " << name;
  }
}

}  // namespace
