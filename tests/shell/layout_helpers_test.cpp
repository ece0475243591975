/*
 * Builds small scene objects by hand, gives them one helper component and the parts it works on,
 * lets frames pass and reads what changed. Several helpers act some time after being enabled or
 * set up, so tests often check a value both before and after a call of Frames. Where the enabling
 * itself matters, the object is kept inactive until the helper and its fields are in place. The
 * screen ratio arithmetic is checked without a scene, through static functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RootFixture.h"
#include "platform/core/Transform.h"
#include "platform/data/Texture.h"
#include "platform/device/SoundEffects.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/AutoFitParent.h"
#include "shell/ButtonClickSound.h"
#include "shell/ProgressTargetLocalize.h"
#include "shell/ScaleBaseOnScreenRatio.h"
#include "shell/SetAspectRatio.h"

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Texts = std::vector<std::string>;

namespace {

class LayoutHelpersTest : public testing_support::RootFixture {
 protected:
  SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
    return Rt().GetScene().CreateObject(name, parent);
  }
};

// --- ScaleBaseOnScreenRatio --------------------------------------------------------------------

TEST(ScaleBaseOnScreenRatioTest, TheWayFromSixteenByNineFollowsTheLongSideOverTheShortSide) {
  // rawT is the distance from 16:9 before clamping and t the same held to 0..1; towardsLong tells
  // which end it is measured to. For 1080x2340, long over short is 2.1667, and (2.1667 - 1.7778) /
  // (2.5556 - 1.7778) gives 0.5 of the way to 23:9. Below 16:9 the other end is 2208/1768, about
  // 1.2489, so 4:3 gives (1.7778 - 1.3333) / (1.7778 - 1.2489), about 0.84.
  const struct {
    int width, height;
    float rawT, t;
    bool towardsLong;
  } cases[] = {
      {1080, 1920, 0.0f, 0.0f, true},
      {1080, 2340, 0.50000006f, 0.50000006f, true},
      {2340, 1080, 0.50000006f, 0.50000006f, true},  // landscape alike
      {1080, 2400, 0.57142866f, 0.57142866f, true},
      {1080, 2760, 1.0f, 1.0f, true},  // 23:9
      {1080, 3000, 1.2857141f, 1.0f, true},
      {1768, 2208, 1.0f, 1.0f, false},              // unfolded
      {1536, 2048, 0.8403042f, 0.8403042f, false},  // 4:3
      {1000, 1000, 1.4705324f, 1.0f, false},        // square
  };
  for (const auto& c : cases) {
    // Width over height is below one in portrait and above one in landscape, and BlendFor must
    // give the same blend for both.
    const float ratio = static_cast<float>(c.width) / static_cast<float>(c.height);
    const auto blend = ScaleBaseOnScreenRatio::BlendFor(ratio);
    // Compared exactly, so even a reordering of the float arithmetic that moves the last bit fails
    // here.
    EXPECT_EQ(blend.rawT, c.rawT) << c.width << "x" << c.height;
    EXPECT_EQ(blend.t, c.t) << c.width << "x" << c.height;
    EXPECT_EQ(blend.towardsLong, c.towardsLong) << c.width << "x" << c.height;
  }
  // Each axis has its own value at each end, so a mixed-up axis or end shows in the results.
  const Vector3 at169{1, 1, 1}, at239{0.8f, 0.6f, 1}, atUnfold{1.2f, 1.4f, 1};
  EXPECT_EQ(ScaleBaseOnScreenRatio::ScaleFor(1080.0f / 1920.0f, at169, at239, atUnfold), at169);
  EXPECT_EQ(ScaleBaseOnScreenRatio::ScaleFor(1080.0f / 2760.0f, at169, at239, atUnfold), at239);
  // A square screen has a raw value of about 1.47; the clamped one is used, so the scale stops at
  // the unfolded end and does not overshoot it.
  EXPECT_EQ(ScaleBaseOnScreenRatio::ScaleFor(1.0f, at169, at239, atUnfold), atUnfold);
  // Halfway to the long end: x is 1 + (0.8 - 1) * 0.5 = 0.9 and y is 1 + (0.6 - 1) * 0.5 = 0.8.
  // The blend is 0.50000006, hence the tolerant comparison for these two.
  const Vector3 half = ScaleBaseOnScreenRatio::ScaleFor(1080.0f / 2340.0f, at169, at239, atUnfold);
  EXPECT_FLOAT_EQ(half.x, 0.9f);
  EXPECT_FLOAT_EQ(half.y, 0.8f);
  EXPECT_EQ(half.z, 1.0f);
}

TEST(ScaleBaseOnScreenRatioTest, TheEditorsCheckMakesAZeroScaleOne) {
  // The vector is judged as a whole: in the last case y and z are zero, yet nothing is replaced
  // because x is clearly not.
  const struct {
    Vector3 given, kept;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 1}},
      {{0.000001f, 0, 0}, {1, 1, 1}},  // within the engine's vector equality
      {{0.1f, 0, 0}, {0.1f, 0, 0}},
  };
  for (const auto& c : cases) {
    // Stands alone without a scene object, which OnValidate does not need.
    ScaleBaseOnScreenRatio helper;
    helper.scaleAt169 = c.given;
    helper.OnValidate();
    EXPECT_EQ(helper.scaleAt169, c.kept);
  }
}

TEST_F(LayoutHelpersTest, TheScaleIsSetOneFrameAfterEachEnablingFromTheRatioCachedAtStart) {
  // The root is created at this size and caches its ratio, which blends to 0.5. The later
  // 1080x1920 would blend to 0 and leave the scale at one, so the result tells which ratio was
  // used.
  Rt().SetScreenSize(1080, 2340);
  CreateRoot();
  Rt().SetScreenSize(1080, 1920);  // the root's cache is never refreshed
  SceneObject& panel = Make("Panel");
  auto& transform = panel.AddComponent<platform::RectTransform>();
  // Kept inactive while the helper gets its scale, so that the enabling below is the first one.
  panel.SetActive(false);
  auto& helper = panel.AddComponent<ScaleBaseOnScreenRatio>();
  helper.scaleAt239 = {0.5f, 0.5f, 1};
  panel.SetActive(true);
  EXPECT_EQ(transform.localScale, (Vector3{1, 1, 1})) << "not in the frame of the enabling";
  Frames(1);
  // Halfway between 1 and 0.5, from the cached ratio.
  EXPECT_FLOAT_EQ(transform.localScale.x, 0.75f);
  // A value the helper would never produce here, so a second write in the next five frames would
  // show.
  transform.localScale = {3, 3, 3};
  Frames(5);
  EXPECT_EQ(transform.localScale, (Vector3{3, 3, 3})) << "it acts once per enabling";
  // Off and on again counts as a new enabling, and the helper replaces the 3 after one more frame.
  panel.SetActive(false);
  panel.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(transform.localScale.x, 0.75f);
}

// --- SetAspectRatio ----------------------------------------------------------------------------

TEST_F(LayoutHelpersTest, TheFitterTakesTheTexturesRatioAndTheColliderTheScaledRectAtTheEndOfTheFrame) {
  SceneObject& picture = Make("Picture");
  auto& rect = picture.AddComponent<platform::RectTransform>();
  // With the scale of 2 below, the collider must become 800 by 600; a size taken without the scale
  // would be 400 by 300.
  rect.SetSizeDelta({400, 300});
  rect.localScale = {2, 2, 1};
  picture.AddComponent<platform::RawImage>().texture =
      std::make_shared<platform::Texture>("Textures/Wide", 1920, 1080);
  auto& fitter = picture.AddComponent<platform::AspectRatioFitter>();
  auto& collider = picture.AddComponent<platform::BoxCollider>();
  // The fitter and the collider are already there; inactive until the helper is added too, so the
  // enabling finds the object complete.
  picture.SetActive(false);
  picture.AddComponent<SetAspectRatio>();
  picture.SetActive(true);
  // The untouched default. The texture's 1920 / 1080 gives 1.7777778 once the frame has ended.
  EXPECT_EQ(fitter.aspectRatio, 1.0f) << "only at the end of the frame";
  Frames(1);
  EXPECT_EQ(fitter.aspectRatio, 1.7777778f);
  EXPECT_EQ(collider.size, (Vector3{800, 600, 1}));
}

TEST_F(LayoutHelpersTest, AMissingTextureFitterOrColliderSkipsItsStepAndATextureOfNoSizeKeepsTheRatio) {
  // Builds one object per case, leaving out the texture, the fitter or the collider as asked.
  const auto withPicture = [this](const char* name, std::shared_ptr<platform::Asset> texture, bool fitter,
                                  bool collider) -> SceneObject& {
    SceneObject& object = Make(name);
    object.AddComponent<platform::RectTransform>().SetSizeDelta({100, 50});
    object.AddComponent<platform::RawImage>().texture = std::move(texture);
    // Differs from the fitter's default of one, so a ratio that was kept can be told from one that
    // was reset.
    if (fitter) object.AddComponent<platform::AspectRatioFitter>().aspectRatio = 0.5f;
    if (collider) object.AddComponent<platform::BoxCollider>();
    object.AddComponent<SetAspectRatio>();
    return object;
  };
  SceneObject& none = withPicture("none", nullptr, true, true);
  // A height of 0 gives no usable ratio. The fitter's step is skipped with a warning, but the
  // collider is still sized, unlike the case with no texture at all.
  SceneObject& empty =
      withPicture("empty", std::make_shared<platform::Texture>("Textures/Empty", 640, 0), true, true);
  SceneObject& bare =
      withPicture("bare", std::make_shared<platform::Texture>("Textures/Tall", 300, 600), false, true);
  SceneObject& loose =
      withPicture("loose", std::make_shared<platform::Texture>("Textures/Tall", 300, 600), true, false);
  Frames(1);
  EXPECT_EQ(none.GetComponent<platform::AspectRatioFitter>()->aspectRatio, 0.5f);
  EXPECT_EQ(none.GetComponent<platform::BoxCollider>()->size, (Vector3{1, 1, 1})) << "no texture: it stops";
  EXPECT_EQ(empty.GetComponent<platform::AspectRatioFitter>()->aspectRatio, 0.5f);
  EXPECT_EQ(empty.GetComponent<platform::BoxCollider>()->size, (Vector3{100, 50, 1}));
  // A missing fitter does not hold up the collider's step.
  EXPECT_EQ(bare.GetComponent<platform::BoxCollider>()->size, (Vector3{100, 50, 1}));
  EXPECT_EQ(loose.GetComponent<platform::AspectRatioFitter>()->aspectRatio, 0.5f);
  // The whole list is compared: the one warning comes from the texture without a size, and missing
  // parts are passed over silently.
  EXPECT_EQ(log.Tagged(),
            Texts{"warn SetAspectRatio: the texture Textures/Empty has no size; the ratio stays 0.500000"});
}

// --- AutoFitParent -----------------------------------------------------------------------------

TEST_F(LayoutHelpersTest, AutoFitParentStretchesItsRectangleOverItsParentAtItsSetUp) {
  SceneObject& parent = Make("Parent");
  parent.AddComponent<platform::RectTransform>().SetSizeDelta({600, 400});
  SceneObject& child = Make("Child", &parent);
  auto& rect = child.AddComponent<platform::RectTransform>();
  // Anchors, pivot and size all start away from their stretched values, so each check after the
  // frame proves that the helper wrote or changed it.
  rect.anchorMin = rect.anchorMax = {0.2f, 0.2f};
  rect.pivot = {0, 1};
  rect.SetSizeDelta({10, 10});
  child.AddComponent<AutoFitParent>();
  // Adding the component changes nothing yet; the stretching waits for the set-up in the next
  // frame.
  EXPECT_EQ(rect.RectSize(), (Vector2{10, 10}));
  Frames(1);
  EXPECT_EQ(rect.anchorMin, (Vector2{0, 0}));
  EXPECT_EQ(rect.anchorMax, (Vector2{1, 1}));
  EXPECT_EQ(rect.pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rect.RectSize(), (Vector2{600, 400}));
}

// --- ButtonClickSound --------------------------------------------------------------------------

TEST_F(LayoutHelpersTest, ButtonsAndTogglesPlayTheirClickOncePerPointerUpWithTheManagersDefaults) {
  auto clip = std::make_shared<platform::AudioClip>("Audio/UI/Click", 6, 100, 1);
  auto& button = Make("Button").AddComponent<platform::Button>();
  button.Object().AddComponent<ButtonClickSound>().sound = clip;
  auto& toggle = Make("Toggle").AddComponent<platform::Toggle>();
  toggle.Object().AddComponent<ButtonClickSound>().sound = clip;
  // Has neither a button nor a toggle, so the helper finds nothing to listen to and must still get
  // through its set-up.
  Make("Label").AddComponent<ButtonClickSound>().sound = clip;  // nothing to press
  // Lets the helpers set themselves up before the first press.
  Frames(1);
  auto& effects = platform::SoundEffects::Current();
  // Changed after the set-up, so the default volume has to be looked up when the sound plays.
  effects.defaultVolume = 0.7f;
  button.PointerDown();
  EXPECT_TRUE(effects.PlayingEffects().empty()) << "pointer down makes no sound";
  button.PointerUp();
  // A bare click without a pointer is silent. The pointer up before it and the toggle's tap after
  // it make the two sounds counted below.
  button.Click();
  toggle.Tap();
  const auto playing = effects.PlayingEffects();
  ASSERT_EQ(playing.size(), 2U);
  const auto& settings = playing.front().settings;
  EXPECT_EQ(playing.front().clip, clip);
  EXPECT_FALSE(settings.loop);
  EXPECT_EQ(settings.delaySeconds, 0.0f);
  EXPECT_EQ(settings.volume, 0.7f) << "the largest float asks for the default";
  EXPECT_EQ(settings.pitch, 1.0f);
  EXPECT_EQ(settings.position, (Vector3{0, 0, 0}));
  EXPECT_EQ(settings.duckVolume, 0.0f);
  EXPECT_EQ(settings.duckPitch, 1.0f);
  EXPECT_TRUE(toggle.IsOn()) << "the click sound does not take the toggle's own click";
  // Muting leaves the two sounds already in the list and keeps a third from joining them.
  effects.SetEffectsMuted(true);
  button.PointerUp();
  EXPECT_EQ(effects.PlayingEffects().size(), 2U) << "muted effects stay silent";
}

TEST_F(LayoutHelpersTest, TheInstalledClickGoesOnEveryButtonAndToggleOfEveryRegisteredTemplate) {
  auto clip = std::make_shared<platform::AudioClip>("Audio/UI/Click", 6, 100, 1);
  auto own = std::make_shared<platform::AudioClip>("Audio/UI/Own", 6, 100, 1);
  // Holds its own share of the clip, so the clip lives as long as the registered builder does,
  // whenever that is run.
  const auto build = [own](SceneObject& root) {
    root.AddComponent<platform::PopupContainer>();
    auto& scene = root.GetScene();
    scene.CreateObject("Close", &root).AddComponent<platform::Button>();
    SceneObject& panel = scene.CreateObject("Panel", &root);
    scene.CreateObject("Switch", &panel).AddComponent<platform::Toggle>();
    scene.CreateObject("Title", &panel).AddComponent<platform::Text>();
    auto& special = scene.CreateObject("Special", &panel);
    special.AddComponent<platform::Button>();
    special.AddComponent<ButtonClickSound>().sound = own;
  };
  platform::PopupDatabase::Register("ClickPopup", build);
  // Comes after the registering, since the install works on the templates known to the database,
  // and before the fetch that shows the outcome.
  InstallButtonClickSounds(clip);
  const auto popup = platform::PopupDatabase::Fetch("ClickPopup");
  ASSERT_TRUE(popup);
  const SceneObject& root = popup->Object();
  // Gives the clip's path, or "none" where no click component was added. The child itself must
  // exist, as the result of FindChild is used unchecked.
  const auto clipOn = [&root](const char* path) -> std::string {
    const auto* sound = root.FindChild(path)->GetComponent<ButtonClickSound>();
    return sound == nullptr ? "none" : sound->sound->Path();
  };
  EXPECT_EQ(clipOn("Close"), "Audio/UI/Click");
  EXPECT_EQ(clipOn("Panel/Switch"), "Audio/UI/Click");
  EXPECT_EQ(clipOn("Panel/Title"), "none");
  EXPECT_EQ(clipOn("Panel/Special"), "Audio/UI/Own") << "its own click is kept";
  // The root carries a container but no button or toggle, so it is passed over like the title.
  EXPECT_EQ(root.GetComponent<ButtonClickSound>(), nullptr);
}

// --- ProgressTargetLocalize --------------------------------------------------------------------

TEST_F(LayoutHelpersTest, TheProgressTextTakesTheTranslationAndASpaceOnceAndWithoutATargetItLogs) {
  auto& localization = platform::Localization::Get();
  // Both tables are loaded up front, so the later switch to French has a real translation that the
  // prefix could have taken.
  localization.LoadTable("English", R"({"key_loading":"Loading"})", "English.json");
  localization.LoadTable("French", R"({"key_loading":"Chargement"})", "French.json");
  SceneObject& label = Make("ProgressText");
  auto& text = label.AddComponent<platform::Text>();
  auto& target = label.AddComponent<platform::TextProgressTarget>();
  label.AddComponent<ProgressTargetLocalize>()._localizedString.term = "key_loading";
  // Has a text but no progress target, so the helper has nowhere to put the prefix; it logs an
  // error and leaves the text alone.
  SceneObject& lone = Make("Lone");
  auto& loneText = lone.AddComponent<platform::Text>();
  loneText.SetText("as it was");
  lone.AddComponent<ProgressTargetLocalize>()._localizedString.term = "key_loading";
  // Set before the helper has run, so the number stands without a prefix.
  target.SetProgress(0.25f);
  EXPECT_EQ(text.GetText(), "25%");
  Frames(1);
  EXPECT_EQ(target.Prefix(), "Loading ");
  // No new progress was given: setting the prefix redraws the text with the 0.25 already held.
  EXPECT_EQ(text.GetText(), "Loading 25%");
  localization.SetCurrentLanguage("French");
  target.SetProgress(0.5f);
  EXPECT_EQ(text.GetText(), "Loading 50%") << "the translation is taken once";
  EXPECT_EQ(loneText.GetText(), "as it was");
  // Exactly one entry, from the lone object; the label with a target logs nothing.
  EXPECT_EQ(log.Tagged(), Texts{"error Missing component"});
}

}  // namespace
