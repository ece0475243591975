/*
 * Runs the language popup on the real popup stack: a test pushes it by name, lets frames pass
 * until it is marked or visible, then switches toggles and reads back the current language, the on
 * and off states and the labels. Switching acts through the shared localization state, so a choice
 * also shows in other open popups. The last test follows the recorded ad calls while stacked
 * popups close one after the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ads/AdsHelper.h"
#include "platform/ui/BackKey.h"
#include "shell/LocalizationPopup.h"

using platform::PopupContainer;
using platform::Ref;
using platform::Toggle;
using Texts = std::vector<std::string>;

namespace {

class LanguagePopupTest : public testing_support::PopupFixture {
 protected:
  static Toggle& Language(const Ref<PopupContainer>& popup, const std::string& name) {
    return Part<Toggle>(popup, "Languages/" + name);
  }
  // One digit per entry of _toggles, in list order. The template lists English, French, Spanish,
  // so "100" means English is on and "010" French.
  static std::string States(const Ref<PopupContainer>& popup) {
    std::string states;
    for (const Toggle* t : popup->Object().GetComponent<LocalizationPopup>()->_toggles)
      states += t->IsOn() ? '1' : '0';
    return states;
  }
  static std::string Current() { return platform::Localization::Get().CurrentLanguage(); }
  // The log from the marking's first line on.
  Texts MarkingLines() const {
    const Texts lines = log.Texts();
    // If the heading was never logged, find gives the end and the result is empty, which the
    // caller's size check reports.
    const auto at = std::find(lines.begin(), lines.end(), "~~~~~~~~~~~~~ _PostInit");
    return Texts(at, lines.end());
  }
};

// Marked one frame after the set-up, just before the show begins: the current language on, the
// others off, three lines per toggle.
TEST_F(LanguagePopupTest, OpeningMarksTheCurrentLanguage) {
  // Read before the push, so the later sum of exactly two frames also proves that pushing runs no
  // frame itself.
  const std::int64_t pushed = Rt().Frame();
  Ref<PopupContainer> popup = Push(GameConstants::LANGUAGE_POPUP);
  Frames(2);
  EXPECT_EQ(Rt().Frame(), pushed + 2);
  EXPECT_EQ(States(popup), "100");
  EXPECT_TRUE(popup->IsShowing());
  // The heading and three lines for each of three languages make ten expected lines.
  Texts expected{"~~~~~~~~~~~~~ _PostInit"};
  for (const char* language : {"English", "French", "Spanish"})
    for (const std::string& line :
         {std::string("language : ") + language, std::string("currentLanguage : English"),
          std::string("isOn : ") + (language == std::string("English") ? "True" : "False")})
      expected.push_back(line);
  const Texts marking = MarkingLines();
  // Must stop the test here, since the next line would otherwise step past the end of a shorter
  // log. Lines after the first ten are allowed.
  ASSERT_GE(marking.size(), expected.size());
  EXPECT_EQ(Texts(marking.begin(), marking.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  // Each language is labelled in its own tongue, even while English is the current one.
  EXPECT_EQ(Part<platform::Text>(popup, "Languages/French/Label").GetText(), "Français");
}

// A choice applies at once, every localised text follows, the group turns the old one off, and the
// popup stays open.
TEST_F(LanguagePopupTest, TurningAToggleOnSwitchesEveryTextAtOnce) {
  // Shown first so that a second popup with localised texts lies underneath when the language
  // changes.
  Ref<PopupContainer> settings = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(settings);
  Ref<PopupContainer> popup = Push(GameConstants::LANGUAGE_POPUP);
  UntilVisible(popup);
  ASSERT_TRUE(Language(popup, "French").Click());
  EXPECT_EQ(Current(), "French");
  EXPECT_EQ(States(popup), "010");
  EXPECT_EQ(Label(popup, "Title"), "Langue");
  EXPECT_EQ(Label(settings, "Toggles/soundToggle/Label"), "Son") << "the popup below follows too";
  // Long enough for a hiding animation to finish, had the choice started one.
  Frames(kAnimationFrames + 1);
  EXPECT_TRUE(popup->IsVisible());

  // French is already on, so this click asks to turn it off. The group refuses because no other
  // toggle is on.
  ASSERT_TRUE(Language(popup, "French").Click());
  EXPECT_EQ(States(popup), "010") << "switching the only one off is refused";
  // Two switches with no frame between them: the later one wins, and the settings title is English
  // again.
  Language(popup, "Spanish").UserSwitch(true);
  Language(popup, "English").UserSwitch(true);
  EXPECT_EQ(Current(), "English");
  EXPECT_EQ(Label(settings, "Title"), "Settings");
}

// With no toggle of the current language, each is set off in turn; the group keeps on the one it
// must, and no language is applied, since each toggle's action is attached after its own step.
TEST_F(LanguagePopupTest, WithNoToggleOfTheCurrentLanguageTheGroupKeepsOneOnAndNothingApplies) {
  platform::PopupDatabase::Register("TwoLanguages", [](platform::SceneObject& root) {
    root.AddComponent<PopupContainer>();
    auto& popup = root.AddComponent<LocalizationPopup>();
    popup._toggleGroup = &root.AddComponent<platform::ToggleGroup>();
    for (const char* language : {"French", "Spanish"}) {
      auto& object = root.GetScene().CreateObject(language, &root);
      auto& toggle = object.AddComponent<Toggle>();
      // The list is still empty on the first pass, so French starts on and Spanish off; the toggle
      // joins the list at the end of the pass.
      toggle.SetInitialState(popup._toggles.empty());
      toggle.SetGroup(popup._toggleGroup);
      object.AddComponent<platform::LanguageSetter>(language);
      popup._toggles.push_back(&toggle);
    }
  });
  Ref<PopupContainer> popup = Push("TwoLanguages");
  UntilVisible(popup);
  // English is current, so both toggles are told to go off. Spanish is off already and French is
  // refused as the last one on, which leaves "10".
  EXPECT_EQ(States(popup), "10");
  EXPECT_EQ(Current(), "English");
  // From here the actions are attached, so the same toggles now do apply their language.
  Part<Toggle>(popup, "Spanish").UserSwitch(true);
  EXPECT_EQ(Current(), "Spanish");
  Part<Toggle>(popup, "French").UserSwitch(true);
  EXPECT_EQ(Current(), "French");
}

TEST_F(LanguagePopupTest, AToggleOfALanguageTheFacilityDoesNotKnowChangesNothing) {
  Ref<PopupContainer> popup = Push(GameConstants::LANGUAGE_POPUP);
  UntilVisible(popup);
  // Changed after the set-up, so the name has to be read at the moment of switching. A name
  // remembered from the set-up would apply French and fail the check.
  Language(popup, "French").Object().GetComponent<platform::LanguageSetter>()->language = "Klingon";
  Language(popup, "French").UserSwitch(true);
  EXPECT_EQ(Current(), "English");
}

// Opened from the settings popup: one sorting order higher; closing it brings back the settings
// popup's rectangle, and closing that brings back the banner it covered.
TEST_F(LanguagePopupTest, OverTheSettingsPopupEachRestoresWhatItCovered) {
  // Set before the settings popup opens, so that there is a banner for it to cover and later bring
  // back.
  ServiceLocator::Instance().Resolve<AdsHelper>().IsBannerShowing = true;
  Ref<PopupContainer> settings = Push(GameConstants::POPUP_SETTING_NAME);
  UntilVisible(settings);
  ASSERT_TRUE(Part<platform::Button>(settings, "languageButton").Tap());
  // The button opens the popup and hands back no reference, so it is looked up among the live
  // containers by its object's name.
  PopupContainer* language = nullptr;
  for (platform::ViewContainer* c : platform::UiSystem::Get().Containers())
    if (c->Object().Name() == GameConstants::LANGUAGE_POPUP) language = dynamic_cast<PopupContainer*>(c);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->_customSortingOrder, settings->_customSortingOrder + 1);
  UntilVisible(language);
  Frames(2);

  const auto calls = [this] {
    Texts plain;
    // Drops the first word of each entry, up to its first space. An entry without a space is kept
    // whole, because npos + 1 wraps to 0.
    for (const auto& a : ads) plain.push_back(a.substr(a.find(' ') + 1));
    return plain;
  };
  const std::string flagRead = R"(GetRemoteConfigBoolValue("show_native_ads"))";
  // Emptied before each press, so the lists compared below hold just the calls made from that
  // closing on.
  ads.clear();
  ASSERT_TRUE(platform::BackKey::Press());
  Frames(kAnimationFrames + 1);
  EXPECT_TRUE(settings->IsVisible());
  // No ShowBanner here: the settings popup is still open, and the banner has to wait for its
  // closing.
  EXPECT_EQ(calls(), (Texts{"HideRECTAds", "HideBanner", "HideRECTAds", "ShowRECTAds(3)", flagRead}))
      << "the settings popup's rectangle comes back";
  EXPECT_EQ(PopupStackRegistry::GetStack(PopupStackRegistry::kDefaultCategory).Count(), 1u);
  Frames(10);
  ads.clear();
  ASSERT_TRUE(platform::BackKey::Press());
  Frames(kAnimationFrames + 1);
  // The reference itself tests false, so the popup is gone and not merely hidden.
  EXPECT_FALSE(settings);
  EXPECT_EQ(calls(), (Texts{"HideRECTAds", "ShowBanner", flagRead})) << "the banner it covered comes back";
}

}  // namespace
