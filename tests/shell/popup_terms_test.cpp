/*
 * Walks the object trees of five fetched popups for the terms on their localised texts, pools
 * these with four literal terms, then looks up the pool under one language after another. The pool
 * is a set, so a term two popups share is looked up once per language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PopupFixture.h"

#include "shell/AppScene.h"

namespace {

class PopupTermsTest : public testing_support::PopupFixture {};

// An object without a localised text, or with an empty term, adds nothing, but its children are
// still searched.
void CollectTerms(const platform::SceneObject& object, std::set<std::string>& terms) {
  if (const auto* text = object.GetComponent<platform::LocalizedText>();
      text != nullptr && !text->Term().empty())
    terms.insert(text->Term());
  for (const platform::SceneObject* child : object.Children()) CollectTerms(*child, terms);
}

// Every caption of the popups, and the terms their openers set, in every bundled language.
TEST_F(PopupTermsTest, EveryTermThePopupsShowIsInEveryBundledLanguage) {
  RegisterAppAssets();
  std::set<std::string> terms{"key_alert", "key_camera_permission_message", "key_ads_unavail",
                              "key_try_again"};
  for (const std::string& name : {GameConstants::POPUP_SETTING_NAME, GameConstants::POPUP_ALERT_NAME,
                                  GameConstants::POPUP_LOST_INTERNET_NAME, GameConstants::POPUP_RATE_NAME,
                                  GameConstants::LANGUAGE_POPUP}) {
    auto popup = platform::PopupDatabase::Fetch(name);
    ASSERT_TRUE(popup) << name;
    // Kept apart from the pool so that a popup without a single term fails under its own name.
    std::set<std::string> own;
    CollectTerms(popup->Object(), own);
    EXPECT_FALSE(own.empty()) << name << " shows localised captions";
    terms.insert(own.begin(), own.end());
  }
  auto& localization = platform::Localization::Get();
  const auto languages = localization.Languages();
  // Pins the order too, and keeps an empty list from passing the loop below without a lookup.
  EXPECT_EQ(languages, (std::vector<std::string>{"English", "French", "Spanish"}));
  for (const auto& language : languages) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const auto& term : terms) EXPECT_TRUE(localization.TryTranslate(term)) << language << ": " << term;
  }
}

}  // namespace
