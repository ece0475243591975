/*
 * Sends command lines to a small scene and checks the error text, the events the controls raise
 * and the lines written to the trace. The fixture's listeners write each event to a journal, so
 * one comparison at the end of a test shows which controls reacted and in what order. Run passes a
 * line to the control commands and returns its error, empty on success. The dump, audio and web
 * view tests read a trace held in a string instead, and the last test takes the same commands
 * through the whole player.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "PlayerScript.h"
#include "platform/core/Transform.h"
#include "platform/device/Audio.h"
#include "platform/device/Camera.h"
#include "platform/device/PageView.h"
#include "platform/device/SoundEffects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Skeleton.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "player/AudioTrace.h"
#include "player/ControlCommands.h"
#include "player/Trace.h"
#include "player/UiCommands.h"
#include "player/WebViewTrace.h"

using platform::SceneObject;
using Texts = std::vector<std::string>;

namespace {

// A screen with two panels that both hold a "Fire" button, a toggle and a dropdown, and a popup with
// its own "Ok" button; every press and switch is written to the journal.
class ControlCommandsTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    auto& scene = Rt().GetScene();
    SceneObject& screen = scene.CreateObject("Screen");
    // Left is created before Right, and the tests count on that order: a bare "Fire" means the one
    // in Left for as long as Left is active.
    for (const char* panelName : {"Left", "Right"}) {
      SceneObject& panel = scene.CreateObject(panelName, &screen);
      auto& fire = scene.CreateObject("Fire", &panel).AddComponent<platform::Button>();
      // Copied into each listener by value, because the listeners run long after this loop
      // variable is gone.
      const std::string tag = panelName;
      fire.onPointerDown.AddListener([this, tag] { journal.push_back(tag + " down"); });
      fire.onPointerUp.AddListener([this, tag] { journal.push_back(tag + " up"); });
      fire.onPointerClick.AddListener([this, tag] { journal.push_back(tag + " click"); });
    }
    auto& loop = scene.CreateObject("Loop", &screen).AddComponent<platform::Toggle>();
    loop.onTurnedOn.AddListener([this] { journal.push_back("loop on"); });
    loop.onTurnedOff.AddListener([this] { journal.push_back("loop off"); });
    auto& timer = scene.CreateObject("Timer", &screen).AddComponent<platform::Dropdown>();
    timer.options = {{"Off"}, {"5 s"}, {"10 s"}};
    timer.onValueChanged.AddListener(
        [this, &timer] { journal.push_back("timer " + std::to_string(timer.Value())); });
  }
  // The returned bool says whether the line is a control command at all, not whether it worked: a
  // failing tap still gives true together with an error text.
  std::string Run(const std::string& line) {
    std::string error;
    EXPECT_TRUE(player::RunControlCommand(line, error)) << line;
    return error;
  }
  // Dereferences without a check, so the name must exist. It has to find inactive objects too,
  // since a test switches Screen back on through it.
  SceneObject& Find(const std::string& name) { return *Rt().GetScene().FindByName(name); }
  Texts journal;
};

TEST_F(ControlCommandsTest, CommandsWorkTheFirstActiveControlOfTheirName) {
  // A tap raises down, up and click, while press and release raise just their own half. A name may
  // be bare or start at any parent, as Right/Fire and Screen/Right/Fire show.
  EXPECT_EQ(Run("tap Fire"), "");
  EXPECT_EQ(Run("press Right/Fire"), "");
  EXPECT_EQ(Run("release Screen/Right/Fire"), "");
  Find("Left").SetActive(false);
  EXPECT_EQ(Run("tap Fire"), "") << "the first active one";
  EXPECT_EQ(Run("toggle Loop on"), "");
  // Turning on a toggle that is already on raises its event again, hence two "loop on" entries,
  // whereas choosing the same dropdown option twice gives one.
  EXPECT_EQ(Run("toggle Loop on"), "");
  EXPECT_EQ(Run("choose Timer 2"), "");
  EXPECT_EQ(Run("choose Timer 2"), "") << "the chosen option again changes nothing";
  EXPECT_EQ(journal, (Texts{"Left down", "Left up", "Left click", "Right down", "Right up", "Right down",
                            "Right up", "Right click", "loop on", "loop on", "timer 2"}));
  std::string error;
  // False marks a line that belongs to some other group of commands; it is not a failure of this
  // one.
  EXPECT_FALSE(player::RunControlCommand("frames 3", error)) << "not one of these commands";
}

// Rows of a grid are named "Cell 0 to 1": a name runs to the end of the line, or to the last word.
TEST_F(ControlCommandsTest, NamesMayHoldBlanks) {
  auto& scene = Rt().GetScene();
  SceneObject& row = scene.CreateObject("Cell 2 to 3", &Find("Screen"));
  auto& item = scene.CreateObject("Item", &row).AddComponent<platform::Button>();
  item.onPointerClick.AddListener([this] { journal.push_back("row item click"); });
  auto& toggle = scene.CreateObject("Sound on", &row).AddComponent<platform::Toggle>();
  toggle.onTurnedOn.AddListener([this] { journal.push_back("sound on"); });
  // Blanks around the name are trimmed, those inside it are kept.
  EXPECT_EQ(Run("tap  Cell 2 to 3/Item "), "");
  // The last word is the state and the rest is the name: "Cell 2 to 3/Sound on" is switched "on".
  EXPECT_EQ(Run("toggle Cell 2 to 3/Sound on on"), "");
  // Each part of a path has to match a whole name; "Cell 2 to" does not find "Cell 2 to 3".
  EXPECT_EQ(Run("tap Cell 2 to/Item"), "tap Cell 2 to/Item: nothing is named so");
  EXPECT_EQ(journal, (Texts{"row item click", "sound on"}));
}

TEST_F(ControlCommandsTest, UnreachableControlsAndBadArgumentsFail) {
  // Switching off the parent is enough to make Fire inactive. Left is inactive as well but is
  // reported as no control, so the kind of object is checked before its activity.
  Find("Screen").SetActive(false);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap Nothing", "tap Nothing: nothing is named so"},
      {"tap Fire", "tap Fire: it is not active"},
      {"tap Left", "tap Left: it is no control"},
      {"tap Left/Loop", "tap Left/Loop: nothing is named so"},
      {"toggle Fire on", "toggle Fire: it is no toggle"},
      {"choose Loop 1", "choose Loop: it is no dropdown"},
      {"tap", "tap needs the name of a control: tap NAME"},
      {"toggle Loop maybe", "toggle needs a name and on or off: toggle NAME on|off"},
      {"choose Timer -1", "choose needs a name and an option number from 0: choose NAME INDEX"},
      {"choose Timer two", "choose needs a name and an option number from 0: choose NAME INDEX"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(Run(line), expected);
  // The screen is active again, so the option number is the one thing left to refuse. Timer has
  // options 0 to 2, which makes 3 well formed but out of range, unlike the malformed -1 above.
  Find("Screen").SetActive(true);
  EXPECT_EQ(Run("choose Timer 3"), "choose Timer: it has no option 3");
  // None of the refused commands may have raised an event on the way to its error.
  EXPECT_TRUE(journal.empty());
}

// While a popup is shown only the controls inside the one on top can be reached.
TEST_F(ControlCommandsTest, AShownPopupCoversEverythingOutsideIt) {
  auto& popupObject = Rt().GetScene().Instantiate(
      [](SceneObject& root) {
        // Set while the object is being built, so that the popup comes up visible without a call
        // to show it.
        root.AddComponent<platform::PopupContainer>().startHidden = false;
        root.GetScene().CreateObject("Ok", &root).AddComponent<platform::Button>();
      },
      nullptr, "RatePopup");
  auto& popup = *popupObject.GetComponent<platform::PopupContainer>();
  auto& ok = *popupObject.FindChild("Ok")->GetComponent<platform::Button>();
  ok.onPointerClick.AddListener([this] { journal.push_back("ok"); });
  Frames(1);
  ASSERT_TRUE(popup.IsVisible());
  // Fire exists and is active, so the popup alone blocks it; the error names the popup in the way.
  EXPECT_EQ(Run("tap Fire"), "tap Fire: it is under the popup RatePopup");
  EXPECT_EQ(Run("toggle Loop off"), "toggle Loop: it is under the popup RatePopup");
  EXPECT_EQ(Run("tap RatePopup/Ok"), "");
  popup.Hide();
  Frames(1);
  EXPECT_EQ(Run("tap Right/Fire"), "") << "hidden, it covers nothing";
  EXPECT_EQ(journal, (Texts{"ok", "Right down", "Right up", "Right click"}));
}

TEST_F(ControlCommandsTest, DumpShowsChoicesSpritesAnimationsCamerasAndTheLanguageAndTheTraceShowsAudio) {
  std::ostringstream out;
  player::Trace trace(out);
  auto& scene = Rt().GetScene();
  SceneObject& item = scene.CreateObject("Item");
  item.AddComponent<platform::SkeletonAnimation>().SetAnimationName("speak");
  item.AddComponent<platform::SpriteRenderer>().sprite =
      std::make_shared<platform::Sprite>("Sprites/GamePlay/GUN");
  scene.CreateObject("Hand").AddComponent<platform::Image>();
  Find("Timer").GetComponent<platform::Dropdown>()->SetValue(1);
  // The dump shows the camera's name and whether it is playing, not its size or rate.
  auto camera = std::make_shared<platform::CameraTexture>("back", 2340, 1080, 60);
  camera->Play();
  scene.CreateObject("Preview").AddComponent<platform::RawImage>().texture = camera;
  scene.CreateObject("Picture").AddComponent<platform::RawImage>();
  auto& field = scene.CreateObject("Password").AddComponent<platform::InputField>();
  field.contentType = platform::InputContentType::Password;
  // A password field is dumped as one star for each character, so "abc" reads "***" and the text
  // stays out of the trace.
  field.SetText("abc");
  // Loading a table also makes its language the current one, which the last line of the dump
  // reports.
  platform::Localization::Get().LoadTable("French", "{}", "French.json");
  std::string error;
  ASSERT_TRUE(player::RunUiCommand(
      "dump", trace, [] { return true; }, error));
  EXPECT_EQ(error, "");
  const auto dump = testing_support::Kind(testing_support::SplitLines(out.str()), "dump");
  // Each level of the tree is indented by two blanks. An image without a sprite or texture is
  // still listed, with "none".
  EXPECT_EQ(dump, (Texts{"dump Screen", "dump   Left", "dump     Fire", "dump   Right", "dump     Fire",
                         "dump   Loop toggle=off", "dump   Timer dropdown=1",
                         "dump Item sprite=Sprites/GamePlay/GUN anim=speak", "dump Hand sprite=none",
                         "dump Preview texture=camera:back:playing", "dump Picture texture=none",
                         R"(dump Password input="***")", "dump language=French"}));

  // Empties the buffer so that the dump above does not mix with the audio lines.
  out.str("");
  player::TraceAudio(trace);
  auto& source = scene.CreateObject("Speaker").AddComponent<platform::AudioSource>();
  // 50 samples at 100 a second last 0.5 s, which is 15 frames at 30 a second: the stop is stamped
  // frame 15, and the second play, after 16 frames, 0.533.
  source.SetClip(std::make_shared<platform::AudioClip>("Audio/GUN/GUN_1", 50, 100, 1));
  source.Play();
  Frames(16);
  source.mute = true;
  source.Play();
  EXPECT_EQ(testing_support::SplitLines(out.str()),
            (Texts{"[f 0 t 0.000] audio play Audio/GUN/GUN_1", "[f 15 t 0.500] audio stop",
                   "[f 16 t 0.533] audio play Audio/GUN/GUN_1 muted"}));
  // The source still plays; its stop at the runtime's end must not reach this test's trace.
  platform::AudioSystem::Get().SetObserver({});
}

TEST_F(ControlCommandsTest, TheTraceShowsEffectsAndTheWebViewsLoadsAndScripts) {
  std::ostringstream out;
  player::Trace trace(out);
  player::TraceAudio(trace);
  player::TraceWebView(trace);
  auto& effects = platform::SoundEffects::Current();
  effects.Play(std::make_shared<platform::AudioClip>("Audio/UI/Click", 5, 100, 1), {.loop = true});
  auto& page = Rt().GetScene().CreateObject("PageView").AddComponent<platform::PageView>();
  page.Init({}, {});
  // The blank in the query must reach the trace as it was given, not percent-encoded.
  page.LoadURL("https://a.example/offer?adid=a b");
  page.EvaluateJS("Hostra.call('ua=' + navigator.userAgent)");
  Frames(1);
  // Stopping the effects is traced as a line of its own, without a clip name. It comes after one
  // frame, hence the stamp 0.033.
  effects.StopAllEffects();
  EXPECT_EQ(testing_support::SplitLines(out.str()),
            (Texts{"[f 0 t 0.000] audio effect Audio/UI/Click",
                   "[f 0 t 0.000] web load https://a.example/offer?adid=a b",
                   "[f 0 t 0.000] web script Hostra.call('ua=' + navigator.userAgent)",
                   "[f 1 t 0.033] audio effects stop"}));
}

// Through the player: at start-up the play view is hidden, so its controls cannot be tapped.
TEST(PlayerControlsTest, AControlOfAHiddenViewIsAnErrorWithStatusTwo) {
  const auto run = testing_support::PlayScript("until visible SelectModeView\ntap backButton\nframes 1\n");
  EXPECT_EQ(run.status, 2);
  const auto errors = testing_support::Kind(run.lines, "error");
  // The button is found although its view is hidden, so the message says it is not active rather
  // than that nothing has the name.
  EXPECT_EQ(errors, Texts{"error tap backButton: it is not active"});
}

}  // namespace
